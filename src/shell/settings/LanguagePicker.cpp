#include "shell/settings/LanguagePicker.h"

#include "l10n/ui/EmojiFont.h"
#include "model/AppState.h"
#include "shell/settings/SettingsLook.h"
#include "shell/settings/SettingsSymbols.h"

#include <QPainter>
#include <QSignalBlocker>

namespace {
constexpr int markSide = 16;

// A flag drawn from the colour emoji font into a picture of its own, so the choice's text keeps
// the window's font: the emoji font's spaces are wide, and its metrics cut the shown choice.
QPixmap flagPicture(const QString &flag, qreal ratio)
{
    QPixmap picture(QSize(markSide, markSide) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    QFont font = emojiFont(SettingsLook::font(markSide - 3));
    p.setFont(font);
    p.drawText(QRect(0, 0, markSide, markSide), Qt::AlignCenter, flag);
    return picture;
}

QIcon languageMark(const AppLanguage &language, qreal ratio)
{
    QIcon icon;
    if (language.value() == AppLanguage::system) {
        // The outlined globe: the emoji globe is a blue blob at this size.
        icon.addPixmap(SettingsSymbols::pixmap(QStringLiteral("globe"), markSide, SettingsLook::accent(), ratio),
                       QIcon::Normal);
        icon.addPixmap(SettingsSymbols::pixmap(QStringLiteral("globe"), markSide, Qt::white, ratio), QIcon::Selected);
        return icon;
    }
    icon.addPixmap(flagPicture(language.flag(), ratio));
    return icon;
}
} // namespace

LanguagePicker::LanguagePicker(AppState *state, QWidget *parent) : QComboBox(parent), m_state(state)
{
    setObjectName(QStringLiteral("languagePicker"));
    setIconSize(QSize(markSide, markSide));
    // The mark in front as a picture, the name as text: together the language's menu title.
    for (const AppLanguage language : AppLanguage::allCases()) {
        addItem(languageMark(language, devicePixelRatioF()), language.nativeName(), language.rawValue());
        setItemData(count() - 1, language.menuTitle(), Qt::AccessibleTextRole);
    }
    showCurrent();
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (const auto picked = AppLanguage::fromRawValue(itemData(index).toString()))
            m_state->setLanguage(*picked);
    });
    connect(state, &AppState::languageChanged, this, &LanguagePicker::showCurrent);
}

void LanguagePicker::showCurrent()
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(findData(m_state->language().rawValue()));
}
