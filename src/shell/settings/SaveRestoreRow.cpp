/*
 * Offers saving and restoring of the item order and keeps both buttons in step with the store. The
 * store's signals lead to refresh(), which decides what is enabled and what the tooltip says. A
 * press on Save takes a second path: setSnapshotSaved() swaps the label and starts an animation
 * whose values repaint the button, and a timer later sends it back the same way. The save button's
 * enabled state and its "saved" look are independent of each other.
 */
#include "shell/settings/SaveRestoreRow.h"

#include "l10n/L10n.h"
#include "model/AppState.h"
#include "platform/session/SoundPlayer.h"
#include "shell/settings/SettingsButtons.h"
#include "shell/settings/SettingsLook.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>

namespace {
QColor systemGreen(double opacity)
{
    return QColor::fromRgbF(0.2f, 0.78f, 0.35f, float(opacity));
}

// Blends each channel, alpha included, in a straight line: t = 0 gives from and t = 1 gives to.
// From white to systemGreen(1), t = 0.5 gives a red of 1 + (0.2 - 1) * 0.5 = 0.6.
QColor mix(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

QList<QUuid> ids(const QList<AppItem> &items)
{
    QList<QUuid> result;
    result.reserve(items.size());
    for (const AppItem &item : items)
        result.append(item.id);
    return result;
}
} // namespace

SaveRestoreRow::SaveRestoreRow(AppState *state, QWidget *parent) : QWidget(parent), m_state(state)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_save = SettingsButtons::make(L::saveOrder(), QStringLiteral("clock.arrow.2.circlepath"));
    m_save->setObjectName(QStringLiteral("saveOrder"));
    m_restore = SettingsButtons::make(L::restore(), QStringLiteral("arrow.uturn.backward"));
    m_restore->setObjectName(QStringLiteral("restoreOrder"));
    row->addWidget(m_save);
    row->addWidget(m_restore);

    m_savedLook = new QVariantAnimation(this);
    m_savedLook->setDuration(200);
    m_savedLook->setEasingCurve(QEasingCurve(QEasingCurve::InOutCubic));
    connect(m_savedLook, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &amount) { paintSaveButton(amount.toDouble()); });
    // The animation has not run yet, so the resting colours are painted once by hand.
    paintSaveButton(0);

    connect(m_save, &QPushButton::clicked, this, &SaveRestoreRow::saveOrder);
    connect(m_restore, &QPushButton::clicked, this, &SaveRestoreRow::restoreOrder);
    // The current items depend on the lists, on which one is active and on the open group, so a
    // change to any of the three has to re-check both buttons.
    connect(state, &AppState::listsChanged, this, &SaveRestoreRow::refresh);
    connect(state, &AppState::activeListIndexChanged, this, &SaveRestoreRow::refresh);
    connect(state, &AppState::openSubListIDChanged, this, &SaveRestoreRow::refresh);
    refresh();
}

bool SaveRestoreRow::restoreUnavailable(const AppState &state)
{
    const QList<AppItem> snapshot = state.snapshot();
    // Compares ids in order: a saved A, B, C against a current B, A, C can be restored, and so can
    // one with an item added or removed since. An item whose other fields changed but whose id and
    // place did not counts as unchanged.
    return snapshot.isEmpty() || ids(snapshot) == ids(state.currentItems());
}

void SaveRestoreRow::saveOrder()
{
    SoundPlayer::shared()->playTink();
    m_state->saveSnapshot();
    setSnapshotSaved(true);
    // Every press ends its own look, so two quick presses end it 1.8 s after the first.
    QTimer::singleShot(savedLookMs, this, [this] { setSnapshotSaved(false); });
}

void SaveRestoreRow::restoreOrder()
{
    SoundPlayer::shared()->playTink();
    m_state->restoreSnapshot();
}

void SaveRestoreRow::setSnapshotSaved(bool saved)
{
    // Lets several timers overlap: for presses at 0 s and 1 s, the first timer ends the look at
    // 1.8 s and the second, at 2.8 s, finds nothing to do. A press while the look is on does not
    // restart the animation either.
    if (saved == m_snapshotSaved)
        return;
    m_snapshotSaved = saved;
    SettingsButtons::setLabel(m_save, saved ? L::saved() : L::saveOrder(),
                              saved ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("clock.arrow.2.circlepath"));
    // Read before stop(), which ends the Running state this tests. A change in the middle of a
    // fade goes on from the colour on screen, say from 0.4 up to 1, instead of jumping; otherwise
    // it starts at the opposite end.
    const double from = m_savedLook->state() == QAbstractAnimation::Running ? m_savedLook->currentValue().toDouble()
                                                                            : (saved ? 0.0 : 1.0);
    m_savedLook->stop();
    m_savedLook->setStartValue(from);
    m_savedLook->setEndValue(saved ? 1.0 : 0.0);
    m_savedLook->start();
}

void SaveRestoreRow::paintSaveButton(double savedAmount)
{
    const QColor tint = mix(SettingsLook::white(0.13), systemGreen(0.25), savedAmount);
    const QColor foreground = mix(Qt::white, systemGreen(1), savedAmount);
    SettingsButtons::styleOrdinary(m_save, tint, foreground);
}

void SaveRestoreRow::refresh()
{
    m_save->setEnabled(!m_state->currentItems().isEmpty());
    // One answer drives both the look and the enabled state, so the two cannot disagree.
    const bool unavailable = restoreUnavailable(*m_state);
    SettingsButtons::styleDestructive(m_restore, unavailable);
    m_restore->setEnabled(!unavailable);
    // The tooltip depends only on the saved count: 6 saved items give the text for 6 even while
    // the order is unchanged and the button is disabled.
    const qsizetype saved = m_state->snapshot().size();
    m_restore->setToolTip(saved == 0 ? L::noSavedOrder() : L::restoreItems(int(saved)));
}
