/*
 * Builds a message box around the given address, wires its copy button and returns while the box
 * is still open. The box frees itself on closing, so a caller must not keep the bare pointer
 * beyond that.
 */
#include "shell/tray/NoMailProgramAlert.h"

#include "shell/dialogs/PlainInformativeText.h"

#include "l10n/L10n.h"
#include "shell/windows/TaskbarPolicy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

QMessageBox *NoMailProgramAlert::show(const QString &address)
{
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Wrenhollow"), L::noMailProgram());
    box->setObjectName(QStringLiteral("noMailProgramAlert"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    // The label may be null, in which case the text merely stays unselectable.
    if (QLabel *label = setPlainInformativeText(*box, L::noMailProgramMessage() + QLatin1Char('\n') + address))
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPushButton *copy = box->addButton(L::copyAddress(), QMessageBox::AcceptRole);
    box->addButton(QMessageBox::Ok);
    box->setDefaultButton(copy);
    // The address is captured by value because the click comes after show() has returned.
    QObject::connect(copy, &QPushButton::clicked, box, [address] {
        QGuiApplication::clipboard()->setText(address);
    });
    TaskbarPolicy::apply(box);
    box->show();
    box->raise();
    box->activateWindow();
    return box;
}
