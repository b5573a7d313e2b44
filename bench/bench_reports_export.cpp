// What a user waits for between clicking a report and seeing it written: a 500-row report
// prepared and exported to PDF and to HTML.
#include "reports/HtmlExport.h"
#include "reports/LayoutReader.h"
#include "reports/MemoryCursor.h"
#include "reports/PdfExport.h"
#include "reports/ReportEngine.h"

#include <QDate>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace rtb;

namespace {

// Five hundred rows fill many grid pages and every day of the notes report.
constexpr int kRows = 500;

// A week grid: one row per employee, seven framed day cells, heading on every page.
const char* kGridLayout = R"(<report title="Weekly Schedule">
  <page size="Letter" orientation="landscape" left="10" top="10" right="10" bottom="10"/>
  <pageHeader height="16">
    <text left="0" top="0" width="259.4" height="9" font="Arial" size="16px" bold="true" align="center">Weekly Schedule</text>
    <text left="0" top="10" width="43" height="6" font="Arial" size="12px" bold="true" frame="all" fill="#E0E0E0">Employee</text>
    <text left="43" top="10" width="30.9" height="6" font="Arial" size="12px" bold="true" frame="all" fill="#E0E0E0" align="center">Monday</text>
    <text left="73.9" top="10" width="30.9" height="6" font="Arial" size="12px" bold="true" frame="all" fill="#E0E0E0" align="center">Tuesday</text>
    <text left="104.8" top="10" width="30.9" height="6" font="Arial" size="12px" bold="true" frame="all" fill="#E0E0E0" align="center">Wednesday</text>
    <text left="135.7" top="10" width="30.9" height="6" font="Arial" size="12px" bold="true" frame="all" fill="#E0E0E0" align="center">Thursday</text>
    <text left="166.6" top="10" width="30.9" height="6" font="Arial" size="12px" bold="true" frame="all" fill="#E0E0E0" align="center">Friday</text>
    <text left="197.5" top="10" width="30.9" height="6" font="Arial" size="12px" bold="true" frame="all" fill="#E0E0E0" align="center">Saturday</text>
    <text left="228.4" top="10" width="31" height="6" font="Arial" size="12px" bold="true" frame="all" fill="#E0E0E0" align="center">Sunday</text>
  </pageHeader>
  <masterData height="6" pipe="frxDBDataset3">
    <text left="0" top="0" width="43" height="6" font="Arial" size="12px" frame="all">[frxDBDataset3."Name"]</text>
    <text left="43" top="0" width="30.9" height="6" font="Arial" size="11px" frame="all" align="center">[frxDBDataset3."First"]</text>
    <text left="73.9" top="0" width="30.9" height="6" font="Arial" size="11px" frame="all" align="center">[frxDBDataset3."Second"]</text>
    <text left="104.8" top="0" width="30.9" height="6" font="Arial" size="11px" frame="all" align="center">[frxDBDataset3."Third"]</text>
    <text left="135.7" top="0" width="30.9" height="6" font="Arial" size="11px" frame="all" align="center">[frxDBDataset3."Fourth"]</text>
    <text left="166.6" top="0" width="30.9" height="6" font="Arial" size="11px" frame="all" align="center">[frxDBDataset3."Fifth"]</text>
    <text left="197.5" top="0" width="30.9" height="6" font="Arial" size="11px" frame="all" align="center">[frxDBDataset3."Sixth"]</text>
    <text left="228.4" top="0" width="31" height="6" font="Arial" size="11px" frame="all" align="center">[frxDBDataset3."Seventh"]</text>
  </masterData>
  <pageFooter height="8">
    <text left="0" top="2" width="100" height="6" font="Tahoma" size="8pt">[Date] [Time]</text>
    <text left="159.4" top="2" width="100" height="6" font="Tahoma" size="8pt" align="right">Page [Page#] of [TotalPages#]</text>
  </pageFooter>
</report>)";

// Notes by day: a new page per day, wrapped notes that grow.
const char* kNotesLayout = R"(<report title="Weekly Notes">
  <page size="Letter" left="10" top="10" right="10" bottom="10"/>
  <groupHeader height="13" condition='frxDBDataset3."Date"' newPage="true" resetPageNumbers="true" keepTogether="true">
    <rect left="0" top="0" width="195.9" height="10" fill="#D9D9D9" color="#A0A0A0"/>
    <text left="2" top="0" width="50" height="10" size="13px" valign="center" format="date:M/d/yyyy">[frxDBDataset3."Date"]</text>
    <text left="0" top="0" width="195.9" height="10" size="16px" bold="true" align="center" valign="center">Notes for [frxDBDataset3."Day"]</text>
  </groupHeader>
  <masterData height="15" pipe="frxDBDataset3">
    <text left="0" top="1" width="70" height="6" size="13px" bold="true">[frxDBDataset3."Name"]</text>
    <text left="0" top="7" width="70" height="6" size="13px">ID - [frxDBDataset3."ID"]</text>
    <text left="75" top="1" width="120.9" height="6" size="13px" wordWrap="true" grow="true">[frxDBDataset3."Notes"]</text>
    <line x1="0" y1="14" x2="195.9" y2="14" width="0.2" color="#808080"/>
  </masterData>
  <pageFooter height="8">
    <text left="125.9" top="2" width="70" height="6" size="13px" align="right">Page [Page#]</text>
  </pageFooter>
</report>)";

// One in-memory table serves both layouts. The grid reads Name and the seven day columns, and the
// notes read Name, ID, Day, Date and Notes; the rest of each row goes unused by the other layout.
std::shared_ptr<MemoryCursor> workTable() {
    auto table = std::make_shared<MemoryCursor>(QList<MemoryCursor::Column>{
        {"Name", FieldKind::Text},
        {"First", FieldKind::Text},
        {"Second", FieldKind::Text},
        {"Third", FieldKind::Text},
        {"Fourth", FieldKind::Text},
        {"Fifth", FieldKind::Text},
        {"Sixth", FieldKind::Text},
        {"Seventh", FieldKind::Text},
        {"ID", FieldKind::Integer},
        {"Day", FieldKind::Text},
        {"Date", FieldKind::Date},
        {"Notes", FieldKind::Text},
    });
    // Every filled day cell holds the same shift text.
    const QString shift = QStringLiteral("8:00 AM - 4:30 PM");
    const QString note =
        QStringLiteral("Opens the shop, counts the till and takes the morning delivery; "
                       "leaves early for the dentist, so the afternoon is covered by a "
                       "colleague from the second shift.");
    const QDate monday(2025, 4, 14);
    for (int row = 0; row < kRows; ++row) {
        // Integer division spreads the 500 rows over the seven days in date order. Row 71 gives
        // 497 / 500 = 0 (Monday), row 72 gives 504 / 500 = 1 (Tuesday), and row 499 gives 3493 /
        // 500 = 6 (Sunday). Each date then opens a new page in the notes layout.
        const QDate date = monday.addDays(row * 7 / kRows);
        // Third is empty when `row % 3 == 0`, Sixth is empty on even rows, and Seventh is always
        // empty, so the grid mixes filled and blank cells. An English locale keeps the Day text
        // the same on any system, and the Date is stored as days since 1899-12-30.
        table->appendRow({QStringLiteral("Employee %1 Lastname").arg(row + 1), shift, shift,
                          row % 3 ? shift : QString(), shift, shift, row % 2 ? shift : QString(),
                          QString(), row + 1, QLocale(QLocale::English).dayName(date.dayOfWeek()),
                          double(QDate(1899, 12, 30).daysTo(date)),
                          row % 4 == 0 ? note : QStringLiteral("Short note %1").arg(row)});
    }
    return table;
}

// The layout is parsed again on every call, so parsing counts in every timed iteration. The
// options take a fresh current date and time on each call.
ReportDocument prepare(const char* layoutText, const PipeRegistry& pipes) {
    const ReportLayout layout = parseLayout(QByteArray(layoutText), QStringLiteral("bench.fr3"));
    return ReportEngine(layout, pipes,
                        ReportOptions{QStringLiteral("/app/"), QDateTime::currentDateTime()})
        .run();
}

// Argument 0 selects the grid, and any other value selects the notes.
const char* layoutFor(const benchmark::State& state) {
    return state.range(0) == 0 ? kGridLayout : kNotesLayout;
}

void BM_Prepare(benchmark::State& state) {
    // The pipe name must equal the `pipe` attribute and the field prefix used in both layouts.
    PipeRegistry pipes;
    pipes.bind(QStringLiteral("frxDBDataset3"), workTable());
    size_t pages = 0;
    for (auto _ : state) {
        const ReportDocument document = prepare(layoutFor(state), pipes);
        pages = document.pages.size();
        // Passing the page count to `DoNotOptimize` keeps the prepared document from being treated
        // as unused.
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
}

void BM_PrepareAndExportPdf(benchmark::State& state) {
    PipeRegistry pipes;
    pipes.bind(QStringLiteral("frxDBDataset3"), workTable());
    QTemporaryDir dir;
    // Every iteration overwrites the same file, so the `bytes` counter reports the last one
    // written.
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state) {
        const ReportDocument document = prepare(layoutFor(state), pipes);
        exportPdf(document, file);
    }
    // The size is read while `dir` still exists, before it goes out of scope at the end of the
    // function.
    state.counters["bytes"] = double(QFileInfo(file).size());
}

void BM_PrepareAndExportHtml(benchmark::State& state) {
    PipeRegistry pipes;
    pipes.bind(QStringLiteral("frxDBDataset3"), workTable());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.html"));
    for (auto _ : state) {
        const ReportDocument document = prepare(layoutFor(state), pipes);
        exportHtml(document, file);
    }
    state.counters["bytes"] = double(QFileInfo(file).size());
}

// Argument 0: the week grid; 1: the notes.
BENCHMARK(BM_Prepare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// Both export benchmarks time preparation and writing together. Subtracting `BM_Prepare` for the
// same argument leaves the export alone.
BENCHMARK(BM_PrepareAndExportPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareAndExportHtml)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
