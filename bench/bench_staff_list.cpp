// What a user waits for in the employee list with a large staff: reading the panels of the
// view after a change, and switching a position filter on and off.
#include "data/DataSet.h"
#include "data/Schemas.h"
#include "schedule/Schedule.h"
#include "staff/EmployeeIds.h"
#include "staff/EmployeeList.h"
#include "staff/PositionFilters.h"
#include "staff/StaffPrompts.h"

#include <benchmark/benchmark.h>

using namespace rtb;

namespace {

// Fifteen positions raise no message and the benchmarks open no dialog.
struct NoPrompts : StaffPrompts {
    // Messages are dropped and both dialogs return a refusal at once: false for the employee
    // dialog and no termination.
    void showMessage(const QString&) override {}
    bool runEmployeeDialog() override { return false; }
    std::optional<Termination> runTerminationDialog(const QString&, const QString&) override {
        return std::nullopt;
    }
};

// `emp` binds to `schedule.employees()` during construction, so it must stay declared after
// `schedule`.
struct Staff {
    Schedule schedule;
    DataSet& emp = schedule.employees();
    NoPrompts prompts;
    explicit Staff(int count) {
        for (int p = 0; p < 15; ++p)
            schedule.addPosition(QStringLiteral("Position %1").arg(p));
        emp.createDataSet();
        emp.setIndexName(Schemas::kIndxName);
        for (int i = 0; i < count; ++i) {
            emp.append();
            emp.setValue(u"FName", QStringLiteral("First%1").arg(i));
            // Multiplying by 7919, a prime sharing no factor with 100 or 5000, scatters distinct
            // last names out of insertion order under the name index. With a count of 100, i = 1
            // gives Last19.
            emp.setValue(u"LName", QStringLiteral("Last%1").arg((i * 7919) % count));
            // Positions cycle through the fifteen added above, `i % 15`.
            emp.setValue(u"Level", schedule.positions().at(i % schedule.positions().size()));
            emp.setValue(u"ID", i + 1);
            // Every tenth employee is terminated, starting with i = 0.
            emp.setValue(u"Terminated", i % 10 == 0);
            emp.setValue(u"Hours", 7.5);
            emp.post();
        }
    }
};

void BM_ReadPanels(benchmark::State& state) {
    Staff staff(static_cast<int>(state.range(0)));
    PositionFilters filters(staff.schedule, staff.prompts);
    filters.showAllPositions();
    for (auto _ : state)
        benchmark::DoNotOptimize(EmployeeList::readPanels(staff.emp));
}
BENCHMARK(BM_ReadPanels)->Arg(100)->Arg(5000);

void BM_ToggleFilter(benchmark::State& state) {
    Staff staff(static_cast<int>(state.range(0)));
    PositionFilters filters(staff.schedule, staff.prompts);
    filters.addFiltersForPositions();
    filters.showAllPositions();
    for (auto _ : state) {
        // Clicking entry 3 twice switches its filter on and then off, so each iteration ends in
        // the state it started from.
        filters.clickEntry(3);
        filters.clickEntry(3);
    }
}
BENCHMARK(BM_ToggleFilter)->Arg(100)->Arg(5000);

void BM_NextAvailableId(benchmark::State& state) {
    Staff staff(static_cast<int>(state.range(0)));
    // Each iteration collects the ids of the whole staff again.
    for (auto _ : state)
        benchmark::DoNotOptimize(EmployeeIdList::collect(staff.emp));
}
BENCHMARK(BM_NextAvailableId)->Arg(5000);

} // namespace

BENCHMARK_MAIN();
