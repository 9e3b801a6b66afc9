#pragma once

#include "preferences/PreferenceKeys.h"
#include "shell/updates/UpdateVerdict.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <optional>

class UpdateWindow;
class WebClient;

// Update checks against the releases feed. Nothing is ever downloaded or run: a check only
// reads the feed and tells the user about a newer version, whose release page they may open.
// The feed is read through the network module, opened for the first check; without it a check
// finds the feed unreachable.
//
// Three preferences govern it, written anew at every start: automatic checks on, automatic
// installation off (there is no installing here) and one day between scheduled checks. A
// scheduled check that finds a newer version shows it (the launcher steps aside first);
// otherwise it stays silent. A check the user asks for always shows its window.
class UpdateChecker : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 defaultInterval = PreferenceKeys::updateCheckInterval.fallback;
    // A start never checks at once: the first scheduled check waits at least this long.
    static constexpr qint64 startGrace = 60;

    explicit UpdateChecker(const QUrl &feed = builtInFeed(), const QString &runningVersion = builtInVersion(),
                           QObject *parent = nullptr);
    ~UpdateChecker() override;

    // The one checker of the running program, on the built-in feed; created on first use.
    static UpdateChecker *shared();
    static QUrl builtInFeed();
    static QString builtInVersion();

    // Writes the three settings and schedules the next check.
    void start();
    // The user's check: the launcher steps aside, the window shows "checking", then the verdict.
    void checkNow();
    // A check of the schedule's kind: silent unless it finds a newer version.
    void checkInBackground();

    UpdateWindow *window() const;
    // Seconds until the next scheduled check at `now`, from when the last one ran.
    static qint64 secondsUntilNextCheck(std::optional<qint64> lastCheck, qint64 now, qint64 interval);
    // The interval the preferences hold (a day when missing or not positive).
    static qint64 checkInterval();
    bool isScheduled() const { return m_schedule.isActive(); }
    int scheduledInMs() const { return m_schedule.remainingTime(); }

Q_SIGNALS:
    // After every check, scheduled or asked for.
    void checked(const UpdateVerdict &verdict, bool userInitiated);
    // The update window is about to come up: a shown launcher steps aside for it.
    void windowWillShow();

private:
    void fetch(bool userInitiated);
    void scheduledCheckDue();
    void scheduleNext();
    UpdateWindow *ensureWindow();

    QUrl m_feed;
    QString m_runningVersion;
    std::unique_ptr<WebClient> m_client; // made for the first check
    QTimer m_schedule;
    QPointer<UpdateWindow> m_window;
    // Only the newest check the user asked for may fill the window.
    quint64 m_userCheckGeneration = 0;
};
