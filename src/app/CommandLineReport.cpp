/*
 * Writes one report from the command line, with no window. The arguments are parsed into a
 * Request, then the output, the schedule folder, its settings, and the layout are checked. The
 * schedule is opened, its employee list is filtered, and hours are counted for one workweek. The
 * report is then run and exported as PDF or HTML. Every refusal is thrown, either as a Refusal
 * carrying its own exit status or as a DataError. runCommandLine turns it into one line on `err`
 * and a status.
 */
#include "CommandLineReport.h"

#include "AppFolders.h"
#include "StoredSchedule.h"
#include "Workspace.h"
#include "board/PlanningWeek.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"
#include "reports/HtmlExport.h"
#include "reports/PdfExport.h"
#include "reports/ReportRunner.h"
#include "reports/feeders/ReportFeeders.h"
#include "schedule/Schedule.h"
#include "staff/HoursTotals.h"
#include "staff/PositionFilters.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace rtb {

namespace {

// Ends the run with an exit status and the one line that says why.
struct Refusal {
    // kWrongArguments for a bad command line, kReportFailed for files and data.
    int status;
    QString message;
};

// The catalog's names joined by ", ", quoted in refusals and in the help text.
QString reportNames() {
    QStringList names;
    for (const ReportInfo& info : reportCatalog())
        names << QString::fromLatin1(info.name);
    return names.join(QStringLiteral(", "));
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why `path` cannot be written, or empty. The file is replaced whole through a new file beside
// it, so its folder must take new files.
QString unwritableReason(const QString& path) {
    const QFileInfo info(path);
    // A folder given as the output is refused with EISDIR before any access check.
    if (info.isDir())
        return systemReason(EISDIR);
    // Only an existing file needs write permission itself; the errno set by access() becomes the
    // reason.
    if (info.exists() && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return systemReason(errno);
    // The folder needs write and search permission, because a new file is created beside the old
    // one.
    if (::access(QFile::encodeName(info.absolutePath()).constData(), W_OK | X_OK) != 0)
        return systemReason(errno);
    return {};
}

struct Request {
    const ReportInfo* report = nullptr;
    QString schedule;
    // Empty means the planning week of today.
    std::optional<QDate> week;
    QString output;
    // False means PDF. readRequest guarantees that exactly one of the two was given.
    bool html = false;
};

Request readRequest(const QCommandLineParser& parser) {
    // The checks run in this order, and the first failure throws with kWrongArguments: stray
    // argument, report, schedule, week, then output.
    const auto wrong = [](const QString& message) { return Refusal{kWrongArguments, message}; };
    if (!parser.positionalArguments().isEmpty())
        throw wrong(QStringLiteral("unexpected argument \"%1\"")
                        .arg(parser.positionalArguments().constFirst()));
    Request r;
    if (!parser.isSet(QStringLiteral("report")))
        throw wrong(
            QStringLiteral("--report <name> is missing; the reports are %1").arg(reportNames()));
    const QString name = parser.value(QStringLiteral("report"));
    r.report = findReport(name);
    if (!r.report)
        throw wrong(
            QStringLiteral("unknown report \"%1\"; the reports are %2").arg(name, reportNames()));
    if (!parser.isSet(QStringLiteral("schedule")))
        throw wrong(QStringLiteral("--schedule <name> is missing"));
    r.schedule = parser.value(QStringLiteral("schedule"));
    if (!AppFolders::isSafeScheduleName(r.schedule))
        throw wrong(QStringLiteral("\"%1\" cannot be a schedule name").arg(r.schedule));
    if (parser.isSet(QStringLiteral("week"))) {
        const QString text = parser.value(QStringLiteral("week"));
        const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        // Any text that does not parse as a valid date in this format is refused, including an
        // impossible day such as 2014-02-30.
        if (!day.isValid())
            throw wrong(QStringLiteral("--week \"%1\" is not a date written yyyy-mm-dd").arg(text));
        r.week = day;
    }
    const bool pdf = parser.isSet(QStringLiteral("pdf"));
    r.html = parser.isSet(QStringLiteral("html"));
    // Equal means both options were given or neither; `pdf` tells the two cases apart for the
    // message.
    if (pdf == r.html)
        throw wrong(pdf ? QStringLiteral("give either --pdf or --html, not both")
                        : QStringLiteral("--pdf <file> or --html <file> is missing"));
    r.output = parser.value(pdf ? QStringLiteral("pdf") : QStringLiteral("html"));
    return r;
}

// Everything that can be checked before the schedule is read.
void checkFiles(const Request& r, const QString& appFolder) {
    // The output is checked first, so an unwritable target is refused before the schedule is
    // looked at. Every refusal here uses kReportFailed.
    if (const QString why = unwritableReason(r.output); !why.isEmpty())
        throw Refusal{kReportFailed, QStringLiteral("cannot write \"%1\": %2").arg(r.output, why)};
    const QString folder = appFolder + r.schedule + u'/';
    if (!QFileInfo(folder).isDir())
        throw Refusal{kReportFailed,
                      QStringLiteral("there is no schedule \"%1\" (no folder \"%2\")")
                          .arg(r.schedule, folder)};
    const QString settings = folder + Workspace::settingsFileName();
    if (!QFileInfo(settings).isFile())
        throw Refusal{kReportFailed,
                      QStringLiteral("there is no schedule \"%1\" (no settings file \"%2\")")
                          .arg(r.schedule, settings)};
    // The layout is looked for in the application folder, under the name for this report's kind.
    const QString layout = appFolder + layoutFileName(r.report->kind);
    if (!QFileInfo(layout).isFile())
        throw Refusal{kReportFailed,
                      QStringLiteral("the report layout \"%1\" is missing").arg(layout)};
}

void writeReport(const Request& r, QTextStream& err) {
    const QString appFolder = AppFolders::appFolder();
    checkFiles(r, appFolder);

    Schedule schedule;
    openStoredSchedule(appFolder + r.schedule + u'/', r.schedule, schedule);
    // The list as the window shows it at start: the stored order (read with the settings) and
    // every current employee.
    DataSet& CDSEmp = schedule.employees();
    // An empty list of positions is passed to the filter. The same employee DataSet is then given
    // to calculateHours and, through the schedule, to the report.
    CDSEmp.setFilter(PositionFilters::filterExpression({}));
    CDSEmp.setFiltered(true);

    // With --week, this is the workweek that holds that day. Without it, the offset of 0 from
    // today gives the current planning week.
    const QDateTime weekStart =
        r.week
            ? workweekContaining(schedule.workweekStartDay(), schedule.workweekStartTime(), *r.week)
            : workweekStart(schedule.workweekStartDay(), schedule.workweekStartTime(), 0,
                            Clock::today());
    const double start = toOleDateTime(weekStart);
    // OLE dates count days, so a start of 41747.25 gives a window that ends at 41754.25.
    const CountingWindow period{start, start + 7};
    calculateHours(CDSEmp, schedule.hours(), schedule.tags(), period);

    DataSet CDSTemp(Schemas::temp());
    // A sort a report chooses orders the list in memory only; nothing is stored.
    ReportContext context{schedule, CDSTemp, weekStart, period,
                          [&schedule](int sort) { schedule.setSort(sort); }};
    // The callback gets the layout and the pipes. Each layout warning is written to `err` as its
    // own line, and the export format follows `r.html`.
    runReport(r.report->kind, context, [&](const QString& layout, const PipeRegistry& pipes) {
        const PreparedReport report = prepareReport(appFolder, layout, pipes);
        for (const QString& warning : report.warnings)
            err << QStringLiteral("rotabeam: warning: ") << warning << Qt::endl;
        if (r.html)
            exportHtml(report.document, r.output);
        else
            exportPdf(report.document, r.output);
    });
}

QString description() {
    return QStringLiteral(
               "Plans a small business's weekly staff shifts. Without options it opens its "
               "window.\n\n"
               "Writing a report without a window:\n"
               "  rotabeam --report <name> --schedule <schedule> [--week <yyyy-mm-dd>] "
               "--pdf <file> | --html <file>\n"
               "Reports: %1.\n"
               "The week is the workweek that holds --week, or else the planning week of "
               "today. The schedule is only read.\n"
               "Exit status: 0 written, 1 the schedule, a layout or the file failed, 2 wrong "
               "arguments.")
        .arg(reportNames());
}

} // namespace

bool wantsCommandLine(int argc, const char* const* argv) {
    // Scans argv[0]'s successors raw, before any parser exists. Only the report, help and version
    // flags select the command line, so "--schedule x" alone leaves the choice to the window.
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--report" || a.startsWith("--report=") || a == "--help" || a == "-h" ||
            a == "-?" || a == "--help-all" || a == "--version" || a == "-v")
            return true;
    }
    return false;
}

int runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(description());
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOptions({
        {QStringLiteral("report"), QStringLiteral("The report to write (see above)."),
         QStringLiteral("name")},
        {QStringLiteral("schedule"), QStringLiteral("The schedule to read."),
         QStringLiteral("schedule")},
        {QStringLiteral("week"),
         QStringLiteral("A day of the workweek to report (default: the planning week)."),
         QStringLiteral("yyyy-mm-dd")},
        {QStringLiteral("pdf"), QStringLiteral("Write the report as a PDF file."),
         QStringLiteral("file")},
        {QStringLiteral("html"), QStringLiteral("Write the report as an HTML file."),
         QStringLiteral("file")},
    });
    // Newlines become spaces, so a message read from a file still prints as one line.
    const auto fail = [&err](int status, const QString& message) {
        // One line, whatever the message holds.
        err << QStringLiteral("rotabeam: ") << QString(message).replace(u'\n', u' ') << Qt::endl;
        return status;
    };
    // Unknown options and missing option values end here, with Qt's own error text.
    if (!parser.parse(arguments))
        return fail(kWrongArguments, parser.errorText());
    // Both help options print the help and succeed, as --version does below.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        out << parser.helpText() << Qt::flush;
        return kReportWritten;
    }
    if (parser.isSet(version)) {
        out << QCoreApplication::applicationName() << QLatin1Char(' ')
            << QCoreApplication::applicationVersion() << Qt::endl;
        return kReportWritten;
    }
    try {
        // readRequest runs first, so argument errors carry status 2 before any file is touched. A
        // DataError raised while reading the schedule or exporting becomes status 1.
        writeReport(readRequest(parser), err);
        return kReportWritten;
    } catch (const Refusal& refusal) {
        return fail(refusal.status, refusal.message);
    } catch (const DataError& error) {
        return fail(kReportFailed, error.message());
    }
}

} // namespace rtb
