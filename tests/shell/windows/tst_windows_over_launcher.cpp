#include "shell/windows/WindowsOverLauncher.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// The one rule for our windows over the launcher: tracked while the panel shows, and those
// that block the panel cancelled when it hides.
class TestWindowsOverLauncher : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_panel;
    std::unique_ptr<WindowsOverLauncher> m_watch;
    QWidget *m_content = nullptr;

    // The kinds of window the program opens, by who they are modal over.
    enum class Kind { windowModalOverPanel, applicationModal, windowModalOverOther, plainWindow };

    std::unique_ptr<QWidget> make(Kind kind, QWidget *other)
    {
        switch (kind) {
        case Kind::windowModalOverPanel: {
            auto dialog = std::make_unique<QDialog>(m_content);
            dialog->setWindowModality(Qt::WindowModal);
            return dialog;
        }
        case Kind::applicationModal: {
            auto dialog = std::make_unique<QDialog>();
            dialog->setWindowModality(Qt::ApplicationModal);
            return dialog;
        }
        case Kind::windowModalOverOther: {
            auto dialog = std::make_unique<QDialog>(other);
            dialog->setWindowModality(Qt::WindowModal);
            return dialog;
        }
        case Kind::plainWindow:
            return std::make_unique<QWidget>(nullptr, Qt::Window);
        }
        return {};
    }

private Q_SLOTS:
    void init()
    {
        m_panel = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
        m_content = new QWidget(m_panel.get());
        m_watch = std::make_unique<WindowsOverLauncher>([this] { return m_panel.get(); });
        m_panel->show();
        m_watch->launcherShown();
    }
    void cleanup()
    {
        m_watch.reset();
        m_panel.reset();
    }

    void hidingCancelsOnlyWhatBlocksTheLauncher_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("alert over the launcher") << int(Kind::windowModalOverPanel) << true;
        QTest::newRow("alert for the whole program") << int(Kind::applicationModal) << true;
        QTest::newRow("alert over the settings window") << int(Kind::windowModalOverOther) << false;
        QTest::newRow("settings window") << int(Kind::plainWindow) << false;
    }
    void hidingCancelsOnlyWhatBlocksTheLauncher()
    {
        QFETCH(int, kind);
        QFETCH(bool, cancelled);
        QWidget settings(nullptr, Qt::Window);
        settings.show();
        const auto window = make(Kind(kind), &settings);
        QCOMPARE(WindowsOverLauncher::blocksPanel(window.get(), m_panel.get()), cancelled);
        auto *dialog = qobject_cast<QDialog *>(window.get());
        std::unique_ptr<QSignalSpy> rejected(dialog ? new QSignalSpy(dialog, &QDialog::rejected) : nullptr);
        window->show();
        QVERIFY(m_watch->panelLowered());

        m_watch->launcherHiding();
        QCOMPARE(window->isVisible(), !cancelled);
        if (rejected)
            QCOMPARE(rejected->count(), cancelled ? 1 : 0);
        QVERIFY(!m_watch->panelLowered());
    }

    void theLastWindowClosedPutsTheLauncherBack()
    {
        const auto first = make(Kind::windowModalOverPanel, nullptr);
        const auto second = make(Kind::plainWindow, nullptr);
        first->show();
        second->show();
        QVERIFY(m_watch->panelLowered());
        second->hide();
        QVERIFY(m_watch->panelLowered());
        first->hide();
        QVERIFY(!m_watch->panelLowered());
        // Gone without being hidden first.
        auto third = make(Kind::plainWindow, nullptr);
        third->show();
        QVERIFY(m_watch->panelLowered());
        third.reset();
        QVERIFY(!m_watch->panelLowered());
    }

    // Windows that appear while the launcher is hidden or fading out are not its business,
    // until it shows again under one of them that blocks it.
    void windowsWithoutTheLauncher()
    {
        m_watch->launcherHiding();
        const auto whileFading = make(Kind::applicationModal, nullptr);
        whileFading->show();
        QVERIFY(!m_watch->panelLowered());
        m_panel->hide();
        const auto whileHidden = make(Kind::plainWindow, nullptr);
        whileHidden->show();
        QVERIFY(!m_watch->panelLowered());

        m_panel->show();
        m_watch->launcherShown();
        // Under the alert that blocks it; the other window is none of its business.
        QVERIFY(m_watch->panelLowered());
        whileFading->hide();
        QVERIFY(!m_watch->panelLowered());
        QVERIFY(whileHidden->isVisible());
    }

    // Menus and popovers are popups of their own, not windows to go under.
    void popupsAreLeftAlone()
    {
        QWidget popup(m_panel.get(), Qt::Popup);
        popup.show();
        QVERIFY(!m_watch->panelLowered());
    }
};

QTEST_MAIN(TestWindowsOverLauncher)
#include "tst_windows_over_launcher.moc"
