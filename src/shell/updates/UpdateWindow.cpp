/*
 * Shows the state of an update check in one window that is built once and refilled. The
 * constructor creates the widgets, mostly without text; showChecking() and showVerdict() only
 * change m_verdict and call render(), which derives texts, visible parts and size from it. A
 * language change takes the same path. Filling the window does not show it: that is left to
 * present().
 */
#include "shell/updates/UpdateWindow.h"

#include "l10n/L10n.h"
#include "shell/tray/MenuBarIconEngine.h"
#include "shell/windows/AuxiliaryWindow.h"
#include "shell/windows/TaskbarPolicy.h"
#include "shell/windows/WindowTexts.h"

#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// What the feed says is shown only up to these lengths: a feed may hold a version text or
// notes of a megabyte, whose layout alone would freeze the window for many seconds.
constexpr qsizetype shownVersionCharacters = 64;
constexpr qsizetype shownNotesCharacters = 16000;

// Counts UTF-16 units, and expects a limit of at least 1. A text of 70 units cut at 64 comes back
// as 64 plus the ellipsis, 65 in all.
QString cutAfter(const QString &text, qsizetype characters)
{
    if (text.size() <= characters)
        return text;
    // A high surrogate in the last kept place would lose its other half, so the cut moves one unit
    // back.
    if (text.at(characters - 1).isHighSurrogate())
        --characters;
    return text.left(characters) + QChar(0x2026);
}
} // namespace

UpdateWindow::UpdateWindow(const QString &runningVersion, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_runningVersion(runningVersion)
{
    setObjectName(QStringLiteral("UpdateWindow"));
    // Closing only hides the window, so the same object can be filled and shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *icon = new QLabel(this);
    icon->setPixmap(MenuBarIconEngine::icon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    icon->setFixedWidth(72);

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("heading"));
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    m_heading->setFont(headingFont);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_notesLabel = new QLabel(this);
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("notes"));
    m_notes->setReadOnly(true);
    m_notes->setMinimumHeight(140);
    // Whatever the feed says is shown as the text it is: no markup, no links.
    for (QLabel *label : {m_heading, m_message, m_notesLabel}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    auto *buttons = new QDialogButtonBox(this);
    // Created without a label, since render() sets it in the current language.
    m_openPage = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    m_openPage->setObjectName(QStringLiteral("openReleasePage"));
    m_close = buttons->addButton(QDialogButtonBox::Close);
    // The verdict is read at the click, so the page belongs to the release now shown. An address
    // the feed parser rejected is an empty QUrl, which is not valid and opens nothing.
    connect(m_openPage, &QPushButton::clicked, this, [this] {
        if (m_verdict && m_verdict->release.url.isValid())
            QDesktopServices::openUrl(m_verdict->release.url);
    });
    // The button box only emits signals, and this window is no QDialog that would act on them, so
    // Close needs its own connection.
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    auto *text = new QVBoxLayout;
    text->addWidget(m_heading);
    text->addWidget(m_message);
    text->addSpacing(6);
    text->addWidget(m_notesLabel);
    // The notes take the spare height; when they are hidden, the stretch below keeps the labels at
    // the top.
    text->addWidget(m_notes, 1);
    text->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(text, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);

    setMinimumWidth(440);
    connect(L::notifier(), &LanguageNotifier::languageChanged, this, &UpdateWindow::render);
    // Has to come after all the widgets exist, as render() uses them without checking.
    render();
}

void UpdateWindow::showChecking()
{
    m_verdict.reset();
    render();
}

void UpdateWindow::showVerdict(const UpdateVerdict &verdict)
{
    m_verdict = verdict;
    render();
}

void UpdateWindow::present()
{
    // Only a hidden window is sized and centred, in that order because the centre depends on the
    // size. One already on screen stays where the user moved it, and is raised and activated
    // below.
    if (!isVisible()) {
        TaskbarPolicy::apply(this);
        fitToContent();
        centreOnScreen();
    }
    show();
    raise();
    activateWindow();
}

// Can run any number of times: what an earlier verdict left behind is either overwritten or
// hidden. The notes keep their old text in the other states, where they are not visible.
void UpdateWindow::render()
{
    setWindowTitle(L::checkForUpdates());
    m_notesLabel->setText(WindowTexts::releaseNotes());
    m_openPage->setText(WindowTexts::openReleasePage());
    // Stays false while checking, so the tests further down stop before they reach into an empty
    // m_verdict.
    bool newer = false;
    if (!m_verdict) {
        m_heading->setText(WindowTexts::checkingForUpdates());
        m_message->clear();
    } else {
        switch (m_verdict->kind) {
        case UpdateVerdict::Kind::newerVersion:
            newer = true;
            m_heading->setText(WindowTexts::updateAvailable());
            m_message->setText(WindowTexts::updateAvailableMessage(
                cutAfter(m_verdict->release.version, shownVersionCharacters), m_runningVersion));
            m_notes->setPlainText(cutAfter(m_verdict->release.notes, shownNotesCharacters));
            break;
        case UpdateVerdict::Kind::upToDate:
            m_heading->setText(L::upToDate());
            m_message->setText(L::latestVersionMessage(m_runningVersion));
            break;
        case UpdateVerdict::Kind::unreachable:
            m_heading->setText(WindowTexts::updateCheckFailed());
            m_message->setText(WindowTexts::feedUnreachable());
            break;
        case UpdateVerdict::Kind::unreadable:
            m_heading->setText(WindowTexts::updateCheckFailed());
            m_message->setText(WindowTexts::feedUnreadable());
            break;
        }
    }
    // A hidden label takes no room in the layout, so the checking state has no blank row.
    m_message->setVisible(!m_message->text().isEmpty());
    const bool hasNotes = newer && !m_verdict->release.notes.isEmpty();
    m_notesLabel->setVisible(hasNotes);
    m_notes->setVisible(hasNotes);
    const bool canOpenPage = newer && m_verdict->release.url.isValid();
    m_openPage->setVisible(canOpenPage);
    // The default mark goes to the page button or to Close, never to a hidden button.
    m_openPage->setDefault(canOpenPage);
    m_close->setDefault(!canOpenPage);
    fitToContent();
}

void UpdateWindow::fitToContent()
{
    // Taken before the resize, which keeps the top left corner and so shifts the centre.
    const QPoint centre = frameGeometry().center();
    QLayout *box = layout();
    // Brings the layout up to date at once after the changes of text and visibility; otherwise the
    // sizes read below could be the old ones.
    box->activate();
    // The labels wrap: their height follows the width, which adjustSize() does not ask.
    const int width = std::max(minimumWidth(), box->minimumSize().width());
    const int height = box->hasHeightForWidth() ? box->totalHeightForWidth(width) : box->totalSizeHint().height();
    resize(width, height);
    if (isVisible()) {
        // The growth is shared between both sides: a frame with its top at 100 that grows from 200
        // to 300 high moves up to 50. move() places the frame's corner, so the frame's rectangle
        // is used, not the inner one.
        QRect frame = frameGeometry();
        frame.moveCenter(centre);
        move(frame.topLeft());
    }
}

void UpdateWindow::centreOnScreen()
{
    AuxiliaryWindow::centreOnScreen(this);
}
