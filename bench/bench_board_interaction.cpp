// Input to painted frame on a real board widget (1920 x 1080, offscreen) over a decade of
// data: 500 employees, shift and hours rows in the hundred thousands or a million, and two
// busy weeks of 2,000 shifts each on screen. Each iteration sends the input the user's hand
// sends (mouse events, Qt's drop event, the week command's handler), lets the queued work
// run and paints the frame; the time of that is measured, the setting up of the next input
// is not. ratio = measured / target (16 ms at 100,000 rows, 50 ms at 1,000,000).
#include "board/BoardController.h"
#include "board/BoardPlacing.h"
#include "board/DragSource.h"
#include "board/ui/PlannerDropTarget.h"
#include "board/ui/PlannerWidget.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"
#include "schedule/ScheduleHistory.h"
#include "support/DecadeOfShifts.h"
#include "support/TemplateSetRows.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>

using namespace rtb;

namespace {

constexpr int kEmployees = bench::kDecadeEmployees;
constexpr int kBusyWeekShifts = 2000;
const QDate kMonday(2014, 4, 21); // the planning week; the week after is as busy

// Counts the frames the board really paints.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct InteractionBoard {
    Schedule schedule;
    DataSet& emp = schedule.employees();
    DataSet& plan = schedule.shifts();
    DataSet& hours = schedule.hours();
    QWidget window;
    BoardController* board = nullptr;
    PlannerWidget* planner = nullptr;
    BoardPlacing* placing = nullptr;
    PaintCounter paints;

    explicit InteractionBoard(int rows) {
        Clock::setNow(QDateTime(QDate(2014, 4, 16), QTime(10, 0)));
        schedule.tables().createEmpty();
        schedule.setWorkweekStart(QStringLiteral("Monday"), QTime(0, 0));
        bench::addDecadeEmployees(schedule);
        bench::loadDecadeOfShifts(schedule, rows, kMonday, 2, kBusyWeekShifts);

        board = new BoardController(schedule, &window);
        planner = new PlannerWidget(*board);
        planner->runEditor = [](ItemEditValues&, QWidget*) { return false; };
        placing = new BoardPlacing(*board, &window);
        new PlannerDropTarget(*planner, *placing, &window);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(planner);
        window.resize(1920, 1080);
        board->startUp();
        window.show();
        settle();
        planner->installEventFilter(&paints);
    }

    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The end of an input: the frame is painted, then whatever work the input queued runs
    // (painting again only if that work changed the board).
    void frame() {
        planner->repaint();
        QCoreApplication::processEvents();
    }
    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, planner->mapToGlobal(at), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(planner, &e);
    }
    // Items spread over the board, found anew each time (a read of the board renumbers them).
    QString keyAt(int n) const {
        const auto items = std::as_const(*board).planner().items();
        const auto count = std::ranges::distance(items);
        return (*std::ranges::next(items.begin(), (n * 37) % count)).key;
    }
    // Where a shift dragged a day on lands, or a day back from the last day: it stays on the
    // board.
    QPointF aDayOn(const QString& key) const {
        const PlannerModel& model = std::as_const(*board).planner();
        const bool lastDay = model.itemPos(*model.itemByKey(key)) >= 6;
        const double day = planner->boardGeometry().columnWidth;
        return centreOf(key) + QPointF(lastDay ? -day : day, 0);
    }
    QPointF centreOf(const QString& key) const {
        const PlannerItem* item = std::as_const(*board).planner().itemByKey(key);
        return item ? planner->boxOf(item->id).center() : QPointF();
    }
};

// The boards built so far; gone before the application is.
std::map<int, std::unique_ptr<InteractionBoard>> boards;

InteractionBoard& boardWith(int rows) {
    auto& b = boards[rows];
    if (!b) {
        boards.clear(); // one at a time: a million rows take their memory
        boards[rows] = std::make_unique<InteractionBoard>(rows);
        return *boards[rows];
    }
    return *b;
}

double targetSeconds(int rows) {
    return rows >= 1'000'000 ? 0.050 : 0.016;
}

using WallClock = std::chrono::steady_clock;

// Runs `input` timed per iteration, with `prepare` and `tidy` around it untimed.
template <typename Prepare, typename Input, typename Tidy>
void measure(benchmark::State& state, InteractionBoard& b, Prepare prepare, Input input,
             Tidy tidy) {
    double total = 0;
    const int paintsBefore = b.paints.paints;
    int n = 0;
    for (auto _ : state) {
        prepare(n);
        const auto start = WallClock::now();
        input(n);
        b.frame();
        const double seconds = std::chrono::duration<double>(WallClock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        tidy(n);
        ++n;
    }
    const int rows = int(state.range(0));
    state.counters["ratio"] = n ? total / n / targetSeconds(rows) : 0;
    state.counters["items"] = double(std::ranges::distance(b.board->planner().items()));
    state.counters["paints/iter"] = n ? double(b.paints.paints - paintsBefore) / n : 0;
}

void BM_Select(benchmark::State& state) {
    InteractionBoard& b = boardWith(int(state.range(0)));
    QPointF at;
    measure(
        state, b, [&](int n) { at = b.centreOf(b.keyAt(n)); },
        [&](int) { b.send(QEvent::MouseButtonPress, at, Qt::LeftButton); },
        [&](int) {
            b.send(QEvent::MouseButtonRelease, at, Qt::NoButton);
            b.settle();
        });
}

void BM_DragRelease(benchmark::State& state) {
    InteractionBoard& b = boardWith(int(state.range(0)));
    QPointF to;
    measure(
        state, b,
        [&](int n) {
            const QString key = b.keyAt(n);
            const QPointF from = b.centreOf(key);
            to = b.aDayOn(key);
            b.send(QEvent::MouseButtonPress, from, Qt::LeftButton);
            for (int step = 1; step <= 4; ++step)
                b.send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
            b.settle();
        },
        [&](int) { b.send(QEvent::MouseButtonRelease, to, Qt::NoButton); },
        [&](int) { b.settle(); });
}

void BM_DropEmployee(benchmark::State& state) {
    InteractionBoard& b = boardWith(int(state.range(0)));
    std::unique_ptr<QMimeData> mime;
    QPoint at;
    int created = 0;
    measure(
        state, b,
        [&](int n) {
            // As the employee list starts a drag: its employee current, the drag announced.
            const DragSource source = DragSource::employee(1 + (n * 13) % kEmployees);
            b.emp.locate(u"ID", source.employeeId);
            b.placing->dragStarted(source);
            mime.reset(source.toMime());
            at = b.planner->cellPoint(n % 7, 18 + n % 10);
            QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, mime.get(), Qt::LeftButton, {});
            QApplication::sendEvent(b.planner, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
            QApplication::sendEvent(b.planner, &move);
        },
        [&](int) {
            QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
            QApplication::sendEvent(b.planner, &drop);
        },
        [&](int) {
            // The new shift is the one with the highest board id; it goes again.
            const PlannerItem* newest = nullptr;
            for (const PlannerItem& item : std::as_const(*b.board).planner().items())
                if (!newest || item.id > newest->id)
                    newest = &item;
            if (newest && b.centreOf(newest->key).toPoint() != QPoint() &&
                b.hours.locate(u"Key", newest->key)) {
                ++created;
                b.board->deleteItem(newest->id);
            }
            b.settle();
        });
    state.counters["dropped"] = created;
}

// Ctrl+Z after a shift was dragged a day on: the move's rows put back and the board redrawn.
void BM_UndoMove(benchmark::State& state) {
    InteractionBoard& b = boardWith(int(state.range(0)));
    QUndoStack& stack = b.schedule.history().stack();
    measure(
        state, b,
        [&](int n) {
            const QString key = b.keyAt(n);
            const QPointF from = b.centreOf(key);
            const QPointF to = b.aDayOn(key);
            b.send(QEvent::MouseButtonPress, from, Qt::LeftButton);
            b.send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
            b.send(QEvent::MouseMove, to, Qt::LeftButton);
            b.send(QEvent::MouseButtonRelease, to, Qt::NoButton);
            b.settle();
            b.frame();
        },
        [&](int) { stack.undo(); }, [&](int) { b.settle(); });
    state.counters["steps"] = stack.count();
}

// Ctrl+Z after a set of 100 slots was laid out on the busy week: one step of 200 rows (the
// slots and their hours rows) taken away.
void BM_UndoLayOut(benchmark::State& state) {
    InteractionBoard& b = boardWith(int(state.range(0)));
    const int setId = bench::addTemplateSet(b.schedule, 100);
    QUndoStack& stack = b.schedule.history().stack();
    const DragSource set = DragSource::templateSet(setId);
    measure(
        state, b,
        [&](int) {
            b.placing->dragStarted(set);
            b.placing->dropOnCell(set, 0, 0);
            b.settle();
            b.frame();
        },
        [&](int) { stack.undo(); }, [&](int) { b.settle(); });
}

void BM_WeekSwitch(benchmark::State& state) {
    InteractionBoard& b = boardWith(int(state.range(0)));
    // Hours by the shown days: each switch counts another window of hours rows.
    const bool byView = state.range(1) != 0;
    b.board->setHoursByView(byView);
    b.settle();
    measure(
        state, b, [](int) {},
        [&](int) {
            // Between the two busy weeks; what the Forward and Backward A Week commands run.
            if (b.board->planner().firstDay() == kMonday)
                b.board->forwardAWeek();
            else
                b.board->backwardAWeek();
        },
        [&](int) { b.settle(); });
    b.board->setHoursByView(false);
    b.settle();
}

} // namespace

BENCHMARK(BM_Select)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragRelease)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DropEmployee)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeekSwitch)->Args({100'000, 0})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoMove)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoLayOut)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeekSwitch)
    ->Name("BM_WeekSwitchHoursByView")
    ->Args({100'000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// A million rows: the same inputs; the fixture alone takes a while to build.
BENCHMARK(BM_Select)
    ->Name("BM_Select_1M")
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragRelease)
    ->Name("BM_DragRelease_1M")
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DropEmployee)
    ->Name("BM_DropEmployee_1M")
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeekSwitch)
    ->Name("BM_WeekSwitch_1M")
    ->Args({1'000'000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Widgets need a QApplication; the board runs offscreen unless a platform is asked for.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    boards.clear();
    benchmark::Shutdown();
    return 0;
}
