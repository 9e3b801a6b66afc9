#pragma once

#include "l10n/AppLanguage.h"

#include <QAbstractButton>

// One language of the first-start chooser: its flag above its own name, on a rounded card
// that is tinted with the accent colour while the language is the one in use.
class LanguageTile : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected)
public:
    LanguageTile(AppLanguage language, bool selected, QWidget *parent = nullptr);

    AppLanguage language() const { return m_language; }
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    AppLanguage m_language;
    bool m_selected;
};
