/*
 * Runs the update checks, on a timer or on request, and decides whether an answer reaches the
 * update window. start() writes the preferences and then arms a single-shot timer; a firing notes
 * the time, may check, and arms the timer again. Both kinds of check pass through fetch(), whose
 * callback turns the feed's answer into a verdict and emits checked(). The stored time of the last
 * check carries the schedule from one run of the program to the next.
 */
#include "shell/updates/UpdateChecker.h"

#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "platform/network/NetworkModule.h"
#include "shell/windows/AppVersion.h"
#include "shell/updates/UpdateWindow.h"

#include <QDateTime>
#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace {
// Counted from the epoch in UTC, so a change of time zone or daylight saving does not shift the
// schedule.
qint64 now() { return QDateTime::currentSecsSinceEpoch(); }
} // namespace

UpdateChecker::UpdateChecker(const QUrl &feed, const QString &runningVersion, QObject *parent)
    : QObject(parent)
    , m_feed(feed)
    , m_runningVersion(runningVersion)
{
    // Single shot, because scheduleNext() works out a fresh delay after each firing.
    m_schedule.setSingleShot(true);
    m_schedule.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_schedule, &QTimer::timeout, this, &UpdateChecker::scheduledCheckDue);
}

UpdateChecker::~UpdateChecker()
{
    // The window is made without a parent, so it has no other owner here; the QPointer is null if
    // it is already gone.
    delete m_window;
}

UpdateWindow *UpdateChecker::window() const
{
    return m_window;
}

UpdateChecker *UpdateChecker::shared()
{
    // The application object owns the checker; the QPointer turns null when that deletes it, so no
    // stale pointer is returned.
    static QPointer<UpdateChecker> checker;
    if (!checker)
        checker = new UpdateChecker(builtInFeed(), builtInVersion(), qApp);
    return checker;
}

QUrl UpdateChecker::builtInFeed()
{
    return QUrl(QStringLiteral(WRENHOLLOW_UPDATE_FEED));
}

QString UpdateChecker::builtInVersion()
{
    // "0" sorts below ordinary release numbers, so a program without a version sees such releases
    // as newer.
    return AppVersion::running().shortVersion.value_or(QStringLiteral("0"));
}

void UpdateChecker::start()
{
    // Written at every start, whatever was stored before.
    Preferences::set(PreferenceKeys::updateAutomaticChecks, true);
    Preferences::set(PreferenceKeys::updateAutomaticInstall, false);
    Preferences::set(PreferenceKeys::updateCheckInterval, defaultInterval);
    scheduleNext();
}

qint64 UpdateChecker::checkInterval()
{
    const qint64 interval = Preferences::get(PreferenceKeys::updateCheckInterval);
    // An interval of 0 would otherwise come out of the clamp as a check every 60 seconds.
    return interval > 0 ? interval : defaultInterval;
}

qint64 UpdateChecker::secondsUntilNextCheck(std::optional<qint64> lastCheck, qint64 now, qint64 interval)
{
    // Never checked, or a clock that went back: a whole interval from now.
    if (!lastCheck || *lastCheck > now)
        return interval;
    // With an interval of 86400, a check 80000 seconds ago leaves 6400 to wait; one 90000 seconds
    // ago gives -3600, raised to 60. The std::max keeps the upper bound from falling below the
    // lower, which std::clamp requires.
    return std::clamp(*lastCheck + interval - now, startGrace, std::max(interval, startGrace));
}

void UpdateChecker::scheduleNext()
{
    std::optional<qint64> last = Preferences::stored(PreferenceKeys::updateLastCheck);
    const qint64 at = now();
    if (!last || *last > at) {
        // The first start counts as a check, so a new installation does not reach out at once.
        Preferences::set(PreferenceKeys::updateLastCheck, at);
        last = at;
    }
    const qint64 seconds = secondsUntilNextCheck(last, at, checkInterval());
    // QTimer takes int milliseconds, at most about 24.8 days. A day is 86400000 and fits; a longer
    // wait is cut to the limit.
    m_schedule.start(int(std::min<qint64>(seconds * 1000, std::numeric_limits<int>::max())));
}

void UpdateChecker::scheduledCheckDue()
{
    // Noted before the outcome is known and even with automatic checks off, so a failed check
    // waits a whole interval too. With the old time left in place, scheduleNext() would come back
    // after 60 seconds.
    Preferences::set(PreferenceKeys::updateLastCheck, now());
    if (Preferences::get(PreferenceKeys::updateAutomaticChecks))
        checkInBackground();
    scheduleNext();
}

void UpdateChecker::checkInBackground()
{
    fetch(false);
}

void UpdateChecker::checkNow()
{
    Q_EMIT windowWillShow();
    UpdateWindow *window = ensureWindow();
    // Clears the previous verdict before the window comes up, so an old answer is not shown as the
    // new one.
    window->showChecking();
    window->present();
    fetch(true);
}

void UpdateChecker::fetch(bool userInitiated)
{
    // If the user asks twice, the checks get 1 and 2; the answer to 1 no longer matches and leaves
    // the window waiting for 2. Background checks leave the counter alone.
    const quint64 generation = userInitiated ? ++m_userCheckGeneration : 0;
    // Made for the first check: most runs never reach one, which waits a day.
    if (!m_client)
        m_client = NetworkModule::createClient();
    const auto judge = [this, userInitiated, generation](const FeedResult &result) {
        const UpdateVerdict verdict = UpdateVerdict::from(result, m_runningVersion);
        if (userInitiated) {
            // There is no present() here: a window closed while the feed was read is filled but
            // stays closed.
            if (generation == m_userCheckGeneration && m_window)
                m_window->showVerdict(verdict);
        } else if (verdict.kind == UpdateVerdict::Kind::newerVersion) {
            Q_EMIT windowWillShow();
            UpdateWindow *window = ensureWindow();
            window->showVerdict(verdict);
            window->present();
        }
        Q_EMIT checked(verdict, userInitiated);
    };
    if (m_client) {
        m_client->getFeed(m_feed, FeedLimits(), this, judge);
    } else {
        // No network module: the feed cannot be reached, which is answered as promptly as a
        // refused connection would be.
        QMetaObject::invokeMethod(this, [judge] { judge(FeedResult()); }, Qt::QueuedConnection);
    }
}

UpdateWindow *UpdateChecker::ensureWindow()
{
    if (!m_window)
        m_window = new UpdateWindow(m_runningVersion);
    return m_window;
}
