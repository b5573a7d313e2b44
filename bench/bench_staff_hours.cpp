// Hours totals on a large schedule: 500 employees, 100,000 hours rows with some time tags.
#include "data/DataSet.h"
#include "data/Schemas.h"
#include "staff/HoursTotals.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

using namespace rtb;

namespace {

struct BigSchedule {
    DataSet emp{Schemas::employee()};
    DataSet hours{Schemas::hours()};
    DataSet tags{Schemas::tags()};
    CountingWindow week{41747.0, 41754.0}; // a Friday-to-Friday week of 2014

    BigSchedule() {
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
        for (int id = 1; id <= 500; ++id) {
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
            hours.setValue(u"EmpID", 1 + rng.bounded(500));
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

void BM_CalculateHours(benchmark::State& state) {
    BigSchedule& s = schedule();
    for (auto _ : state)
        calculateHours(s.emp, s.hours, s.tags, s.week);
}
BENCHMARK(BM_CalculateHours)->Unit(benchmark::kMillisecond);

// Alternating windows, so that every run writes new totals.
void BM_CalculateHoursChangingWeek(benchmark::State& state) {
    BigSchedule& s = schedule();
    int n = 0;
    for (auto _ : state) {
        const double shift = (n++ % 2) * 7.0;
        calculateHours(s.emp, s.hours, s.tags, {s.week.WS + shift, s.week.WE + shift});
    }
}
BENCHMARK(BM_CalculateHoursChangingWeek)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
