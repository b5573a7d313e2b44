#include "app/CommandLineReport.h"
#include "app/ProgramName.h"
#include "app/ui/MainWindow.h"
#include "board/ui/FrameTiming.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

namespace {

// A report from the command line needs no display: fonts and pages, never a window. The
// platform's own notices would only bury the one line that tells a failure.
int runWithoutWindow(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "rotabeam: %s\n", qPrintable(text));
    });
    QGuiApplication app(argc, argv);
    rtb::nameTheProgram(QStringLiteral(RTB_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return rtb::runCommandLine(QCoreApplication::arguments(), out, err);
}

} // namespace

int main(int argc, char** argv) {
    if (rtb::wantsCommandLine(argc, argv))
        return runWithoutWindow(argc, argv);
    QApplication app(argc, argv);
    rtb::nameTheProgram(QStringLiteral(RTB_VERSION));
    rtb::FrameTiming::installIfAsked();
    rtb::MainWindow form;
    form.startUp();
    form.show();
    return app.exec();
}
