#include "shell/settings/PreferenceCheckBox.h"

#include "preferences/Preferences.h"
#include "shell/settings/SettingsControlStyle.h"
#include "shell/settings/SettingsLook.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace {
// Wider than this, a text wraps: half of the settings window's content.
constexpr int oneLineLimit = 220;
} // namespace

PreferenceCheckBox::PreferenceCheckBox(const QString &text, const PreferenceKey<bool> &key, double textPixels,
                                       double textOpacity, QWidget *parent)
    : QWidget(parent), m_key(key)
{
    setObjectName(key.key() + QStringLiteral("Row"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    m_box = new QCheckBox;
    m_box->setObjectName(key.key());
    m_box->setStyle(SettingsControlStyle::shared());
    m_box->setAccessibleName(text);
    row->addWidget(m_box, 0, Qt::AlignTop);

    m_text = SettingsLook::label(text, textPixels, textOpacity);
    // A wrapping label asks only for a narrow width; the text is short, so ask for its one line
    // (as the label itself lays it out) and wrap only where the window cannot give it.
    m_text->setMinimumWidth(std::min(oneLineLimit, m_text->sizeHint().width()));
    m_text->setWordWrap(true);
    QPalette pal = m_text->palette();
    pal.setColor(QPalette::Disabled, QPalette::WindowText, SettingsLook::white(0.3));
    m_text->setPalette(pal);
    m_text->installEventFilter(this);
    row->addWidget(m_text, 1, Qt::AlignVCenter);

    showStored();
    connect(m_box, &QCheckBox::toggled, this, [this](bool on) { Preferences::set(m_key, on); });
    Preferences::observe(m_key, this, [this] {
        showStored();
        Q_EMIT storedValueChanged(storedValue());
    });
}

bool PreferenceCheckBox::storedValue() const
{
    return Preferences::get(m_key);
}

void PreferenceCheckBox::showStored()
{
    const QSignalBlocker quiet(m_box);
    m_box->setChecked(storedValue());
}

bool PreferenceCheckBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_text->rect().contains(mouse->position().toPoint())
            && m_box->isEnabled())
            m_box->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PreferenceCheckBox::setRowToolTip(const QString &text)
{
    setToolTip(text);
    m_box->setToolTip(text);
    m_text->setToolTip(text);
}
