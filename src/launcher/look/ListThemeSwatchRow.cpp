/*
 * Lays out one clickable dot per list theme and keeps the ring on the current one. The dots are
 * made once, in the order of ListTheme::allCases(), and setCurrent and the tooltip filter rely on
 * that order to find a dot's theme by its index. A click is passed to m_onPick and changes nothing
 * in the row, which waits for the caller to answer with setCurrent.
 */
#include "launcher/look/ListThemeSwatchRow.h"

#include "launcher/look/SwatchDot.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QToolTip>
#include <cmath>

ListThemeSwatchRow::ListThemeSwatchRow(ListTheme current, double diameter, double spacing,
                                       std::function<void(ListTheme)> onPick, QWidget *parent)
    : QWidget(parent)
    , m_current(current)
    , m_diameter(diameter)
    , m_spacing(spacing)
    , m_onPick(std::move(onPick))
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The layout takes whole pixels, so a spacing of 7.5 becomes 8 here while spacing() still
    // returns 7.5.
    m_layout->setSpacing(int(std::lround(spacing)));
    for (const ListTheme theme : ListTheme::allCases()) {
        auto *dot = new SwatchDot(theme.primary(), theme == current, diameter, false, [this, theme] {
            if (m_onPick)
                m_onPick(theme);
        }, this);
        dot->setAccessibleName(theme.englishName());
        // The colour name is looked up when the tooltip shows, so it follows the language.
        dot->installEventFilter(this);
        m_layout->addWidget(dot, 0, Qt::AlignVCenter);
        m_dots.append(dot);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ListThemeSwatchRow::setCurrent(ListTheme theme)
{
    m_current = theme;
    const QList<ListTheme> &themes = ListTheme::allCases();
    for (int i = 0; i < m_dots.size(); ++i)
        m_dots[i]->setSelected(themes[i] == theme);
}

void ListThemeSwatchRow::setDiameter(double diameter)
{
    m_diameter = diameter;
    for (SwatchDot *dot : std::as_const(m_dots))
        dot->setDiameter(diameter);
}

void ListThemeSwatchRow::setSpacing(double spacing)
{
    m_spacing = spacing;
    m_layout->setSpacing(int(std::lround(spacing)));
}

bool ListThemeSwatchRow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // The cast pointer is only compared with the stored ones, so a watched object that is not
        // a dot gives -1 and goes on to the base class.
        const int i = m_dots.indexOf(static_cast<SwatchDot *>(watched));
        if (i >= 0) {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                               ListTheme::allCases().at(i).displayName(), m_dots[i]);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
