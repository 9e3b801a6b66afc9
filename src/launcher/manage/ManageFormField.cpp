/*
 * Sets up a line edit once, in its constructor, with a translucent white fill and a given
 * placeholder; text handling stays with QLineEdit.
 */
#include "launcher/manage/ManageFormField.h"

#include "launcher/look/LauncherFont.h"

ManageFormField::ManageFormField(const QString &placeholder, QWidget *parent)
    : QLineEdit(parent)
{
    setPlaceholderText(placeholder);
    setFont(launcherFont(12));
    setFrame(false);
    setStyleSheet(QStringLiteral("QLineEdit { background: rgba(255, 255, 255, 31); border: none;"
                                 " border-radius: 7px; padding: 6px 9px; color: white;"
                                 " selection-background-color: rgba(255, 255, 255, 70); }"));
    // The style sheet gives no placeholder colour, so the dimmer white for it comes from the
    // palette.
    QPalette pal = palette();
    pal.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 110));
    pal.setColor(QPalette::Text, Qt::white);
    setPalette(pal);
}
