#pragma once

#include <QString>
#include <QUrl>

// "Send Feedback": a new mail to the feedback address with the subject "Wrenhollow Feedback",
// opened by the user's mail program. Without one the user is told, and given the address.
class FeedbackMail
{
public:
    // The preference that may name another address; the built-in one otherwise.
    static QString builtInAddress();
    static QString address();

    // The mailto: address for the given feedback address; an invalid URL when the address is
    // not a plain e-mail address. Nothing but the address and the subject goes into the URL,
    // so a stored value cannot add recipients, headers, a body or attachments.
    static QUrl mailUrl(const QString &address);

    enum class Outcome { opened, noMailProgram, unusableAddress };
    // Opens the mail in the user's mail program (the desktop's handler of mailto: addresses).
    static Outcome send();
};
