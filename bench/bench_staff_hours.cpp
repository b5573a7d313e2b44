// Hours totals on a large schedule: 500 employees, 100,000 hours rows with some time tags.
#include "data/DataSet.h"
#include "data/Schemas.h"
#include "staff/HoursTotals.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace rtb;

namespace {

// What a frame may take (16 ms) and what one change may add to it (1 ms), in milliseconds.
constexpr double kFrameMs = 16.0;
constexpr double kOneChangeMs = 1.0;

// Wall time of the measured calls, summed over the iterations.
class Stopwatch {
public:
    template <typename F> void time(F&& f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        m_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
    }
    // ratio = measured time per iteration / target
    void report(benchmark::State& state, double targetMs) const {
        state.counters["ratio"] = m_ms / static_cast<double>(state.iterations()) / targetMs;
    }

private:
    double m_ms = 0;
};

struct BigSchedule {
    DataSet emp{Schemas::employee()};
    DataSet hours{Schemas::hours()};
    DataSet tags{Schemas::tags()};
    CountingWindow week{41747.0, 41754.0}; // a Friday-to-Friday week of 2014

    explicit BigSchedule(int employees = 500) {
        emp.createDataSet();
        hours.createDataSet();
        tags.createDataSet();
        const char* ops[] = {"Add", "Subtract", "Equals"};
        for (int i = 0; i < 6; ++i) {
            tags.append();
            tags.setValue(u"Name", "t");
            tags.setValue(u"Description", "d");
            tags.setValue(u"Image", 22);
            tags.setValue(u"Type", true);
            tags.setValue(u"Adjustment1", ops[i % 3]);
            tags.setValue(u"Adjustment2", 15 * (i + 1));
            tags.setValue(u"Adjustment3", "Minutes");
            tags.post();
        }
        for (int id = 1; id <= employees; ++id) {
            emp.append();
            emp.setValue(u"FName", QString("First%1").arg(id));
            emp.setValue(u"LName", QString("Last%1").arg(id));
            emp.setValue(u"Level", QString("Position%1").arg(id % 7));
            emp.setValue(u"ID", id);
            emp.post();
        }
        emp.setIndexName(Schemas::kIndxLevel);
        QRandomGenerator rng(99);
        // A year of shifts around the counting week.
        for (int i = 0; i < 100000; ++i) {
            const double start = week.WS - 180 + rng.bounded(365 * 96) / 96.0;
            const double end = start + (4 + rng.bounded(9)) / 24.0;
            hours.append();
            hours.setValue(u"Key", QString("{%1}").arg(i));
            hours.setValue(u"EmpID", 1 + rng.bounded(employees));
            hours.setValue(u"Date", start);
            hours.setValue(u"DateEnd", end);
            hours.setValue(u"Hours", (end - start) * 24);
            if (rng.bounded(10) == 0)
                hours.setValue(u"Tags",
                               QString("%1,%2").arg(1 + rng.bounded(6)).arg(1 + rng.bounded(6)));
            hours.post();
        }
    }
};

BigSchedule& schedule() {
    static BigSchedule s;
    return s;
}

BigSchedule& manyEmployees() {
    static BigSchedule s(20000);
    return s;
}

// The full walk; ratio against a frame. With 20,000 employees over the same 100,000 rows it
// must not grow with the square of the employee count.
void fullWalk(benchmark::State& state, BigSchedule& (*fixture)()) {
    BigSchedule& s = fixture();
    Stopwatch watch;
    for (auto _ : state)
        watch.time([&] { calculateHours(s.emp, s.hours, s.tags, s.week); });
    watch.report(state, kFrameMs);
}
BENCHMARK_CAPTURE(fullWalk, CalculateHours, schedule)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fullWalk, CalculateHoursManyEmployees, manyEmployees)
    ->Unit(benchmark::kMillisecond);

// Alternating windows, so that every run writes new totals.
void fullWalkChangingWeek(benchmark::State& state, BigSchedule& (*fixture)()) {
    BigSchedule& s = fixture();
    Stopwatch watch;
    int n = 0;
    for (auto _ : state) {
        const double shift = (n++ % 2) * 7.0;
        watch.time([&] {
            calculateHours(s.emp, s.hours, s.tags, {s.week.WS + shift, s.week.WE + shift});
        });
    }
    watch.report(state, kFrameMs);
}
BENCHMARK_CAPTURE(fullWalkChangingWeek, CalculateHoursChangingWeek, schedule)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fullWalkChangingWeek, CalculateHoursManyEmployeesChangingWeek, manyEmployees)
    ->Unit(benchmark::kMillisecond);

// One shift moved into and out of the week in turn, its employee's total counted again by
// totals kept between changes, as the board does after each change. Timed: the totals only.
void BM_OneChange(benchmark::State& state) {
    BigSchedule& s = schedule();
    HoursTotals kept;
    kept.calculate(s.emp, s.hours, s.tags, s.week);
    s.hours.first();
    for (int i = 0; i < s.hours.recordCount() / 2; ++i)
        s.hours.next();
    const double start = s.hours.asFloat(u"Date");
    const double end = s.hours.asFloat(u"DateEnd");
    Stopwatch watch;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double to = n++ % 2 ? start : s.week.WS + 1.25;
        s.hours.edit();
        s.hours.setValue(u"Date", to);
        s.hours.setValue(u"DateEnd", to + (end - start));
        s.hours.post();
        state.ResumeTiming();
        watch.time([&] { kept.calculate(s.emp, s.hours, s.tags, s.week); });
    }
    watch.report(state, kOneChangeMs);
}
BENCHMARK(BM_OneChange)->Unit(benchmark::kMillisecond);

// The same change as a drop handler makes it: update() with the row current, then the
// schedule's signal recalculates.
void BM_OneChangeUpdateThenSignal(benchmark::State& state) {
    BigSchedule& s = schedule();
    HoursTotals kept;
    kept.calculate(s.emp, s.hours, s.tags, s.week);
    s.hours.first();
    for (int i = 0; i < s.hours.recordCount() / 3; ++i)
        s.hours.next();
    const double start = s.hours.asFloat(u"Date");
    const double end = s.hours.asFloat(u"DateEnd");
    Stopwatch watch;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double to = n++ % 2 ? start : s.week.WS + 2.5;
        s.hours.edit();
        s.hours.setValue(u"Date", to);
        s.hours.setValue(u"DateEnd", to + (end - start));
        s.hours.post();
        state.ResumeTiming();
        watch.time([&] {
            kept.update(s.emp, s.hours, s.tags, s.week);
            kept.calculate(s.emp, s.hours, s.tags, s.week);
        });
    }
    watch.report(state, kOneChangeMs);
}
BENCHMARK(BM_OneChangeUpdateThenSignal)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
