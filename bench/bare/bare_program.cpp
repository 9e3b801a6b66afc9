// The bare program the start-up benchmark holds the launcher against: Qt Widgets and nothing of
// the launcher's, so it loads only what any Qt Widgets program loads. With "panel" it shows the
// benchmarks' one 1067 px frameless panel, without it no window at all. Reports as the
// launcher's child does.
#include "BarePanel.h"
#include "IdleReport.h"

#include <QApplication>
#include <optional>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    std::optional<bench::BarePanel> panel;
    if (argc > 1 && qstrcmp(argv[1], "panel") == 0) {
        panel.emplace();
        panel->show();
    }
    bench::reportOnceIdle(sinceMain);
    return app.exec();
}
