#pragma once

#include "model/ListTheme.h"

#include <QList>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class SwatchDot;

// One swatch per list theme, in declaration order (blue … silver), in a row with `spacing` px
// between neighbours. The `current` theme shows the white ring (never a check mark); hovering
// a swatch shows the theme's colour name in the interface language. A click calls `onPick`
// with that theme, also when it is already the current one. The row keeps no choice of its
// own: the caller calls setCurrent once the new theme is stored.
//
//     auto *row = new ListThemeSwatchRow(list.theme, 18, 8, [=](ListTheme t) { store->setListTheme(i, t); });
class ListThemeSwatchRow : public QWidget
{
    Q_OBJECT
public:
    ListThemeSwatchRow(ListTheme current, double diameter, double spacing, std::function<void(ListTheme)> onPick,
                       QWidget *parent = nullptr);

    ListTheme current() const { return m_current; }
    double diameter() const { return m_diameter; }
    double spacing() const { return m_spacing; }

    void setCurrent(ListTheme theme);
    void setDiameter(double diameter);
    void setSpacing(double spacing);

    // The swatches, in theme order.
    const QList<SwatchDot *> &swatches() const { return m_dots; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ListTheme m_current;
    double m_diameter;
    double m_spacing;
    std::function<void(ListTheme)> m_onPick;
    QHBoxLayout *m_layout;
    QList<SwatchDot *> m_dots;
};
