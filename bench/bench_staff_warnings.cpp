// Live warnings on a large schedule: 500 employees, 100,000 hours rows over a year. One change
// must be judged again for its employee alone, within what one change may add to a frame.
#include "schedule/Schedule.h"
#include "staff/ShiftWarnings.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>

using namespace rtb;

namespace {

constexpr double kOneChangeMs = 1.0;
constexpr double kFrameMs = 16.0;
const CountingWindow kWeek{41747.0, 41754.0}; // a Friday-to-Friday week of 2014

struct WarnedSchedule {
    Schedule schedule;
    CountingWindow window = kWeek;
    ShiftWarnings warnings{schedule, [this] { return window; }};

    WarnedSchedule() {
        schedule.tables().createEmpty();
        auto filling = std::make_optional(schedule.changes()); // told once, when filled
        DataSet& emp = schedule.employees();
        for (int id = 1; id <= 500; ++id) {
            emp.append();
            emp.setValue(u"FName", QStringLiteral("First%1").arg(id));
            emp.setValue(u"LName", QStringLiteral("Last%1").arg(id));
            emp.setValue(u"Level", QStringLiteral("Position%1").arg(id % 7));
            emp.setValue(u"ID", id);
            // Some can work only in the daytime on Mondays, so that availability is judged.
            if (id % 3 == 0) {
                emp.setValue(u"MonAllDay", false);
                emp.setValue(u"MonFrom", 8.0 / 24);
                emp.setValue(u"MonTo", 17.0 / 24);
            }
            emp.post();
        }
        DataSet& hours = schedule.hours();
        QRandomGenerator rng(99);
        for (int i = 0; i < 100000; ++i) {
            const double start = kWeek.WS - 180 + rng.bounded(365 * 96) / 96.0;
            const double end = start + (4 + rng.bounded(9)) / 24.0;
            hours.append();
            hours.setValue(u"Key", QStringLiteral("{%1}").arg(i));
            hours.setValue(u"EmpID", 1 + rng.bounded(500));
            hours.setValue(u"Date", start);
            hours.setValue(u"DateEnd", end);
            hours.setValue(u"Hours", (end - start) * 24);
            hours.post();
        }
        filling.reset();
        warnings.setLimit(20); // many employees over it, so that every rule has work
        schedule.markOpened();
    }
};

// Milliseconds `f` takes.
template <class F> double msTaken(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

WarnedSchedule& warned() {
    static WarnedSchedule s;
    return s;
}

// One shift moved into and out of the week in turn; timed: the schedule telling its change,
// which is when the warnings judge again.
void BM_WarningsOneChange(benchmark::State& state) {
    WarnedSchedule& s = warned();
    benchmark::DoNotOptimize(s.warnings.isEmpty()); // judged whole first, untimed
    DataSet& hours = s.schedule.hours();
    hours.first();
    for (int i = 0; i < hours.recordCount() / 2; ++i)
        hours.next();
    const double start = hours.asFloat(u"Date");
    const double end = hours.asFloat(u"DateEnd");
    double ms = 0;
    int n = 0;
    for (auto _ : state) {
        std::optional<Schedule::Changes> changes(s.schedule.changes());
        const double to = n++ % 2 ? start : kWeek.WS + 1.25;
        hours.edit();
        hours.setValue(u"Date", to);
        hours.setValue(u"DateEnd", to + (end - start));
        hours.post();
        ms += msTaken([&] { changes.reset(); });
    }
    state.counters["ratio"] = ms / double(state.iterations()) / kOneChangeMs;
    state.counters["warned"] = double(s.warnings.all().size());
}
BENCHMARK(BM_WarningsOneChange)->Unit(benchmark::kMillisecond);

// One employee's Monday window changed and back in turn: only that employee's row is read
// again and only their shifts judged. Timed as the change is told; ratio against one change.
void BM_WarningsEmployeeChange(benchmark::State& state) {
    WarnedSchedule& s = warned();
    benchmark::DoNotOptimize(s.warnings.isEmpty()); // judged whole first, untimed
    DataSet& emp = s.schedule.employees();
    emp.first();
    for (int i = 0; i < emp.recordCount() / 2; ++i)
        emp.next();
    double ms = 0;
    int n = 0;
    for (auto _ : state) {
        std::optional<Schedule::Changes> changes(s.schedule.changes());
        emp.edit();
        emp.setValue(u"MonAllDay", false);
        emp.setValue(u"MonFrom", (n++ % 2 ? 8.0 : 9.0) / 24);
        emp.setValue(u"MonTo", 17.0 / 24);
        emp.post();
        ms += msTaken([&] { changes.reset(); });
    }
    state.counters["ratio"] = ms / double(state.iterations()) / kOneChangeMs;
}
BENCHMARK(BM_WarningsEmployeeChange)->Unit(benchmark::kMillisecond);

// Every employee judged again, as opening or a changed tag asks; ratio against a frame.
void BM_WarningsAll(benchmark::State& state) {
    WarnedSchedule& s = warned();
    double ms = 0;
    for (auto _ : state) {
        ms += msTaken([&] {
            s.warnings.judgeAll();
            benchmark::DoNotOptimize(s.warnings.isEmpty()); // judged when first asked
        });
    }
    state.counters["ratio"] = ms / double(state.iterations()) / kFrameMs;
}
BENCHMARK(BM_WarningsAll)->Unit(benchmark::kMillisecond);

// A new weekly limit, as each step of its spin box asks: only the marks over the limit are
// judged again. Ratio against a frame.
void BM_WarningsNewLimit(benchmark::State& state) {
    WarnedSchedule& s = warned();
    benchmark::DoNotOptimize(s.warnings.isEmpty());
    double ms = 0;
    int n = 0;
    for (auto _ : state) {
        ms += msTaken([&] {
            s.warnings.setLimit(n++ % 2 ? 20 : 21);
            benchmark::DoNotOptimize(s.warnings.isEmpty());
        });
    }
    s.warnings.setLimit(20);
    state.counters["ratio"] = ms / double(state.iterations()) / kFrameMs;
}
BENCHMARK(BM_WarningsNewLimit)->Unit(benchmark::kMillisecond);

// Another counting window, as a week switch with the hours counted by the shown days asks:
// only the marks over the limit are judged again. Ratio against a frame.
void BM_WarningsNewWindow(benchmark::State& state) {
    WarnedSchedule& s = warned();
    double ms = 0;
    int n = 0;
    for (auto _ : state) {
        const double by = n++ % 2 ? 0.0 : 7.0;
        s.window = {kWeek.WS + by, kWeek.WE + by};
        ms += msTaken([&] {
            s.warnings.windowChanged();
            benchmark::DoNotOptimize(s.warnings.isEmpty());
        });
    }
    s.window = kWeek;
    s.warnings.windowChanged();
    state.counters["ratio"] = ms / double(state.iterations()) / kFrameMs;
}
BENCHMARK(BM_WarningsNewWindow)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
