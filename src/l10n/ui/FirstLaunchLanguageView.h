#pragma once

#include "l10n/AppLanguage.h"

#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class LanguageTile;

// The first-start language chooser: a title, the seven languages as tiles (the one in use
// drawn selected) and Continue. Picking a tile changes the language at once; Continue only
// hands back to the caller, which closes the window. Build it inside a LanguageRoot so a
// pick shows at once in the chooser's own title and button.
class FirstLaunchLanguageView : public QWidget
{
    Q_OBJECT
public:
    using LanguageSetter = std::function<void(AppLanguage)>;

    // `setLanguage` is the store's language setter (it stores the choice and applies it);
    // `onDone` runs on Continue.
    FirstLaunchLanguageView(LanguageSetter setLanguage, std::function<void()> onDone,
                            QWidget *parent = nullptr);

    // Always en, it, es, fr, de, zh, ja: the automatic choice is not offered here.
    static const QList<AppLanguage> &languages();

    QLabel *title() const { return m_title; }
    QPushButton *continueButton() const { return m_continue; }
    QList<LanguageTile *> tiles() const { return m_tiles; }

private:
    LanguageSetter m_setLanguage;
    std::function<void()> m_onDone;
    QLabel *m_title = nullptr;
    QPushButton *m_continue = nullptr;
    QList<LanguageTile *> m_tiles;
};
