/*
 * Drives the report command line end to end through runCommandLine and wantsCommandLine. A Fixture
 * builds the schedule "Main Schedule" from the kPeople and kShifts tables via fill, copies the
 * test layouts into the application folder and gives a temporary output folder. Its run method
 * feeds arguments in and hands back the status, along with the text written to stdout and stderr.
 * init pins the clock to Wednesday 13 March 2024 and cleanup resets it, so the default planning
 * week is the same in every test. Tests that write or fail also snapshot the Documents folder
 * before and after, to show that the command line leaves it untouched.
 */
#include "FolderSnapshot.h"
#include "ScheduleFixture.h"
#include "app/CommandLineReport.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "schedule/Schedule.h"

#include <QTextStream>
#include <QtTest>

using namespace rtb;

namespace {

// One employee row as fill writes it. An invalid birthday leaves BirthDay unset. An invalid
// terminated date sets Terminated to false and leaves TermDate and TermNotes unset.
struct Person {
    const char* first;
    const char* last;
    const char* level;
    int id;
    bool hourly;
    double salary; // the hourly rate, or the year's salary
    QDate hired;
    QDate birthday;
    const char* phone;
    const char* address;
    QDate terminated;
    const char* termNotes;
};

// Ann works hourly, Bob for a salary, Cid has left. Bob was hired first.
const Person kPeople[] = {
    {"Ann", "Adams", "Cook", 1, true, 12.5, QDate(2015, 4, 1), QDate(1990, 5, 12), "555-0101",
     "1 Oak St", QDate(), ""},
    {"Bob", "Baker", "Server", 2, false, 52000, QDate(2010, 7, 15), QDate(1985, 11, 3), "555-0102",
     "2 Elm St", QDate(), ""},
    {"Cid", "Cole", "Cook", 3, true, 11, QDate(2012, 1, 9), QDate(), "555-0103", "3 Ash St",
     QDate(2023, 6, 30), "Moved away"},
};

// One worked shift. Its length in hours is derived from start and end rather than stored, and tags
// is written unchanged as the Tags text.
struct Shift {
    int empId;
    const char* first;
    const char* last;
    QDateTime start;
    QDateTime end;
    const char* tags;
};

// The workweek starts on Friday at midnight: the week of 15 March 2024 and the next one.
const Shift kShifts[] = {
    {1, "Ann", "Adams", QDateTime(QDate(2024, 3, 15), QTime(9, 0)),
     QDateTime(QDate(2024, 3, 15), QTime(17, 0)), "1"},
    {1, "Ann", "Adams", QDateTime(QDate(2024, 3, 16), QTime(9, 0)),
     QDateTime(QDate(2024, 3, 16), QTime(13, 0)), ""},
    {2, "Bob", "Baker", QDateTime(QDate(2024, 3, 17), QTime(10, 0)),
     QDateTime(QDate(2024, 3, 17), QTime(14, 30)), ""},
    {1, "Ann", "Adams", QDateTime(QDate(2024, 3, 22), QTime(7, 0)),
     QDateTime(QDate(2024, 3, 22), QTime(11, 0)), ""},
};

// Appends and posts one employee row per kPeople entry, one hours row per kShifts entry and one
// tag, each row as append, set values, post. City, State and Zip are the same for everyone, which
// is why the Mailing report expects "Springfield, IL 62701".
void fill(Schedule& s) {
    DataSet& emp = s.employees();
    for (const Person& p : kPeople) {
        emp.append();
        emp.setValue(u"FName", QString(p.first));
        emp.setValue(u"LName", QString(p.last));
        emp.setValue(u"Level", QString(p.level));
        emp.setValue(u"ID", p.id);
        emp.setValue(u"Hourly", p.hourly);
        emp.setValue(u"Salary", p.salary);
        emp.setValue(u"DateHired", toOleDate(p.hired));
        if (p.birthday.isValid())
            emp.setValue(u"BirthDay", toOleDate(p.birthday));
        emp.setValue(u"Phone", QString(p.phone));
        emp.setValue(u"Address", QString(p.address));
        emp.setValue(u"City", QString("Springfield"));
        emp.setValue(u"State", QString("IL"));
        emp.setValue(u"Zip", QString("62701"));
        // Terminated is derived from whether a termination date is given, so only Cid counts as
        // terminated. The termination report expects him alone, and most other reports expect him
        // to be absent.
        emp.setValue(u"Terminated", p.terminated.isValid());
        if (p.terminated.isValid()) {
            emp.setValue(u"TermDate", toOleDate(p.terminated));
            emp.setValue(u"TermNotes", QString(p.termNotes));
        }
        emp.post();
    }
    DataSet& hours = s.hours();
    int key = 0;
    for (const Shift& shift : kShifts) {
        hours.append();
        // Pre-increment gives the keys shift1 to shift4 in table order.
        hours.setValue(u"Key", QString("shift%1").arg(++key));
        hours.setValue(u"FName", QString(shift.first));
        hours.setValue(u"LName", QString(shift.last));
        hours.setValue(u"EmpID", shift.empId);
        hours.setValue(u"Date", toOleDateTime(shift.start));
        hours.setValue(u"DateEnd", toOleDateTime(shift.end));
        // Hours come from the span in seconds. For example, 10:00 to 14:30 is 16200 s, so Bob's
        // shift stores 4.5, the figure the hours report is expected to show.
        hours.setValue(u"Hours", shift.start.secsTo(shift.end) / 3600.0);
        hours.setValue(u"Tags", QString(shift.tags));
        hours.post();
    }
    // A single tag whose note, "Opens the kitchen", the Notes report is expected to print with
    // Ann's Friday shift, the only shift whose Tags are set.
    DataSet& tags = s.tags();
    tags.append();
    tags.setValue(u"Name", QString("Open"));
    tags.setValue(u"Description", QString("Opening"));
    tags.setValue(u"Image", 22);
    tags.setValue(u"Type", false);
    tags.setValue(u"Note", QString("Opens the kitchen"));
    tags.post();
}

// The schedule "Main Schedule" with the people and shifts above, our own layouts in the
// application folder, and a folder for the output.
class Fixture : public ScheduleFixture {
public:
    // Every *.fr3 under RTB_TEST_DATA/app/layouts is placed in the application folder under the
    // same name. app() must end in a separator, since names are appended to it directly.
    Fixture() {
        makeSchedule("Main Schedule", fill);
        const QDir layouts(qEnvironmentVariable("RTB_TEST_DATA") + "/app/layouts");
        for (const QString& name : layouts.entryList({"*.fr3"})) {
            // QFile::copy does not overwrite an existing file, so any layout already there is
            // removed first. A failed copy reports the layout's name.
            QFile::remove(app() + name);
            QVERIFY2(QFile::copy(layouts.filePath(name), app() + name), qPrintable(name));
        }
    }

    // Runs the command line; its status, and what it wrote to stderr in `err`.
    int run(const QStringList& arguments, QString* err = nullptr, QString* out = nullptr) {
        // Both streams write into strings, so nothing reaches the real console. The program name
        // is put first in the argument list, as on a real command line.
        QString outText;
        QString errText;
        QTextStream outStream(&outText);
        QTextStream errStream(&errText);
        const int status =
            runCommandLine(QStringList{"rotabeam"} + arguments, outStream, errStream);
        // QTextStream buffers its output, so both streams are flushed before the strings are read;
        // without this, text could be missing from err or out.
        outStream.flush();
        errStream.flush();
        if (err)
            *err = errText;
        if (out)
            *out = outText;
        return status;
    }

    // Gives the path of a file inside the temporary output folder; the file itself is not created.
    QString output(const QString& name) const { return outputs.filePath(name); }

    QTemporaryDir outputs;
};

// Returns an empty array when the file cannot be opened, so a missing output file fails the header
// checks instead of being read.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The HTML's text without its markup and with entities of the text decoded.
QString textOf(const QByteArray& html) {
    // Any run from < to the next > is removed, then only these four entities are decoded; any
    // other entity stays as written.
    QString text = QString::fromUtf8(html);
    text.remove(QRegularExpression("<[^>]*>"));
    return text.replace("&amp;", "&")
        .replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&quot;", "\"");
}

} // namespace

class TestCommandLineReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fixes today as Wednesday 13 March 2024, 8:00, so that reports run without --week cover the
    // week from Friday 15 March.
    void init() { Clock::setNow(QDateTime(QDate(2024, 3, 13), QTime(8, 0))); } // a Wednesday
    void cleanup() { Clock::reset(); }

    // Each report once as HTML (its text checked) and once as PDF, for the week that holds
    // Monday 18 March 2024 (from Friday the 15th); the Documents folder stays as it was.
    void writesEachReport_data() {
        // Each row names a report, the texts that must appear in the stripped HTML in the given
        // order, and the texts that must not appear at all.
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("inOrder"); // texts that appear, in this order
        QTest::addColumn<QStringList>("absent");
        // The week runs from Friday 15 to Thursday 21 March, so Ann's 7:00 AM shift on the 22nd is
        // left out, and Cid has no shifts.
        QTest::newRow("WeeklySchedule")
            << "WeeklySchedule"
            << QStringList{"Friday, 3/15",      "Thursday, 3/21",    "Ann Adams",
                           "9:00 AM - 5:00 PM", "9:00 AM - 1:00 PM", "Bob Baker",
                           "10:00 AM - 2:30 PM"}
            << QStringList{"Cid Cole", "7:00 AM"};
        // Only Ann's Friday shift carries a tag, so her Saturday shift and Bob's shift do not
        // show.
        QTest::newRow("Notes") << "Notes"
                               << QStringList{"Friday", "3/15/2024", "Ann Adams", "1",
                                              "Opens the kitchen"}
                               << QStringList{"Bob Baker", "Saturday"};
        // Ann works 8 hours on Friday and 4 on Saturday, 12.00 in all, and at 12.5 an hour she
        // earns 150.00. Bob works 4.50 hours and shows 1,000.00, which equals 52000 a year over 52
        // weeks. Together they make 1,150.00.
        QTest::newRow("HoursReport")
            << "HoursReport" << QStringList{"Ann Adams", "12.00",     "0.00",         "150.00",
                                            "150.00",    "Bob Baker", "4.50",         "0.00",
                                            "1,000.00",  "1,000.00",  "All: 1,150.00"}
            << QStringList{"Cid Cole"};
        QTest::newRow("EmployeeContactList")
            << "EmployeeContactList" << QStringList{"Ann Adams",   "555-0101",  "1 Oak St",
                                                    "Springfield", "Bob Baker", "555-0102"}
            << QStringList{"Cid Cole"};
        // Bob comes first because he was hired in 2010, before Ann in 2015.
        QTest::newRow("SeniorityReport")
            << "SeniorityReport" << QStringList{"Bob Baker", "7/15/2010", "Ann Adams", "4/1/2015"}
            << QStringList{"Cid Cole"};
        QTest::newRow("Mailing") << "Mailing"
                                 << QStringList{"Ann Adams", "1 Oak St", "Springfield, IL 62701",
                                                "Bob Baker", "2 Elm St"}
                                 << QStringList{"Cid Cole"};
        // Entries are grouped by month in calendar order, May before November. Cid has no birthday
        // and has left.
        QTest::newRow("Birthday") << "Birthday" << QStringList{"May",      "Ann Adams", "5/12",
                                                               "November", "Bob Baker", "11/3"}
                                  << QStringList{"Cid Cole"};
        QTest::newRow("TerminationReport")
            << "TerminationReport" << QStringList{"Cid Cole", "6/30/2023", "Moved away"}
            << QStringList{"Ann Adams", "Bob Baker"};
    }
    void writesEachReport() {
        QFETCH(QString, report);
        QFETCH(QStringList, inOrder);
        QFETCH(QStringList, absent);
        Fixture fx;
        const auto before = folderSnapshot(fx.docs.path());

        QString err;
        const QString html = fx.output(report + ".html");
        // The HTML run names the week by Monday 18 March, which lies in the week starting Friday
        // the 15th.
        QCOMPARE(fx.run({"--report", report, "--schedule", "Main Schedule", "--week", "2024-03-18",
                         "--html", html},
                        &err),
                 kReportWritten);
        QCOMPARE(err, QString());
        const QByteArray written = readAll(html);
        // Output is accepted with or without a doctype.
        QVERIFY(written.startsWith("<!DOCTYPE html>") || written.startsWith("<html"));
        const QString text = textOf(written);
        qsizetype at = 0;
        // Each search starts just after the previous match, so the texts must appear in this
        // order. A failure prints the whole text.
        for (const QString& expected : inOrder) {
            const qsizetype found = text.indexOf(expected, at);
            QVERIFY2(found >= 0, qPrintable(expected + " missing or out of order in: " + text));
            at = found + expected.size();
        }
        for (const QString& unexpected : absent)
            QVERIFY2(!text.contains(unexpected), qPrintable(unexpected));

        const QString pdf = fx.output(report + ".pdf");
        // The PDF run gives no --week and relies on the fixed clock. Only the PDF header is
        // checked, not the content.
        QCOMPARE(fx.run({"--report", report, "--schedule", "Main Schedule", "--pdf", pdf}, &err),
                 kReportWritten);
        QCOMPARE(err, QString());
        QVERIFY(readAll(pdf).startsWith("%PDF-"));

        // Writing both files must leave the Documents folder exactly as it was.
        QCOMPARE(folderSnapshot(fx.docs.path()), before);
    }

    // Without --week the report covers the planning week as start-up shows it: from today on,
    // the first day on the workweek's start day.
    void defaultWeekIsTheCurrentPlanningWeek_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("firstDay");
        QTest::addColumn<QString>("shift");
        // On Wednesday 13 March, the next Friday, the 15th, starts the week. On Friday 22 March at
        // 23:00, that same day starts it, so the 7:00 AM shift on the 22nd appears.
        QTest::newRow("Wednesday before")
            << QDateTime(QDate(2024, 3, 13), QTime(8, 0)) << "Friday, 3/15"
            << "9:00 AM - 5:00 PM";
        QTest::newRow("on the Friday")
            << QDateTime(QDate(2024, 3, 22), QTime(23, 0)) << "Friday, 3/22"
            << "7:00 AM - 11:00 AM";
    }
    void defaultWeekIsTheCurrentPlanningWeek() {
        QFETCH(QDateTime, now);
        QFETCH(QString, firstDay);
        QFETCH(QString, shift);
        Clock::setNow(now);
        Fixture fx;
        const QString html = fx.output("week.html");
        QCOMPARE(
            fx.run({"--report", "WeeklySchedule", "--schedule", "Main Schedule", "--html", html}),
            kReportWritten);
        const QString text = textOf(readAll(html));
        QVERIFY2(text.contains(firstDay), qPrintable(text));
        QVERIFY2(text.contains(shift), qPrintable(text));
    }

    void failuresSayWhyInOneLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        // The line as written, with APP for the application folder and OUT for the output
        // folder; a line ending in "..." is compared up to there.
        QTest::addColumn<QString>("message");
        // The list that both report-name errors end with, in the order they name the reports.
        const QString names = "WeeklySchedule, Notes, HoursReport, EmployeeContactList, "
                              "SeniorityReport, Mailing, Birthday, TerminationReport";
        const QStringList main{"--schedule", "Main Schedule"};
        const QStringList pdf{"--pdf", "OUT/r.pdf"};
        // Status 2 is expected for wrong arguments, and 1 for a schedule, file or layout that
        // cannot be used. The lower-case name counts as unknown, so report names are matched by
        // exact case.
        QTest::newRow("unknown report")
            << QStringList{"--report", "weeklyschedule"} + main + pdf << 2
            << "unknown report \"weeklyschedule\"; the reports are " + names;
        QTest::newRow("no report")
            << main + pdf << 2 << "--report <name> is missing; the reports are " + names;
        QTest::newRow("report without its name")
            << QStringList{"--report"} << 2 << "Missing value after '--report'.";
        QTest::newRow("unknown option") << QStringList{"--report", "Notes", "--colour"} + main + pdf
                                        << 2 << "Unknown option 'colour'.";
        QTest::newRow("stray argument") << QStringList{"--report", "Notes", "extra"} + main + pdf
                                        << 2 << "unexpected argument \"extra\"";
        QTest::newRow("unknown schedule")
            << QStringList{"--report", "Notes", "--schedule", "Uptown"} + pdf << 1
            << "there is no schedule \"Uptown\" (no folder \"APPUptown/\")";
        // The test creates the folder Empty without rtb.ini, so this case fails on the settings
        // file rather than on the folder.
        QTest::newRow("folder without settings")
            << QStringList{"--report", "Notes", "--schedule", "Empty"} + pdf << 1
            << "there is no schedule \"Empty\" (no settings file \"APPEmpty/rtb.ini\")";
        // A name that climbs out of the application folder is refused as an argument error, with
        // status 2.
        QTest::newRow("schedule name leaving the folder")
            << QStringList{"--report", "Notes", "--schedule", "../rtb"} + pdf << 2
            << "\"../rtb\" cannot be a schedule name";
        QTest::newRow("no schedule")
            << QStringList{"--report", "Notes"} + pdf << 2 << "--schedule <name> is missing";
        // 2024-02-30 has the right form but names no real day, so it is rejected the same way as a
        // date in another form.
        QTest::newRow("week that is no date")
            << QStringList{"--report", "Notes", "--week", "2024-02-30"} + main + pdf << 2
            << "--week \"2024-02-30\" is not a date written yyyy-mm-dd";
        QTest::newRow("week in another form")
            << QStringList{"--report", "Notes", "--week", "3/18/2024"} + main + pdf << 2
            << "--week \"3/18/2024\" is not a date written yyyy-mm-dd";
        QTest::newRow("no output") << QStringList{"--report", "Notes"} + main << 2
                                   << "--pdf <file> or --html <file> is missing";
        QTest::newRow("two outputs")
            << QStringList{"--report", "Notes", "--html", "OUT/r.html"} + main + pdf << 2
            << "give either --pdf or --html, not both";
        // The folder none is never made, so writing fails and the system's error text follows the
        // path.
        QTest::newRow("output in a missing folder")
            << QStringList{"--report", "Notes", "--pdf", "OUT/none/r.pdf"} + main << 1
            << "cannot write \"OUT/none/r.pdf\": No such file or directory";
        QTest::newRow("output is a folder")
            << QStringList{"--report", "Notes", "--html", "OUT"} + main << 1
            << "cannot write \"OUT\": Is a directory";
        // The test deletes Mailing.fr3 and overwrites Birthday.fr3, so these two rows hit a
        // missing layout and a malformed one.
        QTest::newRow("missing layout") << QStringList{"--report", "Mailing"} + main + pdf << 1
                                        << "the report layout \"APPMailing.fr3\" is missing";
        QTest::newRow("malformed layout")
            << QStringList{"--report", "Birthday"} + main + pdf << 1
            << "Error in report layout \"APPBirthday.fr3\", line 3: ...";
    }
    void failuresSayWhyInOneLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        Fixture fx;
        // Sets up the failing cases: a schedule folder without settings, a removed layout, and a
        // layout whose third line, <text left='0' top=/>, has an attribute without a value.
        QDir().mkpath(fx.app() + "Empty");
        QFile::remove(fx.app() + "Mailing.fr3");
        {
            // The inner scope closes the file, so its contents are on disk before the command line
            // reads it.
            QFile bad(fx.app() + "Birthday.fr3");
            QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
            bad.write("<report>\n<masterData height='5' pipe='frxDBDataset3'>\n"
                      "<text left='0' top=/>\n</masterData>\n</report>");
        }
        const auto before = folderSnapshot(fx.docs.path());
        const QString out = fx.outputs.path();
        // OUT is replaced in both the arguments and the message, and APP in the message only,
        // since no argument uses it.
        for (QString& a : arguments)
            a.replace("OUT", out);
        message.replace("APP", fx.app()).replace("OUT", out);

        QString err;
        QCOMPARE(fx.run(arguments, &err), status);
        // The error must be exactly one line ending in a newline. Chopping that newline leaves the
        // line to compare, prefixed by "rotabeam: ".
        QVERIFY2(err.endsWith('\n') && err.count('\n') == 1, qPrintable(err));
        const QString line = err.chopped(1);
        if (message.endsWith("..."))
            QVERIFY2(line.startsWith("rotabeam: " + message.chopped(3)), qPrintable(line));
        else
            QCOMPARE(line, "rotabeam: " + message);
        // A failed run must leave no output file behind and no change in Documents.
        QVERIFY(!QFile::exists(out + "/r.pdf"));
        QVERIFY(!QFile::exists(out + "/r.html"));
        QCOMPARE(folderSnapshot(fx.docs.path()), before);
    }

    void helpListsTheModeAndTheReports() {
        Fixture fx;
        QString out;
        QString err;
        // --help succeeds with the same status as a written report and prints to stdout, leaving
        // stderr empty.
        QCOMPARE(fx.run({"--help"}, &err, &out), kReportWritten);
        QCOMPARE(err, QString());
        for (const char* text :
             {"--report <name>", "--schedule <schedule>", "--week <yyyy-mm-dd>", "--pdf <file>",
              "--html <file>", "WeeklySchedule", "Notes", "HoursReport", "EmployeeContactList",
              "SeniorityReport", "Mailing", "Birthday", "TerminationReport"})
            QVERIFY2(out.contains(text), text);
    }

    // Only the arguments that ask for a report, help or the version keep the window away.
    void commandLineModeIsChosenByItsOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("commandLine");
        // Only --report, with or without =, --help, -h and --version select command-line mode; a
        // Qt option such as -style and a bare word do not.
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("a Qt option") << QStringList{"-style", "fusion"} << false;
        QTest::newRow("report") << QStringList{"--schedule", "x", "--report", "Notes"} << true;
        QTest::newRow("report=") << QStringList{"--report=Notes"} << true;
        QTest::newRow("help") << QStringList{"--help"} << true;
        QTest::newRow("-h") << QStringList{"-h"} << true;
        QTest::newRow("version") << QStringList{"--version"} << true;
        QTest::newRow("a report's name alone") << QStringList{"report"} << false;
    }
    void commandLineModeIsChosenByItsOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, commandLine);
        // argv holds pointers into bytes, so it is filled only after bytes is complete, and both
        // live until wantsCommandLine returns.
        std::vector<QByteArray> bytes{"rotabeam"};
        for (const QString& a : arguments)
            bytes.push_back(a.toLocal8Bit());
        std::vector<const char*> argv;
        for (const QByteArray& b : bytes)
            argv.push_back(b.constData());
        QCOMPARE(wantsCommandLine(int(argv.size()), argv.data()), commandLine);
    }
};

QTEST_MAIN(TestCommandLineReport)
#include "tst_commandlinereport.moc"
