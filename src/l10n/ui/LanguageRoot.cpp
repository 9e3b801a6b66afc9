#include "l10n/ui/LanguageRoot.h"

#include "l10n/L10n.h"

#include <QApplication>
#include <QVBoxLayout>

LanguageRoot::LanguageRoot(ContentFactory build, QWidget *parent)
    : QWidget(parent), m_build(std::move(build))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_content = m_build();
    layout->addWidget(m_content);
    connect(L::notifier(), &LanguageNotifier::languageChanged, this, &LanguageRoot::rebuild);
}

void LanguageRoot::rebuild()
{
    QWidget *old = m_content;
    const bool hadFocus = old && old->isAncestorOf(QApplication::focusWidget());
    m_content = m_build();
    if (old) {
        // The change may come from a click inside the old content (a language tile), whose
        // handler is still running: take it off screen now and delete it once that returns.
        // The layout hands back the item that held the old content; it is ours to delete.
        delete layout()->replaceWidget(old, m_content);
        old->hide();
        old->deleteLater();
    } else {
        layout()->addWidget(m_content);
    }
    m_content->show();
    if (hadFocus)
        m_content->setFocus(Qt::OtherFocusReason);
    Q_EMIT contentRebuilt(m_content);
}
