/*
 * Builds a second ring view in the test's own process and turns the middle of one of its widgets
 * into a point that can be clicked on the screen. It takes its size from the program's visible
 * panel, so the launcher must be shown before this is built, and still be shown when onScreen() is
 * asked.
 */
#include "support/MirroredLauncher.h"

#include "support/ProgramUnderTest.h"

#include "launcher/manage/ManagePanelView.h"
#include "launcher/ring/CircularLauncherView.h"
#include "launcher/ring/RingRoundButton.h"
#include "model/AppState.h"

#include <QFile>
#include <QTest>

MirroredLauncher::MirroredLauncher(const QString &listsFile)
{
    QFile lists(listsFile);
    // On failure the ring stays null, which isValid() reports and the methods that open the panel
    // answer with false.
    if (!m_dir.isValid() || !lists.open(QIODevice::ReadOnly)
        || !ProgramUnderTest::writeFile(m_dir.filePath(QStringLiteral("lists.json")), lists.readAll()))
        return;
    m_state = std::make_unique<AppState>(m_dir.path(), &m_services, &m_prompts);
    m_ring = std::make_unique<CircularLauncherView>(m_state.get(), [] {});
    ManagePanelView::install(m_ring.get(), m_state.get());
    m_ring->setAttribute(Qt::WA_DontShowOnScreen);
    m_ring->resize(ProgramUnderTest::visiblePanel().size());
    m_ring->show();
}

MirroredLauncher::~MirroredLauncher() = default;

bool MirroredLauncher::openManagePanel()
{
    if (!m_ring)
        return false;
    QTest::mouseClick(m_ring->manageButton(), Qt::LeftButton, {}, m_ring->manageButton()->rect().center());
    // A graphics effect still on the panel means it is sliding in, and its parts are not yet in
    // their final places.
    return QTest::qWaitFor([this] {
        return m_ring->managePanel() && m_ring->managePanel()->isVisible() && !m_ring->managePanel()->graphicsEffect();
    });
}

bool MirroredLauncher::openManagePanelIn(ProgramUnderTest &program)
{
    if (!m_ring)
        return false;
    const QPoint pencil = onScreen(m_ring->manageButton());
    return ProgramUnderTest::click(pencil) && openManagePanel()
        && program.waitForTrace(QStringLiteral("wrenhollow.manage: shown"));
}

QWidget *MirroredLauncher::managePart(const char *name) const
{
    QWidget *panel = m_ring ? m_ring->managePanel() : nullptr;
    return panel ? panel->findChild<QWidget *>(QLatin1String(name)) : nullptr;
}

QPoint MirroredLauncher::onScreen(const QWidget *part) const
{
    // With the launcher at (100, 50) and a part's middle at (30, 20) in the ring, this gives (130,
    // 70).
    return ProgramUnderTest::visiblePanel().topLeft() + part->mapTo(m_ring.get(), part->rect().center());
}
