#pragma once

// Shared by the settings window tests: the window around the settings content, picking from
// a pop-up the way a user does, and answering dialogs that come up over the window.

#include "l10n/ui/LanguageRoot.h"
#include "launcher/LauncherHost.h"
#include "model/AppState.h"
#include "platform/session/SoundPlayer.h"
#include "shell/settings/SettingsView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

// The settings window as the program builds it: a window named by the settings identifier,
// holding the language root around the settings content.
class SettingsWindowHarness
{
public:
    explicit SettingsWindowHarness(AppState *state)
        : m_window(std::make_unique<QWidget>())
    {
        m_window->setObjectName(LauncherHost::settingsWindowID);
        m_window->setWindowTitle(SettingsView::windowTitle());
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_root = new LanguageRoot([state] { return new SettingsView(state); });
        layout->addWidget(m_root);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qWarning("settings window not exposed");
    }

    QWidget *window() const { return m_window.get(); }
    LanguageRoot *root() const { return m_root; }
    SettingsView *view() const { return qobject_cast<SettingsView *>(m_root->content()); }

    template <typename T>
    T *find(const QString &name) const
    {
        T *found = view()->findChild<T *>(name);
        if (!found)
            qWarning("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
        return found;
    }

private:
    std::unique_ptr<QWidget> m_window;
    LanguageRoot *m_root = nullptr;
};

// Opens the pop-up and clicks the entry, as a user picks from it.
inline bool pickFromPopup(QComboBox *picker, int index)
{
    picker->showPopup();
    QAbstractItemView *list = picker->view();
    if (!QTest::qWaitForWindowExposed(list->window()))
        return false;
    const QModelIndex entry = list->model()->index(index, picker->modelColumn(), list->rootIndex());
    list->scrollTo(entry);
    const QPoint at = list->visualRect(entry).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    return !list->window()->isVisible() || QTest::qWaitFor([list] { return !list->window()->isVisible(); });
}

inline bool pickFromPopup(QComboBox *picker, const QString &tag)
{
    const int index = picker->findData(tag);
    return index >= 0 && pickFromPopup(picker, index);
}

// A click on a checkbox's box.
inline void clickCheckBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
}

// Counts the sounds asked for, in place of the desktop's player while it lives.
class CountingSoundPlayer : public SoundPlayer
{
public:
    CountingSoundPlayer() : m_previous(SoundPlayer::shared()) { SoundPlayer::setShared(this); }
    ~CountingSoundPlayer() override { SoundPlayer::setShared(m_previous); }
    void playTink() override { ++tinks; }
    int tinks = 0;

private:
    SoundPlayer *m_previous;
};

// The first visible dialog of type T over the settings content, once it is up.
template <typename T>
T *waitForDialog(QWidget *owner, const QString &name = {})
{
    T *found = nullptr;
    (void)QTest::qWaitFor([&] {
        const auto all = owner->findChildren<T *>(name);
        for (T *candidate : all) {
            if (candidate->isVisible()) {
                found = candidate;
                return true;
            }
        }
        return false;
    });
    return found;
}
