// The eight reports as a user meets them on a full week: 500 employees and 3,500 shifts, each
// report's data prepared, its layout run and the result written as PDF and, separately, as HTML.
// The counter target_ratio is the measured time per report over the time we aim for (PDF 1 s,
// HTML 0.2 s); above 1 is too slow.
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"
#include "reports/HtmlExport.h"
#include "reports/PdfExport.h"
#include "reports/ReportRunner.h"
#include "reports/feeders/ReportFeeders.h"
#include "schedule/Schedule.h"
#include "staff/HoursTotals.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace rtb;

namespace {

// Five hundred employees with seven shifts each gives the 3,500 hours rows of the week.
constexpr int kEmployees = 500;
constexpr int kShiftsPerEmployee = 7;

// The shipped layouts, read where they lie in the source tree (RTB_LAYOUTS_DIR, set by the
// build), so that the bench runs whatever layouts the program ships.
QString layoutsFolder() {
    return QStringLiteral(RTB_LAYOUTS_DIR);
}

// Default member initializers run in declaration order, and `context` reads `schedule`, `temp` and
// `monday`, so it must stay declared after all three or it would bind to members not yet built.
struct FullWeek {
    Schedule schedule;
    DataSet temp{Schemas::temp()};
    QDate monday{2025, 4, 14};
    // The counting window runs from this Monday to the next one as OLE dates, seven days in all,
    // and the callback passes a sort number straight to `schedule.setSort`.
    ReportContext context{schedule, temp, QDateTime(monday, QTime(0, 0)),
                          CountingWindow{toOleDate(monday), toOleDate(monday.addDays(7))},
                          [this](int sort) { schedule.setSort(sort); }};

    FullWeek() {
        // The tables are created empty before any row is appended to them.
        schedule.tables().createEmpty();
        DataSet& tags = schedule.tags();
        const QStringList notes{
            QStringLiteral("Opens the shop and takes the morning delivery."),
            QStringLiteral("Leaves early for the dentist; the afternoon is covered.")};
        // Two note tags (Type false) come first, then two minute and dollar adjustment tags (Type
        // true), in this order.
        for (const QString& note : notes)
            addTag(tags, false, note, QString(), 0, QString());
        addTag(tags, true, QString(), QStringLiteral("Add"), 20, QStringLiteral("Dollars"));
        addTag(tags, true, QString(), QStringLiteral("Add"), 30, QStringLiteral("Minutes"));

        DataSet& emp = schedule.employees();
        for (int id = 1; id <= kEmployees; ++id) {
            emp.append();
            emp.setValue(u"FName", QStringLiteral("First%1").arg(id));
            emp.setValue(u"LName", QStringLiteral("Last%1").arg(id));
            // `id % 7` spreads the staff over seven positions, Position0 to Position6.
            emp.setValue(u"Level", QStringLiteral("Position%1").arg(id % 7));
            emp.setValue(u"ID", id);
            // The id is zero-padded to four digits, so id 7 gives "555-0007".
            emp.setValue(u"Phone", QStringLiteral("555-%1").arg(id, 4, 10, QLatin1Char('0')));
            emp.setValue(u"Address", QStringLiteral("%1 Main Street").arg(id));
            emp.setValue(u"City", QStringLiteral("Springfield"));
            emp.setValue(u"State", QStringLiteral("IL"));
            emp.setValue(u"Zip", QStringLiteral("62701"));
            emp.setValue(u"DateHired", toOleDate(QDate(2000, 1, 1).addDays(id * 13)));
            emp.setValue(u"BirthDay", toOleDate(QDate(1960, 1, 1).addDays(id * 37)));
            // Every fifth employee is salaried: id 5 gets 40050.0, while id 3 is hourly at 12.5 +
            // 3 = 15.5.
            emp.setValue(u"Hourly", id % 5 != 0);
            emp.setValue(u"Salary", id % 5 != 0 ? 12.5 + id % 10 : 40000.0 + id * 10);
            // Every 25th employee, 20 of the 500, is terminated, with a termination date `id` days
            // before the Monday.
            const bool terminated = id % 25 == 0;
            emp.setValue(u"Terminated", terminated);
            if (terminated)
                emp.setValue(u"TermDate", toOleDate(monday.addDays(-id)));
            emp.post();
        }
        // The filter leaves the 480 employees who are not terminated.
        emp.setFilter(QStringLiteral("Terminated = False"));
        emp.setFiltered(true);

        DataSet& hours = schedule.hours();
        for (int id = 1; id <= kEmployees; ++id) {
            for (int day = 0; day < kShiftsPerEmployee; ++day) {
                // Shifts start between 06:00 and 17:00 and last 4 to 9 hours. For example, id 3 on
                // day 2 starts at 6 + 5 = 11:00 and lasts 4 + 6 % 6 = 4 hours. Day 0 is always
                // four hours long, and a late start can run past midnight.
                const QDateTime start(monday.addDays(day), QTime(6 + (id + day) % 12, 0));
                const QDateTime end = start.addSecs(3600 * (4 + (id * day) % 6));
                hours.append();
                // The key "{id-day}" is distinct for every row.
                hours.setValue(u"Key", QStringLiteral("{%1-%2}").arg(id).arg(day));
                hours.setValue(u"EmpID", id);
                hours.setValue(u"FName", QStringLiteral("First%1").arg(id));
                hours.setValue(u"LName", QStringLiteral("Last%1").arg(id));
                hours.setValue(u"Date", toOleDateTime(start));
                hours.setValue(u"DateEnd", toOleDateTime(end));
                hours.setValue(u"Hours", start.secsTo(end) / 3600.0);
                // One shift in four carries two tags, one of 1 or 2 and one of 3 or 4. For
                // example, id 4 on day 0 gets "1,3".
                if ((id + day) % 4 == 0)
                    hours.setValue(u"Tags",
                                   QStringLiteral("%1,%2").arg(1 + id % 2).arg(3 + day % 2));
                hours.post();
            }
        }
        // The totals are worked out once here, against the same window the reports use, so the
        // timed loop covers only the reports.
        calculateHours(emp, hours, tags, context.period);
    }

    static void addTag(DataSet& tags, bool adjustment, const QString& note, const QString& op,
                       int amount, const QString& unit) {
        tags.append();
        tags.setValue(u"Name", QStringLiteral("tag"));
        tags.setValue(u"Description", QStringLiteral("a tag"));
        tags.setValue(u"Image", 1);
        tags.setValue(u"Type", adjustment);
        tags.setValue(u"Note", note);
        tags.setValue(u"Adjustment1", op);
        tags.setValue(u"Adjustment2", amount);
        tags.setValue(u"Adjustment3", unit);
        tags.post();
    }
};

// The function-local static builds the week once, on the first call made before a timed loop.
// Every PDF and HTML run then shares it.
FullWeek& fullWeek() {
    static FullWeek week;
    return week;
}

// Runs one report per iteration, writing the prepared document with `write`; reports the pages,
// the file's size and the measured time per report over `targetSeconds`.
template <typename Write>
void runEach(benchmark::State& state, double targetSeconds, const QString& fileName, Write write) {
    FullWeek& week = fullWeek();
    // `state.range(0)` is the catalogue position, 0 to 7, from `DenseRange`.
    const ReportInfo& info = reportCatalog().at(state.range(0));
    // The temporary directory lives until the function returns, so the file still exists when its
    // size is read below.
    QTemporaryDir dir;
    const QString file = dir.filePath(fileName);
    size_t pages = 0;
    double seconds = 0;
    for (auto _ : state) {
        // The loop keeps its own clock around data preparation, layout and writing together, and
        // `target_ratio` is computed from that time.
        const auto started = std::chrono::steady_clock::now();
        runReport(info.kind, week.context, [&](const QString& layout, const PipeRegistry& pipes) {
            const PreparedReport report = prepareReport(layoutsFolder(), layout, pipes);
            // Only the page count of the last prepared document is kept for the counter.
            pages = report.document.pages.size();
            write(report.document, file);
        });
        seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    state.SetLabel(info.name);
    state.counters["pages"] = double(pages);
    state.counters["bytes"] = double(QFileInfo(file).size());
    // For example, two PDF runs taking 1.5 s in all give 0.75 / 1.0 = 0.75, and an HTML report
    // taking 0.1 s gives 0.1 / 0.2 = 0.5.
    state.counters["target_ratio"] = seconds / double(state.iterations()) / targetSeconds;
}

void BM_ReportToPdf(benchmark::State& state) {
    runEach(state, 1.0, QStringLiteral("report.pdf"),
            [](const ReportDocument& document, const QString& file) { exportPdf(document, file); });
}

void BM_ReportToHtml(benchmark::State& state) {
    runEach(
        state, 0.2, QStringLiteral("report.html"),
        [](const ReportDocument& document, const QString& file) { exportHtml(document, file); });
}

// Argument: the report's place in the catalogue.
BENCHMARK(BM_ReportToPdf)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
// `DenseRange(0, 7)` registers one run per report for each format, eight apiece.
BENCHMARK(BM_ReportToHtml)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

} // namespace
