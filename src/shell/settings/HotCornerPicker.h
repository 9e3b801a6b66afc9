#pragma once

#include <QComboBox>

// Chooses the hot corner or switches it off, over two preferences: "Off" stands for
// "hotCornerEnabled" false and keeps the corner stored in "hotCornerPosition", so picking a
// corner later turns it on again there.
class HotCornerPicker : public QComboBox
{
    Q_OBJECT
public:
    static inline const QString offTag = QStringLiteral("off");

    explicit HotCornerPicker(QWidget *parent = nullptr);

    // The tag the picker shows: "off" while the corner is switched off, else the corner.
    static QString storedTag();
    // Writes a picked tag: the corner first, then "enabled", so the corner is armed where
    // the user wants it.
    static void store(const QString &tag);

private:
    void showStored();
};
