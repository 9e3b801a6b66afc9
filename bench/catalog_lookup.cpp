// Cost of reading catalog texts. Nothing is cached: every read resolves the language again (for
// the automatic choice, from the session's variables), so this is what a view pays per text
// while it builds, and a rebuilt chooser shows the whole cost of one language change.
#include "l10n/L10n.h"
#include "l10n/ui/FirstLaunchLanguageView.h"
#include "l10n/ui/LanguageRoot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {
double nanosecondsPerRead(AppLanguage language, int reads)
{
    L::setLanguage(language);
    qsizetype total = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < reads; ++i)
        total += L::removeFromLauncher().size() + L::listColor(QStringLiteral("Teal")).size();
    const double ns = double(timer.nsecsElapsed()) / (2.0 * reads);
    if (total == 0)
        std::printf("unexpected empty texts\n");
    return ns;
}
} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("LANGUAGE", "pt_BR:de_DE");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    constexpr int reads = 200000;
    std::printf("catalog read, automatic choice: %.0f ns\n", nanosecondsPerRead(AppLanguage::system, reads));
    std::printf("catalog read, chosen language:  %.0f ns\n", nanosecondsPerRead(AppLanguage::ja, reads));

    LanguageRoot root([] { return new FirstLaunchLanguageView({}, {}); });
    root.show();
    constexpr int changes = 200;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < changes; ++i) {
        L::setLanguage(i % 2 ? AppLanguage::fr : AppLanguage::zh);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("chooser rebuild on a language change: %.1f us\n",
                double(timer.nsecsElapsed()) / changes / 1000.0);
    return 0;
}
