// Laying out a template set of 100 items on an empty week: the time per layout, and how many
// times the board was told that its items changed (each one a board rebuild: the footer counted
// again and the widget's layout thrown away) per layout.
#include "board/BoardController.h"
#include "board/BoardPlacing.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "support/TemplateSetRows.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace rtb;

namespace {

constexpr int kSetItems = 100;

struct SetBoard {
    Schedule schedule;
    std::unique_ptr<BoardController> board;
    std::unique_ptr<BoardPlacing> placing;
    int setId = 0;

    SetBoard() {
        Clock::setNow(QDateTime(QDate(2014, 4, 16), QTime(10, 0)));
        schedule.tables().createEmpty();
        schedule.setWorkweekStart(QStringLiteral("Monday"), QTime(0, 0));
        schedule.setPositions({QStringLiteral("Cook"), QStringLiteral("Waiter")});
        setId = bench::addTemplateSet(schedule, kSetItems);
        board = std::make_unique<BoardController>(schedule);
        placing = std::make_unique<BoardPlacing>(*board);
        board->startUp();
    }
};

void BM_LayOutTemplateSet(benchmark::State& state) {
    SetBoard b;
    bool counting = false;
    int rebuilds = 0;
    QObject::connect(&b.board->planner(), &PlannerModel::changed, [&] {
        if (counting)
            ++rebuilds;
    });
    const DragSource set = DragSource::templateSet(b.setId);
    for (auto _ : state) {
        counting = true;
        b.placing->dragStarted(set);
        b.placing->dropOnCell(set, 0, 0);
        counting = false;
        state.PauseTiming();
        if (b.board->planner().items().size() != kSetItems)
            state.SkipWithError("the set was not laid out");
        // An empty board again for the next layout.
        b.schedule.shifts().emptyDataSet();
        b.board->planner().readItems();
        state.ResumeTiming();
    }
    state.counters["items"] = kSetItems;
    state.counters["rebuilds"] = benchmark::Counter(rebuilds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LayOutTemplateSet)->Unit(benchmark::kMillisecond);

} // namespace
