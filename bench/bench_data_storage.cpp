// Loading and saving a large schedule: what a user waits for at start and at close.
#include "data/ScheduleTables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>
#include <memory>

using namespace rtb;

namespace {

void fill(ScheduleTables& t, int employees, int shifts) {
    t.createEmpty();
    for (int i = 1; i <= employees; ++i) {
        t.CDSEmp.append();
        t.CDSEmp.setValue(u"FName", QStringLiteral("First%1").arg(i));
        t.CDSEmp.setValue(u"LName", QStringLiteral("Last%1").arg(i));
        t.CDSEmp.setValue(u"Level", QStringLiteral("Level%1").arg(i % 5));
        t.CDSEmp.setValue(u"ID", i);
        t.CDSEmp.setValue(u"Phone", QStringLiteral("(555) 123-4567"));
        t.CDSEmp.setValue(u"Salary", 15.5);
        t.CDSEmp.setValue(u"Terminated", false);
        t.CDSEmp.post();
    }
    for (int i = 0; i < shifts; ++i) {
        const QString key =
            QStringLiteral("{%1-0000-0000-0000-000000000000}").arg(i, 8, 16, QChar('0'));
        const double start = 46000.0 + i / 100 + 0.25;
        t.CDSPlan.append();
        t.CDSPlan.setValue(u"StartTime", start);
        t.CDSPlan.setValue(u"EndTime", start + 8.0 / 24);
        t.CDSPlan.setValue(u"Key", key);
        t.CDSPlan.setValue(u"Notes", QStringLiteral("First%1 Last%1").arg(i % employees + 1));
        t.CDSPlan.setValue(u"Subject", QStringLiteral("6:00 AM - 2:00 PM"));
        t.CDSPlan.setValue(u"Layer", 1 << (i % 5));
        t.CDSPlan.setValue(u"EmpID", i % employees + 1);
        t.CDSPlan.setValue(u"TrackColor", 0x00FF8000);
        t.CDSPlan.setValue(u"Tags", QStringLiteral("PlannerI"));
        t.CDSPlan.setValue(u"Image", -1);
        t.CDSPlan.post();
        t.CDSHours.append();
        t.CDSHours.setValue(u"Key", key);
        t.CDSHours.setValue(u"FName", QStringLiteral("First%1").arg(i % employees + 1));
        t.CDSHours.setValue(u"LName", QStringLiteral("Last%1").arg(i % employees + 1));
        t.CDSHours.setValue(u"Hours", 8.0);
        t.CDSHours.setValue(u"Date", start);
        t.CDSHours.setValue(u"EmpID", i % employees + 1);
        t.CDSHours.setValue(u"DateEnd", start + 8.0 / 24);
        t.CDSHours.post();
    }
}

QString prepared(QTemporaryDir& dir) {
    const QString folder = dir.path() + '/';
    ScheduleTables t;
    fill(t, 500, 100000);
    t.save(folder);
    return folder;
}

void BM_LoadSchedule(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = prepared(dir);
    for (auto _ : state) {
        // Start-up reads into empty tables; freeing them afterwards is not part of it.
        state.PauseTiming();
        auto t = std::make_unique<ScheduleTables>();
        state.ResumeTiming();
        t->load(folder);
        benchmark::DoNotOptimize(t->CDSPlan.recordCount());
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadSchedule)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveSchedule(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = prepared(dir);
    ScheduleTables t;
    for (auto _ : state) {
        state.PauseTiming();
        t.load(folder);
        // A change in every table that has rows, so that their files are written.
        for (DataSet* d : {&t.CDSEmp, &t.CDSPlan, &t.CDSHours}) {
            d->first();
            d->edit();
            d->post();
        }
        state.ResumeTiming();
        t.save(folder);
    }
}
BENCHMARK(BM_SaveSchedule)->Unit(benchmark::kMillisecond)->Iterations(5);

// Closing right after start: nothing changed, so nothing should be written. Counts the files
// that were written all the same.
void BM_IdleClose(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = prepared(dir);
    const auto stamps = [&folder] {
        QStringList s;
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files))
            s << f.fileName() + QString::number(f.lastModified().toMSecsSinceEpoch());
        return s;
    };
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<ScheduleTables>();
        t->load(folder);
        const QStringList before = stamps();
        state.ResumeTiming();
        t->save(folder);
        state.PauseTiming();
        const QStringList after = stamps();
        for (const QString& s : after)
            written += !before.contains(s);
        t.reset();
        state.ResumeTiming();
    }
    state.counters["files_written"] =
        benchmark::Counter(written, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleClose)->Unit(benchmark::kMillisecond)->Iterations(5);

// The process's resident memory in MB: now (VmRSS) or its peak (VmHWM).
double residentMb(const char* line) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : status.readAll().split('\n'))
        if (l.startsWith(line))
            return l.mid(int(qstrlen(line))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Starts the peak of resident memory again from what is resident now.
void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// A decade of data: 1,000,000 shift rows and 1,000,000 hours rows, read into empty tables.
// Time against 1 s; the memory the load adds at its peak (the peak resident size, reset
// before the load, less what was resident before it) against 400 MB.
void BM_LoadMillion(benchmark::State& state) {
    static QTemporaryDir dir;
    static const QString folder = [] {
        const QString f = dir.path() + '/';
        {
            ScheduleTables t;
            fill(t, 500, 1000000);
            t.save(f);
        }
        return f;
    }();
    double seconds = 0;
    double peakMb = 0;
    double totalPeakMb = 0;
    double keptMb = 0;  // what the loaded tables hold once the load is done
    double indexMb = 0; // what the board's look-ups on them add
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0); // what earlier tables freed is not the load's
        auto t = std::make_unique<ScheduleTables>();
        const double before = residentMb("VmRSS:");
        resetPeak();
        const auto start = std::chrono::steady_clock::now();
        state.ResumeTiming();
        t->load(folder);
        state.PauseTiming();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double peak = residentMb("VmHWM:");
        peakMb = std::max(peakMb, peak - before);
        totalPeakMb = std::max(totalPeakMb, peak);
        keptMb = std::max(keptMb, residentMb("VmRSS:") - before);
        // The look-ups the board keeps on these tables, built after the load (not timed).
        const double loaded = residentMb("VmRSS:");
        t->CDSPlan.keepKeyIndex(u"Key");
        t->CDSPlan.keepRangeIndex(u"StartTime", u"EndTime");
        t->CDSHours.keepKeyIndex(u"Key");
        indexMb = std::max(indexMb, residentMb("VmRSS:") - loaded);
        benchmark::DoNotOptimize(t->CDSHours.recordCount());
        t.reset();
        state.ResumeTiming();
    }
    state.counters["ratio"] = seconds / double(state.iterations()) / 1.0;
    state.counters["peak_MB"] = peakMb;
    state.counters["peak_ratio"] = peakMb / 400.0;
    state.counters["process_peak_MB"] = totalPeakMb;
    state.counters["kept_MB"] = keptMb;
    state.counters["index_MB"] = indexMb;
}
BENCHMARK(BM_LoadMillion)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same measures on the table files of a folder named by RTB_BENCH_FOLDER (a copy of a
// real schedule: a load may roll back a journal it finds).
void BM_LoadFolder(benchmark::State& state) {
    const QString folder = qEnvironmentVariable("RTB_BENCH_FOLDER");
    if (folder.isEmpty()) {
        state.SkipWithError("RTB_BENCH_FOLDER is not set");
        return;
    }
    double seconds = 0;
    double peakMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        auto t = std::make_unique<ScheduleTables>();
        const double before = residentMb("VmRSS:");
        resetPeak();
        const auto start = std::chrono::steady_clock::now();
        state.ResumeTiming();
        t->load(folder + '/');
        state.PauseTiming();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peakMb = std::max(peakMb, residentMb("VmHWM:") - before);
        t.reset();
        state.ResumeTiming();
    }
    state.counters["ratio"] = seconds / double(state.iterations()) / 1.0;
    state.counters["peak_MB"] = peakMb;
    state.counters["peak_ratio"] = peakMb / 400.0;
}
BENCHMARK(BM_LoadFolder)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AppendShifts(benchmark::State& state) {
    for (auto _ : state) {
        ScheduleTables t;
        fill(t, 500, 100000);
        benchmark::DoNotOptimize(t.CDSHours.recordCount());
    }
}
BENCHMARK(BM_AppendShifts)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
