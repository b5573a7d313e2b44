// The program's own start, in-process: the main window built, start-up (the schedule read, the
// settings applied, the views filled), the window shown and the board's first frame painted.
// Once with an empty schedule and once with a decade of data (500 employees, 100,000 shifts
// each with its hours row, a planning week showing 2,000 of them), from schedule folders saved
// the way the program saves them. Process start (libraries, QApplication, fonts) is not part of
// either. ratio = (big start / empty start) / 1.5.
#include "app/AppFolders.h"
#include "app/Workspace.h"
#include "app/ui/MainWindow.h"
#include "board/ui/BoardFeature.h"
#include "board/ui/PlannerWidget.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "support/DecadeOfShifts.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

using namespace rtb;

namespace {

constexpr int kWeekShifts = 2000;
const QDate kToday(2014, 4, 16);  // a Wednesday
const QDate kMonday(2014, 4, 21); // the planning week that start-up shows

// Ten years of shifts, each with its hours row; the planning week gets 2,000 of them.
void fillDecade(Schedule& schedule, int rows) {
    bench::addDecadeEmployees(schedule);
    bench::loadDecadeOfShifts(schedule, rows, kMonday, 1, kWeekShifts);
}

// A Documents folder holding one saved schedule, and a program folder with the shipped
// layouts a start looks at.
struct SavedSchedule {
    QTemporaryDir docs;
    QTemporaryDir program;

    explicit SavedSchedule(int rows) {
        use();
        for (const QString& name : Workspace::reportLayoutNames()) {
            QFile f(program.filePath(name));
            if (f.open(QIODevice::WriteOnly))
                f.write("<report/>");
        }
        Workspace ws;
        ws.initApp([] {
            return FirstRunAnswers{QStringLiteral("Monday"), QTime(0, 0),
                                   QStringLiteral("Corner Bakery")};
        });
        if (rows > 0)
            fillDecade(ws.schedule(), rows);
        ws.saveSchedule();
        ws.closeAppSettings();
    }
    void use() const {
        AppFolders::setDocumentsOverride(docs.path());
        AppFolders::setProgramFolderOverride(program.path());
    }
};

// Marks the board's first paint.
class PaintSeen : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            seen = true;
        return false;
    }
};

using WallClock = std::chrono::steady_clock;

struct StartResult {
    double seconds = 0;
    int items = 0;
};

// One start as main() does it, up to the board's first painted frame; the window is then
// thrown away without saving (nothing was changed).
StartResult startOnce(const SavedSchedule& saved) {
    saved.use();
    PaintSeen paint;
    const auto begin = WallClock::now();
    auto form = std::make_unique<MainWindow>();
    form->board()->planner()->installEventFilter(&paint);
    form->startUp();
    form->show();
    // The paint event is seen before the board paints; processEvents returns after it has.
    while (!paint.seen)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double seconds = std::chrono::duration<double>(WallClock::now() - begin).count();
    const int items = int(std::ranges::distance(form->board()->controller().planner().items()));
    form->board()->planner()->removeEventFilter(&paint);
    form->workspace().closeAppSettings();
    form.reset();
    QCoreApplication::processEvents();
    return {seconds, items};
}

void BM_StartBigOverEmpty(benchmark::State& state) {
    Clock::setNow(QDateTime(kToday, QTime(10, 0)));
    const SavedSchedule empty(0);
    const SavedSchedule big(int(state.range(0)));
    // The first start of the process loads icons, styles and fonts: paid by neither.
    startOnce(empty);
    double emptyTotal = 0;
    double bigTotal = 0;
    int items = 0;
    int n = 0;
    for (auto _ : state) {
        emptyTotal += startOnce(empty).seconds;
        const StartResult b = startOnce(big);
        bigTotal += b.seconds;
        items = b.items;
        state.SetIterationTime(b.seconds);
        ++n;
    }
    state.counters["empty_ms"] = n ? emptyTotal / n * 1000 : 0;
    state.counters["big_ms"] = n ? bigTotal / n * 1000 : 0;
    state.counters["ratio"] = n && emptyTotal > 0 ? (bigTotal / emptyTotal) / 1.5 : 0;
    state.counters["items"] = items;
}
BENCHMARK(BM_StartBigOverEmpty)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
