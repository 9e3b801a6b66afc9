#include "shell/tray/FeedbackMail.h"

#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include "platform/desktop/DesktopLauncher.h"

#include <QRegularExpression>

#ifndef WRENHOLLOW_FEEDBACK_ADDRESS
#define WRENHOLLOW_FEEDBACK_ADDRESS "feedback@wrenhollow.org"
#endif

QString FeedbackMail::builtInAddress()
{
    return QStringLiteral(WRENHOLLOW_FEEDBACK_ADDRESS);
}

QString FeedbackMail::address()
{
    return Preferences::stored(PreferenceKeys::feedbackAddress).value_or(builtInAddress());
}

QUrl FeedbackMail::mailUrl(const QString &address)
{
    // local@host.domain with the characters an everyday address uses; no "?", "&", "%", ",",
    // white space or line breaks, which a mail program would read as more of the message.
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z0-9._+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    if (!plain.match(address).hasMatch())
        return {};
    return QUrl(QStringLiteral("mailto:") + address + QStringLiteral("?subject=Wrenhollow%20Feedback"),
                QUrl::StrictMode);
}

FeedbackMail::Outcome FeedbackMail::send()
{
    const QUrl url = mailUrl(address());
    if (!url.isValid())
        return Outcome::unusableAddress;
    // Through GIO, which knows whether any program takes mailto: addresses, and says so.
    return DesktopLauncher::openUrl(url) ? Outcome::opened : Outcome::noMailProgram;
}
