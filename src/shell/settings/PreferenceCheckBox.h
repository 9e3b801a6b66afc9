#pragma once

#include "preferences/PreferenceKey.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;

// A checkbox bound to a Boolean preference: it shows the stored value (the default while none
// is stored), writes the preference the moment it is clicked, and follows writes made
// elsewhere (another control's rule, another window). Its text wraps onto more lines where a
// language needs the room; a click on the text toggles the box too.
class PreferenceCheckBox : public QWidget
{
    Q_OBJECT
public:
    // The box itself is named after the key.
    PreferenceCheckBox(const QString &text, const PreferenceKey<bool> &key, double textPixels, double textOpacity,
                       QWidget *parent = nullptr);

    QString key() const { return m_key.key(); }
    bool storedValue() const;
    QCheckBox *checkBox() const { return m_box; }
    QLabel *textLabel() const { return m_text; }
    // The help text of the box and its text.
    void setRowToolTip(const QString &text);

Q_SIGNALS:
    // The stored value changed, by this box or elsewhere.
    void storedValueChanged(bool value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStored();

    PreferenceKey<bool> m_key;
    QCheckBox *m_box;
    QLabel *m_text;
};
