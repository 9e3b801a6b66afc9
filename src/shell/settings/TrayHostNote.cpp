/*
 * Builds a note of wrapped text with four buttons under it and ties its visibility to a tray host
 * watch. The constructor lays out the widgets, wires the buttons to the settings host and the
 * update checker, and then takes the first state from the watch. From there on, each change the
 * watch reports shows or hides the whole note.
 */
#include "shell/settings/TrayHostNote.h"

#include "l10n/L10n.h"
#include "l10n/Translations.h"
#include "platform/session/TrayHostWatch.h"
#include "shell/settings/SettingsButtons.h"
#include "shell/settings/SettingsHost.h"
#include "shell/settings/SettingsLook.h"
#include "shell/updates/UpdateChecker.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TrayHostNote::TrayHostNote(TrayHostWatch *watch, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("trayHostNote"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    // Aligned to the top so that the symbol stays beside the first line when the text wraps.
    row->addWidget(SettingsLook::symbol(QStringLiteral("info.circle"), 11, 0.6), 0, Qt::AlignTop);
    m_text = SettingsLook::label(message(), 11, 0.6);
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
    column->addLayout(row);

    auto *buttons = new QGridLayout;
    // The left margin is the 11 given for the symbol plus the row's spacing of 6, 17 together, so
    // the buttons start under the text and not under the symbol.
    buttons->setContentsMargins(17, 0, 0, 0);
    buttons->setHorizontalSpacing(8);
    buttons->setVerticalSpacing(6);
    QPushButton *about = addButton(L::aboutWrenhollow(), QStringLiteral("trayNoteAbout"));
    QPushButton *updates = addButton(L::checkForUpdates(), QStringLiteral("trayNoteUpdates"));
    QPushButton *feedback = addButton(L::sendFeedback(), QStringLiteral("trayNoteFeedback"));
    QPushButton *quit = addButton(L::quit(), QStringLiteral("trayNoteQuit"));
    buttons->addWidget(about, 0, 0);
    buttons->addWidget(updates, 0, 1);
    buttons->addWidget(feedback, 1, 0);
    buttons->addWidget(quit, 1, 1);
    // Until this call the buttons have no parent; joining the column makes them children of the
    // note, which then deletes them.
    column->addLayout(buttons);

    // The host is looked up at the moment of the click, not stored, so the note may be built
    // before a host exists. Without one the click does nothing.
    connect(about, &QPushButton::clicked, this, [] {
        if (SettingsHost *host = SettingsHost::shared())
            host->openAbout();
    });
    connect(updates, &QPushButton::clicked, this, [] { UpdateChecker::shared()->checkNow(); });
    connect(feedback, &QPushButton::clicked, this, [] {
        if (SettingsHost *host = SettingsHost::shared())
            host->sendFeedback();
    });
    connect(quit, &QPushButton::clicked, this, [] {
        if (SettingsHost *host = SettingsHost::shared())
            host->quitApp();
    });

    if (!watch)
        watch = TrayHostWatch::shared();
    // The signal reports changes only, so the present state has to be applied by hand once. The
    // widgets are all in place by now, since showing the note needs its layout complete.
    follow(watch->available());
    connect(watch, &TrayHostWatch::availableChanged, this, &TrayHostNote::follow);
}

QString TrayHostNote::message()
{
    // The initialisers are named by language, and current() picks the one to return. The texts
    // name the Settings and Quit entries, so their wording should match the labels of those
    // entries in each language.
    return Translations{
        .en = u"This desktop shows no tray icons, so Wrenhollow’s tray menu cannot be reached: its entries are below. Settings and Quit are also in the right-click menu of Wrenhollow in the applications menu or the taskbar, and starting Wrenhollow again shows or hides the launcher.",
        .it = u"Questo desktop non mostra icone nell’area di notifica, quindi il menu di Wrenhollow non è raggiungibile: le sue voci sono qui sotto. Impostazioni ed Esci si trovano anche nel menu contestuale di Wrenhollow nel menu delle applicazioni o nella barra delle applicazioni, e avviare di nuovo Wrenhollow mostra o nasconde il launcher.",
        .es = u"Este escritorio no muestra iconos en la bandeja del sistema, así que no se puede abrir el menú de Wrenhollow: sus opciones están aquí abajo. Ajustes y Salir también están en el menú contextual de Wrenhollow en el menú de aplicaciones o en la barra de tareas, y abrir Wrenhollow de nuevo muestra u oculta el lanzador.",
        .fr = u"Ce bureau n’affiche pas d’icônes dans la zone de notification, le menu de Wrenhollow y est donc inaccessible\u00A0: ses commandes sont ci-dessous. Paramètres et Quitter figurent aussi dans le menu contextuel de Wrenhollow dans le menu des applications ou la barre des tâches, et relancer Wrenhollow affiche ou masque le lanceur.",
        .de = u"Dieser Desktop zeigt keine Symbole im Infobereich, daher ist das Menü von Wrenhollow nicht erreichbar: Seine Einträge findest du unten. Einstellungen und Beenden stehen auch im Kontextmenü von Wrenhollow im Anwendungsmenü oder in der Taskleiste, und ein erneuter Start von Wrenhollow blendet den Launcher ein oder aus.",
        .zh = u"此桌面不显示托盘图标，因此无法打开 Wrenhollow 的托盘菜单：其中的各项就在下方。“设置”和“退出”也在应用程序菜单或任务栏中 Wrenhollow 的右键菜单里，再次启动 Wrenhollow 即可显示或隐藏启动器。",
        .ja = u"このデスクトップはトレイアイコンを表示しないため、Wrenhollow のトレイメニューを開けません。その項目は下にあります。「設定」と「終了」はアプリケーションメニューやタスクバーにある Wrenhollow の右クリックメニューにもあり、Wrenhollow をもう一度起動するとランチャーの表示と非表示が切り替わります。"
    }.current();
}

QString TrayHostNote::text() const
{
    return m_text->text();
}

QPushButton *TrayHostNote::addButton(const QString &text, const QString &objectName)
{
    QPushButton *button = SettingsButtons::make(text, QString());
    button->setObjectName(objectName);
    SettingsButtons::styleOrdinary(button, SettingsLook::white(0.13), Qt::white);
    return button;
}

void TrayHostNote::follow(bool trayAvailable)
{
    // Hiding explicitly also keeps the note hidden when its parent window is shown later. Without
    // a parent, a note made visible here becomes a window of its own.
    setVisible(!trayAvailable);
}
