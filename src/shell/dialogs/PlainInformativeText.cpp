#include "shell/dialogs/PlainInformativeText.h"

#include <QLabel>
#include <QMessageBox>

QLabel *informativeLabel(const QMessageBox &box)
{
    const QString text = box.informativeText();
    if (text.isEmpty())
        return nullptr;
    // The title's label comes first among the children; the informative one follows it, so a
    // message equal to the title still finds its own label.
    QLabel *found = nullptr;
    for (QLabel *label : box.findChildren<QLabel *>())
        if (label->text() == text)
            found = label;
    return found;
}

QLabel *setPlainInformativeText(QMessageBox &box, const QString &text)
{
    box.setInformativeText(text);
    QLabel *label = informativeLabel(box);
    if (label)
        label->setTextFormat(Qt::PlainText);
    return label;
}
