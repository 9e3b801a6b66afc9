#pragma once

#include <QString>

class QMessageBox;

// Said when "Send Feedback" finds no mail program: the feedback address in selectable text,
// and a button that copies it, so the user can write from wherever they read their mail.
class NoMailProgramAlert
{
public:
    // Shows the alert, not modal, brought to the front; it deletes itself once closed.
    static QMessageBox *show(const QString &address);
};
