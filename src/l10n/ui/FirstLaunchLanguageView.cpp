/*
 * Builds the language chooser in its constructor: title, tile grid, then the Continue button.
 * Texts and the selected tile are fixed at that point, so a new language shows only when the view
 * is built again. Tile clicks go to one callback and Continue to the other, and either may be
 * empty.
 */
#include "l10n/ui/FirstLaunchLanguageView.h"

#include "l10n/L10n.h"
#include "l10n/ui/LanguageTile.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 460;
constexpr int kPadding = 24;
constexpr int kSpacing = 16;
constexpr int kColumns = 4;
// Four columns and three gaps take 4 * 96 + 3 * 8 = 408 pixels, which fits the 460 - 2 * 24 = 412
// left inside the padding.
constexpr int kColumnWidth = 96;
constexpr int kGap = 8;
constexpr int kTitleSize = 17;
} // namespace

const QList<AppLanguage> &FirstLaunchLanguageView::languages()
{
    return AppLanguage::interfaceLanguages();
}

FirstLaunchLanguageView::FirstLaunchLanguageView(LanguageSetter setLanguage, std::function<void()> onDone,
                                                 QWidget *parent)
    : QWidget(parent), m_setLanguage(std::move(setLanguage)), m_onDone(std::move(onDone))
{
    setFixedWidth(kWidth);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kSpacing);

    m_title = new QLabel(L::chooseLanguage(), this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(kTitleSize);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    column->addWidget(m_title, 0, Qt::AlignHCenter);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(kGap);
    grid->setVerticalSpacing(kGap);
    const AppLanguage current = L::effectiveLanguage();
    for (int i = 0; i < languages().size(); ++i) {
        const AppLanguage language = languages().at(i);
        auto *tile = new LanguageTile(language, language == current, this);
        // Also when it is already the language in use: picking it makes the choice explicit.
        connect(tile, &QAbstractButton::clicked, this, [this, language] {
            // The setter can make a surrounding LanguageRoot replace this view while the click is
            // still being handled, so nothing here touches members after the call.
            if (m_setLanguage)
                m_setLanguage(language);
        });
        // Fills row by row: index 5 lands in row 5 / 4 = 1, column 5 % 4 = 1.
        grid->addWidget(tile, i / kColumns, i % kColumns, Qt::AlignLeft | Qt::AlignTop);
        m_tiles.append(tile);
    }
    for (int c = 0; c < kColumns; ++c)
        grid->setColumnMinimumWidth(c, kColumnWidth);
    // Equal stretches on both sides keep the grid centred.
    auto *gridRow = new QHBoxLayout;
    gridRow->addStretch();
    gridRow->addLayout(grid);
    gridRow->addStretch();
    column->addLayout(gridRow);

    m_continue = new QPushButton(this);
    // Set as plain text: no '&' in a translation may turn into a mnemonic.
    m_continue->setText(QString(L::continueLabel()).replace(u'&', QStringLiteral("&&")));
    // The default button reacts to Return only inside a QDialog; the shortcuts below cover other
    // hosts.
    m_continue->setDefault(true);
    m_continue->setAutoDefault(true);
    m_continue->setMinimumHeight(32);
    m_continue->setMinimumWidth(120);
    QFont buttonFont = m_continue->font();
    buttonFont.setPixelSize(14);
    m_continue->setFont(buttonFont);
    connect(m_continue, &QPushButton::clicked, this, [this] {
        if (m_onDone)
            m_onDone();
    });
    column->addWidget(m_continue, 0, Qt::AlignHCenter);
    // Focus starts on Continue, so Return works as soon as the window is active.
    m_continue->setFocus(Qt::OtherFocusReason);

    // Return answers Continue in whatever window hosts the view, dialog or not.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        // Return and the keypad's Enter are separate keys, so each needs its own shortcut. The
        // context limits them to when focus is on this view or a child, and click() sends them
        // down the same path as the mouse.
        auto *shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, m_continue, &QPushButton::click);
    }
}
