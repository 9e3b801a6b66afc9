/*
 * Stacks the general and backup sections in one column of fixed width and paints a gradient behind
 * them. The constructor builds the column; both size hints later read the height back from its
 * layout, so the reported size follows what the sections need at that moment.
 */
#include "shell/settings/SettingsView.h"

#include "l10n/L10n.h"
#include "model/AppState.h"
#include "shell/settings/SettingsBackupSection.h"
#include "shell/settings/SettingsGeneralSection.h"
#include "shell/settings/SettingsLook.h"
#include "shell/settings/SettingsPreferenceHandlers.h"

#include <QLinearGradient>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

SettingsView::SettingsView(AppState *state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("SettingsView"));
    SettingsLook::applyPalette(this);
    // paintEvent covers the whole rectangle itself, so Qt need not fill it first.
    setAutoFillBackground(false);
    setFixedWidth(SettingsLook::contentWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    new SettingsPreferenceHandlers(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(0);
    m_general = new SettingsGeneralSection(state, this);
    m_backup = new SettingsBackupSection(state, this);
    column->addWidget(m_general);
    // Passed no parent here: adding it to the column makes it a child of this view.
    column->addWidget(SettingsLook::sectionDivider());
    column->addWidget(m_backup);
}

QString SettingsView::windowTitle()
{
    return QStringLiteral("Wrenhollow — ") + L::settings();
}

QSize SettingsView::sizeHint() const
{
    const int width = SettingsLook::contentWidth;
    QLayout *content = layout();
    if (!content)
        return QWidget::sizeHint();
    // Wrapped text gets taller as it gets narrower, so the height is asked for at the fixed width.
    const int height = content->hasHeightForWidth() ? content->totalHeightForWidth(width)
                                                    : content->totalSizeHint().height();
    return QSize(width, height);
}

QSize SettingsView::minimumSizeHint() const
{
    return sizeHint();
}

void SettingsView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, SettingsLook::gradientTop());
    gradient.setColorAt(1, SettingsLook::gradientBottom());
    p.fillRect(rect(), gradient);
}
