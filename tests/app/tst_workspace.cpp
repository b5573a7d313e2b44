/*
 * Drives Workspace through start-up, saving, making new schedules, switching, reopening and the
 * recent list, all against real files in temporary folders. The Fixture points AppFolders at a
 * temporary Documents folder and at a temporary program folder holding one small file per report
 * layout. Its start() calls initApp, loadPositions and activated in that order, with a wizard
 * callback that counts its runs. The checks read the written settings as text and compare file
 * permissions. They also compare inode and modification time to prove that a save rewrote only
 * what changed. Several cases provoke DataError or SettingsNotSavedError and then check the
 * message and what was left on disk.
 */
#include "app/AppFolders.h"
#include "app/ScheduleNames.h"
#include "app/Workspace.h"
#include "data/CdsFile.h"
#include "data/DataError.h"
#include "data/Schemas.h"
#include "schedule/ScheduleHistory.h"

#include "support/ScheduleSnapshot.h"
#include "support/WithoutFileOverride.h"

#include <QtTest>
#include <sys/stat.h>

using namespace rtb;
using rtb::test::snapshot;

namespace {

// Returns an empty string when the file cannot be opened, so a missing file compares equal to an
// empty one.
QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Replaces any existing content with the UTF-8 encoding of the text.
void writeText(const QString& path, const QString& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// A file as the file system knows it: a rewrite through a temporary file gives a new inode,
// a write in place a new time of change.
QString fileId(const QString& path) {
    // A failed stat gives an empty id, so a file that has disappeared differs from every file that
    // exists. The id joins the inode number with the modification time down to nanoseconds, so
    // even a rewrite within the same second shows up.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return QStringLiteral("%1 %2.%3").arg(st.st_ino).arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec);
}

QMap<QString, QString> folderIds(const QString& folder) {
    QMap<QString, QString> ids;
    // The keys are bare file names, hidden files included and folders left out. The folder has to
    // end in a slash, because the names are appended to it.
    for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        ids.insert(f, fileId(folder + f));
    return ids;
}

unsigned modeOf(const QString& path) {
    // If stat fails, st stays zeroed and the result is 0. Only the nine permission bits are kept,
    // so the result compares directly with 0700 or 0600.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

// A Documents folder and a program folder with the eight layouts, both temporary.
class Fixture {
public:
    // Both overrides apply to the whole process, so the destructor has to clear them before the
    // next case builds its own fixture. Each report layout named by Workspace gets a small file in
    // the program folder, where start-up expects to find it.
    Fixture() {
        AppFolders::setDocumentsOverride(docs.path());
        AppFolders::setProgramFolderOverride(program.path());
        for (const QString& name : Workspace::reportLayoutNames())
            writeText(program.filePath(name), "<report name=\"" + name + "\"/>");
    }
    ~Fixture() {
        AppFolders::setDocumentsOverride(QString());
        AppFolders::setProgramFolderOverride(QString());
    }
    // The application folder under the Documents override. Like schedule(), it ends in a slash so
    // file names can be appended directly.
    QString app() const { return docs.path() + "/quillfen/rtb/"; }
    QString schedule(const QString& name = "Main Schedule") const { return app() + name + "/"; }

    // Starts a workspace; the wizard, if it runs, answers `answers` and is counted.
    std::unique_ptr<Workspace> start(FirstRunAnswers answers = {"Friday", QTime(0, 0),
                                                                "Main Schedule"}) {
        // The lambda captures this so that each wizard run adds to the fixture's counter and
        // returns the given answers. The default answers name Main Schedule, so a later start that
        // does run the wizard lands on that schedule.
        auto ws = std::make_unique<Workspace>();
        ws->initApp([this, answers] {
            ++wizardRuns;
            return answers;
        });
        ws->loadPositions();
        ws->activated();
        return ws;
    }

    // Makes a saved schedule and then puts `settings` in its settings file.
    void makeSchedule(const QString& settings) {
        // The first start runs the wizard and saves. The settings file is then replaced wholesale
        // with the given text, and the counter is reset so that a case counts only its own starts.
        auto ws = start();
        ws->saveSchedule();
        writeText(schedule() + "rtb.ini", settings);
        wizardRuns = 0;
    }

    QTemporaryDir docs;
    // Both temporary folders are removed after the destructor body has cleared the overrides,
    // because members are destroyed after the body runs.
    QTemporaryDir program;
    int wizardRuns = 0;
};

} // namespace

class TestWorkspace : public QObject {
    Q_OBJECT

private slots:
    void firstStartRunsWizardAndMakesTheTree() {
        Fixture fx;
        // A fresh fixture has no application settings, so the wizard has to run exactly once.
        auto ws = fx.start({"Friday", QTime(0, 0), "Main Schedule"});
        QCOMPARE(fx.wizardRuns, 1);
        QCOMPARE(ws->schedule().name(), QStringLiteral("Main Schedule"));
        QCOMPARE(ws->documentName(), QStringLiteral("Main Schedule"));
        QCOMPARE(ws->schedule().workweekStartDay(), QStringLiteral("Friday"));
        QCOMPARE(ws->schedule().workweekStartTime(), QTime(0, 0));
        QVERIFY(!ws->startFailed());
        QVERIFY(ws->schedule().tables().CDSPlan.active());

        // The application settings hold the schedule both in the recent list and as the last
        // opened one, and they exist before any save.
        const QString appIni = readText(fx.app() + "rtb.ini");
        QVERIFY(appIni.contains("Count=1"));
        QVERIFY(appIni.contains("Item0=Main Schedule"));
        QVERIFY(appIni.contains("[LastOpened]\nItem=Main Schedule"));
        for (const QString& name : Workspace::reportLayoutNames())
            QVERIFY2(QFile::exists(fx.app() + name), qPrintable(name));
        // The schedule folder is accessible to its owner only, and it has no settings file until
        // the first save.
        QCOMPARE(modeOf(fx.schedule()), 0700u);
        QVERIFY(!QFile::exists(fx.schedule() + "rtb.ini")); // only with the first save

        ws->saveSchedule();
        QVERIFY(!ws->hasUnsavedSchedule());
        const QStringList tables{"employee.cds", "schedule.cds",  "hours.cds",
                                 "template.cds", "tempitems.cds", "tags.cds"};
        // Each of the six tables exists after the first save, readable and writable by its owner
        // only.
        for (const QString& t : tables) {
            QVERIFY2(QFile::exists(fx.schedule() + t), qPrintable(t));
            QCOMPARE(modeOf(fx.schedule() + t), 0600u);
        }
        const QString settings = readText(fx.schedule() + "rtb.ini");
        // These values come from the wizard's answers and the built-in defaults. For example,
        // QTime(0, 0) is written as 12:00:00 AM and a planning offset of 0 as wwinc=0.
        for (const char* line :
             {"Style=0", "Days=7", "Show30=1", "Show15=0", "WeekStart=Friday",
              "TimeStart=12:00:00 AM", "Hours=8", "Minutes=0", "[Feild]\nwwinc=0", "OPENWIDTH=186"})
            QVERIFY2(settings.contains(QLatin1String(line)), line);
        // The side panels follow the schedule's own settings.
        QVERIFY(settings.indexOf("[AdvToolPanelTab1PANELS]") > settings.indexOf("[Feild]"));

        // A second start finds the schedule and skips the wizard, so the count stays at one and
        // the recent list is unchanged.
        auto again = fx.start();
        QCOMPARE(fx.wizardRuns, 1);
        QCOMPARE(again->documentName(), QStringLiteral("Main Schedule"));
        QCOMPARE(again->recentList(), QStringList{"Main Schedule"});
    }

    void missingDocumentsFolderIsMade() {
        Fixture fx;
        // Points the Documents folder at a path that does not exist yet; start has to create the
        // whole chain down to the schedule folder.
        AppFolders::setDocumentsOverride(fx.docs.path() + "/Documents");
        auto ws = fx.start();
        QVERIFY(QFileInfo(fx.docs.path() + "/Documents/quillfen/rtb/Main Schedule").isDir());
    }

    void documentsFolderThatCannotBeMadeGivesTheReason_data() {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a file where a folder should be") << "file"
                                                         << "Not a directory";
        QTest::newRow("a read-only folder above") << "read-only"
                                                  << "Permission denied";
    }
    void documentsFolderThatCannotBeMadeGivesTheReason() {
        QFETCH(QString, blocker);
        QFETCH(QString, reason);
        Fixture fx;
        const QString above = fx.docs.path() + "/home";
        const QString documents = above + "/Documents";
        // A plain file at the parent path makes creating the folder fail with ENOTDIR. A parent
        // without write permission makes it fail with EACCES. The reason column holds the system's
        // text for each error.
        if (blocker == "file") {
            writeText(above, "not a folder");
        } else {
            QDir().mkpath(above);
            QFile::setPermissions(above, QFile::ReadOwner | QFile::ExeOwner);
        }
        AppFolders::setDocumentsOverride(documents);
        QString message;
        {
            // A process allowed to write regardless of permission bits would create the folder
            // anyway, so the case is skipped when that right cannot be given up.
            WithoutFileOverride asUser;
            if (!asUser.active())
                QSKIP("cannot give up the right to write into read-only folders");
            try {
                fx.start();
            } catch (const DataError& e) {
                message = e.message();
            }
        }
        // Write permission is given back before the comparison, so the temporary folder can still
        // be removed if the comparison fails.
        QFile::setPermissions(above, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The message quotes the folder and then gives the system's reason.
        QCOMPARE(message, QStringLiteral("Cannot create folder \"%1\". %2").arg(documents, reason));
    }

    void wizardAnswersAreUsed() {
        Fixture fx;
        auto ws = fx.start({"Sunday", QTime(9, 30), "Downtown"});
        QCOMPARE(ws->schedule().name(), QStringLiteral("Downtown"));
        QCOMPARE(ws->schedule().workweekStartDay(), QStringLiteral("Sunday"));
        ws->saveSchedule();
        const QString settings = readText(fx.schedule("Downtown") + "rtb.ini");
        QVERIFY(settings.contains("WeekStart=Sunday"));
        // 9:30 is written in the same 12-hour form as the other times, with no leading zero on the
        // hour.
        QVERIFY(settings.contains("TimeStart=9:30:00 AM"));
    }

    void scheduleNamesStayInsideTheAppFolder_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("folder");
        // '..' and an empty name fall back to Main Schedule, and the slashes in a path become
        // hyphens, so none of these names leads outside the application folder.
        QTest::newRow("parent") << ".."
                                << "Main Schedule";
        QTest::newRow("path") << "../../etc"
                              << "..-..-etc";
        QTest::newRow("empty") << ""
                               << "Main Schedule";
    }
    void scheduleNamesStayInsideTheAppFolder() {
        QFETCH(QString, typed);
        QFETCH(QString, folder);
        Fixture fx;
        auto ws = fx.start({"Friday", QTime(0, 0), typed});
        QCOMPARE(ws->schedule().name(), folder);
        QCOMPARE(ws->scheduleFolder(), fx.schedule(folder));
        QVERIFY(QFileInfo(fx.schedule(folder)).isDir());
    }

    void settingsWithoutActionBarGiveDefaults() {
        Fixture fx;
        // The settings file exists but has no [ActionBar] section, so the wizard does not run and
        // every view value comes from its default.
        fx.makeSchedule("[Window]\nState=0\n");
        auto ws = fx.start();
        QCOMPARE(fx.wizardRuns, 0);
        QCOMPARE(ws->schedule().view().days, 7);
        QCOMPARE(ws->schedule().view().timeLine, 30);
        QCOMPARE(ws->schedule().view().topRow, 6);
        QCOMPARE(ws->schedule().view().shadingStarts, 8);
        QCOMPARE(ws->schedule().view().shadingEnds, 20);
        QCOMPARE(ws->schedule().workweekStartDay(), QStringLiteral("Friday"));
        QCOMPARE(ws->schedule().workweekStartTime(), QTime(0, 0));
        QCOMPARE(ws->schedule().defaultShiftHours(), 8);
        QCOMPARE(ws->schedule().defaultShiftMinutes(), 0);
        // With no Sort key, the employee table uses the name index.
        QCOMPARE(ws->schedule().tables().CDSEmp.indexName(), QStringLiteral("CDSEmpIndxName"));
    }

    void badStoredValuesFallBackAndStartGoesOn_data() {
        QTest::addColumn<QString>("line");
        // Each row puts one bad value before TopRow=9, and a line with no equals sign comes ahead
        // of any section.
        QTest::newRow("style 9") << "Style=9";
        QTest::newRow("sort -1") << "Sort=-1";
        QTest::newRow("time noon") << "TimeStart=noon";
        QTest::newRow("days 0") << "Days=0";
    }
    void badStoredValuesFallBackAndStartGoesOn() {
        QFETCH(QString, line);
        Fixture fx;
        fx.makeSchedule("garbage line without equals\n[ActionBar]\n" + line +
                        "\nTopRow=9\n"
                        "[Level]\nCount=1\nIndex0=Cook\n");
        auto ws = fx.start();
        QVERIFY(!ws->startFailed());
        QCOMPARE(ws->schedule().view().style, 0);
        QCOMPARE(ws->schedule().view().sort, 0);
        QCOMPARE(ws->schedule().workweekStartTime(), QTime(0, 0));
        // Days=0 is raised to 1 instead of being reset to 7. A bad style, sort or start time falls
        // back to 0, 0 or midnight.
        QCOMPARE(ws->schedule().view().days, line == "Days=0" ? 1 : 7);
        QCOMPARE(ws->schedule().view().topRow, 9); // the steps after the bad value ran
        QCOMPARE(ws->schedule().positions(), QStringList{"Cook"});
        ws->saveSchedule();
        // Saving keeps lines it does not understand, here the garbage line at the very top of the
        // file.
        QVERIFY(readText(fx.schedule() + "rtb.ini").startsWith("garbage line without equals\n"));
    }

    void levelWithoutCount() {
        Fixture fx;
        // Index1 with no Count gives no positions, and the template list shows a single Error
        // entry.
        fx.makeSchedule("[Level]\nIndex1=Cook\n");
        auto ws = fx.start();
        QCOMPARE(ws->positionTemplateEntries(), QStringList{"Error"});
        QVERIFY(ws->schedule().positions().isEmpty());
    }

    void shrinkingPositionListLeavesOldKeys() {
        Fixture fx;
        fx.makeSchedule("[Level]\nCount=5\nIndex0=A\nIndex1=B\nIndex2=C\nIndex3=D\nIndex4=E\n");
        auto ws = fx.start();
        QCOMPARE(ws->schedule().positions(), (QStringList{"A", "B", "C", "D", "E"}));
        // After the list shrinks to three, the save writes Count=3 but leaves Index3 and Index4 in
        // the file. Reading stops at Count, so those entries do not come back.
        ws->schedule().setPositions({"A", "B", "C"});
        ws->saveSchedule();
        const QString settings = readText(fx.schedule() + "rtb.ini");
        QVERIFY(settings.contains("Count=3"));
        QVERIFY(settings.contains("Index4=E"));
        auto back = fx.start();
        QCOMPARE(back->schedule().positions(), (QStringList{"A", "B", "C"}));
    }

    void tagsBuiltFirstFirstBesideTheSets() {
        Fixture fx;
        {
            auto ws = fx.start();
            // Sets and tags are appended in the order A, B, C, one of each per pass.
            for (const char* name : {"A", "B", "C"}) {
                ws->schedule().tables().CDSTemplate.append();
                ws->schedule().tables().CDSTemplate.setValue(u"Name", QString::fromLatin1(name));
                ws->schedule().tables().CDSTemplate.setValue(u"Description", QStringLiteral("set"));
                ws->schedule().tables().CDSTemplate.post();
                ws->schedule().tables().CDSTags.append();
                ws->schedule().tables().CDSTags.setValue(u"Name", QString::fromLatin1(name));
                ws->schedule().tables().CDSTags.setValue(u"Description", QStringLiteral("tag"));
                ws->schedule().tables().CDSTags.setValue(u"Image", 22);
                ws->schedule().tables().CDSTags.setValue(u"Type", false);
                ws->schedule().tables().CDSTags.post();
            }
            ws->saveSchedule();
        }
        Workspace ws;
        // An empty callback is enough because the schedule exists and the wizard is not called.
        // The tags are then read straight from the table, in stored order.
        ws.initApp({});
        // The Schedule Tags panel lists the tags in their stored order (TagListModel).
        QStringList tags;
        DataSet& stored = ws.schedule().tables().CDSTags;
        for (stored.first(); !stored.eof(); stored.next())
            tags << stored.asString(u"Name");
        QCOMPARE(tags, (QStringList{"A", "B", "C"}));
        // The Templates panel lists the sets from the last row (TemplateSetListModel).
        QCOMPARE(ws.schedule().tables().CDSTemplate.recordCount(), 3);
    }

    void closingRightAfterStartRewritesTheSame() {
        Fixture fx;
        {
            // Every value set here differs from its default, so a second save that dropped or
            // changed any of them would change the file.
            auto ws = fx.start({"Tuesday", QTime(14, 15), "Main Schedule"});
            ws->schedule().tables().CDSEmp.append();
            ws->schedule().tables().CDSEmp.setValue(u"FName", QStringLiteral("Ann"));
            ws->schedule().tables().CDSEmp.setValue(u"LName", QStringLiteral("Lee"));
            ws->schedule().tables().CDSEmp.setValue(u"Level", QStringLiteral("Cook"));
            ws->schedule().tables().CDSEmp.setValue(u"ID", 1);
            ws->schedule().tables().CDSEmp.post();
            Schedule& s = ws->schedule();
            s.setPositions({"Cook", "Server"});
            s.setDays(5);
            s.setTimeLine(60);
            s.setTopRow(7);
            s.setShadingStarts(9);
            s.setShadingEnds(17);
            ws->chooseStyle(2);
            ws->chooseSort(4);
            ws->setWindow({0, 10, 20, 1000, 800});
            s.setPlanningWeekOffset(-2);
            ws->saveSchedule();
        }
        // The settings text and the first employee row are recorded before a start and save with
        // no changes in between; both have to come back equal.
        const QString before = readText(fx.schedule() + "rtb.ini");
        DataSet empBefore(Schemas::employee());
        CdsFile::load(empBefore, fx.schedule() + "employee.cds");

        auto ws = fx.start();
        ws->saveSchedule();
        QCOMPARE(readText(fx.schedule() + "rtb.ini"), before);
        DataSet empAfter(Schemas::employee());
        CdsFile::load(empAfter, fx.schedule() + "employee.cds");
        QCOMPARE(empAfter.storedRow(0), empBefore.storedRow(0));
        // A time line of 60 is written as Show60=1, and sort 4 selects the seniority index. 14:15
        // is written as 2:15:00 PM and an offset of -2 as wwinc=-2.
        QVERIFY(before.contains("Show60=1"));
        QVERIFY(before.contains("Sort=4"));
        QCOMPARE(ws->schedule().tables().CDSEmp.indexName(), QStringLiteral("CDSEmpIndxSeniority"));
        QVERIFY(before.contains("TimeStart=2:15:00 PM"));
        QVERIFY(before.contains("wwinc=-2"));
    }

    // Closing a schedule that nobody changed leaves its folder alone; after one change only the
    // table that changed is written.
    void idleCloseWritesNothing() {
        Fixture fx;
        {
            auto ws = fx.start();
            DataSet& emp = ws->schedule().tables().CDSEmp;
            emp.append();
            emp.setValue(u"FName", QStringLiteral("Ann"));
            emp.setValue(u"LName", QStringLiteral("Lee"));
            emp.setValue(u"Level", QStringLiteral("Cook"));
            emp.setValue(u"ID", 1);
            emp.post();
            ws->schedule().setPositions({"Cook"});
            ws->saveSchedule();
        }
        // The first start after the wizard adds the keys that the wizard's save leaves out.
        fx.start()->saveSchedule();
        {
            auto ws = fx.start();
            // Recorded after the start, so anything start-up itself writes does not count. The
            // save then has to leave the inode and modification time of every file as they were.
            const auto before = folderIds(fx.schedule());
            QCOMPARE(before.size(), 7); // six tables and the settings file
            ws->saveSchedule();
            QCOMPARE(folderIds(fx.schedule()), before);
        }
        auto ws = fx.start();
        auto expected = folderIds(fx.schedule());
        DataSet& emp = ws->schedule().tables().CDSEmp;
        // Edits one field of the first employee row. Only employee.cds may get a new id, and every
        // other file has to keep its old one.
        emp.first();
        emp.edit();
        emp.setValue(u"FName", QStringLiteral("Anna"));
        emp.post();
        ws->saveSchedule();
        const auto after = folderIds(fx.schedule());
        QVERIFY(after.value("employee.cds") != expected.value("employee.cds"));
        expected.insert("employee.cds", after.value("employee.cds"));
        QCOMPARE(after, expected);
        DataSet back(Schemas::employee());
        CdsFile::load(back, fx.schedule() + "employee.cds");
        QCOMPARE(back.asString(u"FName"), QStringLiteral("Anna"));
    }

    void maximizedKeepsStoredBounds() {
        Fixture fx;
        fx.makeSchedule("[Window]\nState=0\nLeft=5\nTop=6\nWidth=700\nHeight=500\n");
        auto ws = fx.start();
        QCOMPARE(ws->window().width, 700);
        // Maximizing leaves width 700 as the stored bound. The maximized width of 1920 is not
        // written; only State=2 records the maximized state.
        WindowPlacement maximized = ws->window();
        maximized.state = WindowPlacement::Maximized;
        maximized.width = 1920;
        ws->setWindow(maximized);
        ws->saveSchedule();
        const QString settings = readText(fx.schedule() + "rtb.ini");
        QVERIFY(settings.contains("State=2"));
        QVERIFY(settings.contains("Width=700"));
        QCOMPARE(fx.start()->window().state, 2);
    }

    void corruptTableStopsStartAndIsNeverOverwritten() {
        Fixture fx;
        fx.makeSchedule("[ActionBar]\nDays=3\n");
        // Makes hours.cds unreadable as a table while the settings file stays valid.
        writeText(fx.schedule() + "hours.cds", "not a table");
        const QString settingsBefore = readText(fx.schedule() + "rtb.ini");
        Workspace ws;
        try {
            ws.initApp({});
            QFAIL("start went on past a corrupt table");
        } catch (const DataError& e) {
            QVERIFY(
                e.message().startsWith("Cannot open file \"" + fx.schedule() + "hours.cds\". "));
        }
        // Start is marked failed, yet the schedule keeps its name. CDSPlan is open, and CDSTags,
        // never opened, stays closed.
        QVERIFY(ws.startFailed());
        QVERIFY(ws.schedule().tables().CDSPlan.active());
        QVERIFY(!ws.schedule().tables().CDSTags.active());
        QCOMPARE(ws.documentName(), QStringLiteral("Main Schedule"));
        // Saving after a failed start must not overwrite the corrupt table or the settings, and
        // tags.cds, which was never loaded, is still on disk.
        ws.saveSchedule();
        QCOMPARE(readText(fx.schedule() + "hours.cds"), QStringLiteral("not a table"));
        QCOMPARE(readText(fx.schedule() + "rtb.ini"), settingsBefore);
        QVERIFY(QFile::exists(fx.schedule() + "tags.cds"));
    }

    void failedSettingsWriteKeepsTheScheduleOpen() {
        Fixture fx;
        auto ws = fx.start();
        // A folder at the settings path makes creating the settings file fail, while the tables
        // still save.
        QDir().mkpath(fx.schedule() + "rtb.ini"); // a folder where the file should go
        try {
            ws->saveSchedule();
            QFAIL("the settings file could not be written, yet saving reported success");
        } catch (const SettingsNotSavedError& e) {
            // The tables were written; the message says so, and what was not.
            QVERIFY2(e.message().startsWith("Cannot create file \"" + fx.schedule() + "rtb.ini\""),
                     qPrintable(e.message()));
            QVERIFY2(e.message().endsWith("The employees, shifts, hours, templates and tags were "
                                          "saved. The positions, the view and the window "
                                          "settings were not."),
                     qPrintable(e.message()));
        }
        // The tables stay open and the schedule still counts as unsaved, so once the folder is
        // removed, saving again succeeds and writes the settings.
        QVERIFY(ws->schedule().tables().CDSEmp.active());
        QVERIFY(ws->hasUnsavedSchedule());
        QDir().rmdir(fx.schedule() + "rtb.ini");
        ws->saveSchedule();
        QVERIFY(!ws->hasUnsavedSchedule());
        QVERIFY(readText(fx.schedule() + "rtb.ini").contains("[ActionBar]"));
    }

    void missingScheduleRunsWizardAndListsTheNewOne() {
        Fixture fx;
        fx.start()->saveSchedule();
        // With the last opened schedule gone, start runs the wizard a second time. It puts the new
        // schedule first in the recent list and keeps the old name after it.
        QDir(fx.schedule()).removeRecursively();
        auto ws = fx.start({"Monday", QTime(6, 0), "Second"});
        QCOMPARE(fx.wizardRuns, 2);
        QCOMPARE(ws->schedule().name(), QStringLiteral("Second"));
        QCOMPARE(ws->recentList(), (QStringList{"Second", "Main Schedule"}));
        ws->saveSchedule();
        auto next = fx.start();
        QCOMPARE(fx.wizardRuns, 2);
        // The next start opens Second, the last opened schedule, without the wizard.
        QCOMPARE(next->schedule().name(), QStringLiteral("Second"));
    }

    void unsafeLastOpenedRunsWizard() {
        Fixture fx;
        fx.start()->saveSchedule();
        QDir().mkpath(fx.app() + "../outside");
        writeText(fx.app() + "../outside/rtb.ini", "[Window]\n");
        // The last opened entry points above the application folder, at a folder that does have
        // settings. Start rejects it, runs the wizard and uses the wizard's default answer, Main
        // Schedule.
        writeText(fx.app() + "rtb.ini", "[Count]\nCount=1\n[RecentItems]\nItem0=../outside\n"
                                        "[LastOpened]\nItem=../outside\n");
        auto ws = fx.start();
        QCOMPARE(fx.wizardRuns, 2);
        QCOMPARE(ws->scheduleFolder(), fx.schedule());
    }

    void folderWithoutSettingsKeepsItsTables() {
        Fixture fx;
        {
            auto ws = fx.start();
            ws->schedule().tables().CDSPlan.append();
            ws->schedule().tables().CDSPlan.setValue(u"Key", QStringLiteral("{K}"));
            ws->schedule().tables().CDSPlan.post();
            ws->saveSchedule();
        }
        // With its settings file removed the folder is not a schedule, so the wizard runs. It
        // answers Main Schedule, and the existing CDSPlan row is loaded, not replaced.
        QFile::remove(fx.schedule() + "rtb.ini");
        auto ws = fx.start();
        QCOMPARE(fx.wizardRuns, 2);
        QCOMPARE(ws->schedule().tables().CDSPlan.recordCount(), 1);
    }

    void scheduleNameRules_data() {
        using P = ScheduleNameCheck::Problem;
        QTest::addColumn<QString>("name");
        QTest::addColumn<P>("problem");
        QTest::newRow("plain") << "Downtown" << P::None;
        // A name differing only in letter case from an existing schedule passes, and three dots is
        // an ordinary name; only . and .. are refused.
        QTest::newRow("letter case differs") << "main schedule" << P::None;
        QTest::newRow("empty") << "" << P::Empty;
        QTest::newRow("blanks") << "   " << P::Empty;
        QTest::newRow("dot") << "." << P::DotName;
        QTest::newRow("dot dot") << ".." << P::DotName;
        QTest::newRow("three dots") << "..." << P::None;
        QTest::newRow("slash") << "North/South" << P::BadCharacter;
        QTest::newRow("backslash") << "North\\South" << P::BadCharacter;
        QTest::newRow("tab") << "North\tSouth" << P::BadCharacter;
        QTest::newRow("nul") << QString(u"North" + QString(QChar(0)) + u"South") << P::BadCharacter;
        // The limit is 255 bytes of the encoded name.
        QTest::newRow("255 bytes") << QString(255, u'x') << P::None;
        QTest::newRow("256 bytes") << QString(256, u'x') << P::TooLong;
        // Counted in bytes of the encoded name: 128 characters of two bytes each.
        QTest::newRow("256 bytes of 128 letters") << QString(128, QChar(0xe9)) << P::TooLong;
        QTest::newRow("existing schedule") << "Main Schedule" << P::ScheduleExists;
        // Loose is a folder without settings and Notes.fr3 is a layout file in the application
        // folder. Both names are taken, although neither is a schedule.
        QTest::newRow("folder without settings") << "Loose" << P::NameTaken;
        QTest::newRow("file") << "Notes.fr3" << P::NameTaken;
    }
    void scheduleNameRules() {
        QFETCH(QString, name);
        QFETCH(ScheduleNameCheck::Problem, problem);
        Fixture fx;
        fx.start()->saveSchedule();
        QDir().mkpath(fx.app() + "Loose");
        const ScheduleNameCheck check = checkScheduleName(fx.app(), name);
        QCOMPARE(check.problem, problem);
        // A check has a message exactly when it is not ok.
        QCOMPARE(check.message.isEmpty(), check.ok());
    }

    // Steps of added, edited and deleted rows and of the position list, one of them undone
    // before the reopen; the reopened schedule holds the same rows under new ids.
    void reopeningKeepsTheUndoSteps() {
        Fixture fx;
        auto ws = fx.start();
        Schedule& schedule = ws->schedule();
        DataSet& tags = schedule.tables().CDSTags;
        QUndoStack& stack = schedule.history().stack();
        // Set outside any step, so it is not on the stack and is part of every recorded state.
        schedule.setPositions({"Cook", "Host"});
        const auto addTag = [&](const char* name) {
            // Changes made while the step object lives become one entry on the undo stack, as the
            // count of seven below shows.
            const auto step = schedule.step("New Tag");
            tags.append();
            tags.setValue(u"Name", QString::fromLatin1(name));
            tags.setValue(u"Description", QStringLiteral("tag"));
            tags.setValue(u"Image", 3);
            tags.setValue(u"Type", false);
            tags.post();
        };
        const auto inStep = [&](const std::function<void()>& change) {
            const auto step = schedule.step("Change");
            change();
        };
        // states[i] holds the schedule after i steps: B added, A added, A edited, B removed, a set
        // added, positions cut to Cook, C added.
        QList<QStringList> states{snapshot(schedule)};
        addTag("B");
        states << snapshot(schedule);
        addTag("A");
        states << snapshot(schedule);
        inStep([&] {
            QVERIFY(tags.locate(u"Name", "A"));
            tags.edit();
            tags.setValue(u"Description", QStringLiteral("edited"));
            tags.post();
        });
        states << snapshot(schedule);
        inStep([&] {
            QVERIFY(tags.locate(u"Name", "B"));
            tags.remove();
        });
        states << snapshot(schedule);
        inStep([&] {
            DataSet& sets = schedule.tables().CDSTemplate;
            sets.append();
            sets.setValue(u"Name", QStringLiteral("Set"));
            sets.setValue(u"Description", QStringLiteral("set"));
            sets.post();
        });
        states << snapshot(schedule);
        inStep([&] { schedule.setPositions({"Cook"}); });
        states << snapshot(schedule);
        addTag("C");
        states << snapshot(schedule);
        stack.undo(); // C is gone before the reopen; redo brings it back
        // Seven steps with the last one undone, so the index is 6.
        QCOMPARE(stack.count(), 7);

        // Reopening saves and then loads the tables again. The stack keeps all seven steps and its
        // index, and they still apply to the reloaded rows.
        ws->reopenSchedule({});
        QVERIFY(tags.active());
        QCOMPARE(snapshot(schedule), states.at(6));
        QCOMPARE(stack.count(), 7);
        QCOMPARE(stack.index(), 6);
        stack.redo();
        QCOMPARE(snapshot(schedule), states.at(7));
        // Undoing from state 7 down to 0 and then redoing back up checks every step against the
        // reloaded rows in both directions.
        for (int i = 6; i >= 0; --i) {
            stack.undo();
            QCOMPARE(snapshot(schedule), states.at(i));
        }
        for (int i = 1; i <= 7; ++i) {
            stack.redo();
            QCOMPARE(snapshot(schedule), states.at(i));
        }
        // Rows added after the reopen do not take the ids kept for rows of the steps.
        stack.setIndex(3); // B is back
        // A step pushed at index 3 drops the steps after it, as QUndoStack does, so undo and redo
        // here move only between state 3 and the state with D.
        addTag("D");
        const QStringList withD = snapshot(schedule);
        stack.undo();
        QCOMPARE(snapshot(schedule), states.at(3));
        stack.redo();
        QCOMPARE(snapshot(schedule), withD);
    }

    // A save that fails leaves the tables open as they were: the steps still apply.
    void reopeningThatCannotSaveKeepsTheUndoSteps() {
        Fixture fx;
        auto ws = fx.start();
        Schedule& schedule = ws->schedule();
        const QStringList before = snapshot(schedule);
        {
            const auto step = schedule.step("New Tag");
            DataSet& tags = schedule.tables().CDSTags;
            tags.append();
            tags.setValue(u"Name", QStringLiteral("A"));
            tags.setValue(u"Description", QStringLiteral("tag"));
            tags.setValue(u"Image", 3);
            tags.setValue(u"Type", false);
            tags.post();
        }
        QDir().mkpath(fx.schedule() + "rtb.ini"); // a folder where the file should go
        // The folder at the settings path makes the save inside reopenSchedule throw, so the
        // tables are not reloaded and the one step remains and still undoes the tag.
        QVERIFY_THROWS_EXCEPTION(SettingsNotSavedError, ws->reopenSchedule({}));
        QCOMPARE(schedule.history().stack().count(), 1);
        schedule.history().stack().undo();
        QCOMPARE(snapshot(schedule), before);
    }

    void switchingAndNewForgetTheUndoSteps() {
        Fixture fx;
        auto ws = fx.start();
        QUndoStack& stack = ws->schedule().history().stack();
        const auto addPosition = [&] {
            const auto step = ws->schedule().step("New Position");
            ws->schedule().addPosition("Cook");
        };
        addPosition();
        QCOMPARE(stack.count(), 1);
        // Switching to the schedule that is already open still clears the stack.
        ws->switchToSchedule("Main Schedule", {});
        QCOMPARE(stack.count(), 0);
        addPosition();
        // newSchedule also clears the step added just before it.
        ws->newSchedule("Other");
        QCOMPARE(stack.count(), 0);
    }

    void newScheduleGoesOnTopAndKeepsTheSettingsInUse() {
        Fixture fx;
        auto ws = fx.start();
        ws->schedule().setDays(5);
        ws->schedule().setPositions({"Cook"});
        ws->schedule().tables().CDSEmp.append();
        ws->schedule().tables().CDSEmp.setValue(u"FName", QStringLiteral("Ann"));
        ws->schedule().tables().CDSEmp.setValue(u"LName", QStringLiteral("Lee"));
        ws->schedule().tables().CDSEmp.setValue(u"Level", QStringLiteral("Cook"));
        ws->schedule().tables().CDSEmp.setValue(u"ID", 1);
        ws->schedule().tables().CDSEmp.post();
        // Each new schedule is made while another is open, and that one is saved first. The new
        // schedule starts with empty tables and positions but keeps the view settings in use, here
        // 5 days.
        ws->newSchedule("B");
        ws->newSchedule("C");
        QCOMPARE(ws->recentList(), (QStringList{"C", "B", "Main Schedule"}));
        // The first schedule was saved before the new one was made.
        QVERIFY(readText(fx.schedule() + "rtb.ini").contains("Index0=Cook"));
        QCOMPARE(ws->schedule().name(), QStringLiteral("C"));
        QCOMPARE(ws->documentName(), QStringLiteral("C"));
        QVERIFY(ws->schedule().tables().CDSEmp.isEmpty());
        QVERIFY(ws->schedule().positions().isEmpty());
        QCOMPARE(ws->schedule().view().days, 5);

        // A name lower in the list whose schedule has gone moves to the top; no duplicate.
        QVERIFY(QDir(fx.schedule("B")).removeRecursively());
        ws->newSchedule("B");
        QCOMPARE(ws->recentList(), (QStringList{"B", "C", "Main Schedule"}));
        const QString appIni = readText(fx.app() + "rtb.ini");
        for (const char* line :
             {"Item0=B", "Item1=C", "Item2=Main Schedule", "Count=3", "[LastOpened]\nItem=B"})
            QVERIFY2(appIni.contains(QLatin1String(line)), line);
        ws->saveSchedule();
        QVERIFY(readText(fx.schedule("B") + "rtb.ini").contains("Days=5"));
    }

    void newRefusesANameBeforeSavingAnything_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("existing") << "Main Schedule";
        QTest::newRow("empty") << "";
        QTest::newRow("too long") << QString(300, u'x');
    }
    void newRefusesANameBeforeSavingAnything() {
        QFETCH(QString, name);
        Fixture fx;
        // makeSchedule leaves hand-written settings that any save would rewrite, so finding them
        // unchanged shows that nothing was saved.
        fx.makeSchedule("[ActionBar]\nDays=3\n");
        auto ws = fx.start();
        const QString appBefore = readText(fx.app() + "rtb.ini");
        // Each name is refused: it belongs to an existing schedule, it is empty, or it is longer
        // than 255 bytes.
        QVERIFY_THROWS_EXCEPTION(DataError, ws->newSchedule(name));
        QVERIFY(ws->hasUnsavedSchedule()); // still open, nothing saved
        QCOMPARE(readText(fx.schedule() + "rtb.ini"), QStringLiteral("[ActionBar]\nDays=3\n"));
        QCOMPARE(readText(fx.app() + "rtb.ini"), appBefore);
        QCOMPARE(QDir(fx.app()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{"Main Schedule"});
    }

    void newTakesTheOpenScheduleAsExistingBeforeItsFirstSave() {
        Fixture fx;
        auto ws = fx.start();
        ws->newSchedule("Fresh");
        // Fresh has no settings file yet, so it counts as existing only because it is the open
        // schedule.
        QVERIFY(!QFile::exists(fx.schedule("Fresh") + "rtb.ini"));
        QCOMPARE(ws->checkNewScheduleName("Fresh").problem,
                 ScheduleNameCheck::Problem::ScheduleExists);
        QVERIFY_THROWS_EXCEPTION(DataError, ws->newSchedule("Fresh"));
        QCOMPARE(ws->schedule().name(), QStringLiteral("Fresh"));
        QVERIFY(ws->hasUnsavedSchedule());
    }

    void openingKeepsTheListAndWritesLastOpened() {
        Fixture fx;
        auto ws = fx.start({"Friday", QTime(0, 0), "A"});
        ws->newSchedule("B");
        QCOMPARE(ws->recentList(), (QStringList{"B", "A"}));
        // Switching back to A leaves the recent order as it was and records A as last opened.
        ws->switchToSchedule("A", {});
        QCOMPARE(ws->schedule().name(), QStringLiteral("A"));
        QCOMPARE(ws->recentList(), (QStringList{"B", "A"}));
        const QString appIni = readText(fx.app() + "rtb.ini");
        QVERIFY(appIni.contains("Item0=B\nItem1=A"));
        QVERIFY(appIni.contains("[LastOpened]\nItem=A"));
    }

    void switchLoadsPositionsSkippingEmptyEntries() {
        Fixture fx;
        auto ws = fx.start();
        ws->newSchedule("Other");
        ws->saveSchedule();
        // Written after Other was saved and while Main Schedule is closed, so the switch reads
        // this text. The empty Index1 is skipped.
        writeText(fx.schedule() + "rtb.ini",
                  "[Level]\nCount=3\nIndex0=Cook\nIndex1=\nIndex2=Host\n");
        ws->switchToSchedule("Main Schedule", {});
        QCOMPARE(ws->schedule().positions(), (QStringList{"Cook", "Host"}));
    }

    void staleRecentEntryIsTakenOffTheList() {
        Fixture fx;
        auto ws = fx.start({"Friday", QTime(0, 0), "A"});
        ws->newSchedule("B");
        ws->newSchedule("C");
        ws->saveSchedule();
        QVERIFY(QDir(fx.schedule("B")).removeRecursively());
        auto again = fx.start();
        QVERIFY(again->scheduleExists("A"));
        QVERIFY(!again->scheduleExists("B"));
        // removeFromRecentList rewrites the list without a gap, with only Item0 and Item1 and
        // Count=2, and the next start reads the same list.
        again->removeFromRecentList("B");
        QCOMPARE(again->recentList(), (QStringList{"C", "A"}));
        const QString appIni = readText(fx.app() + "rtb.ini");
        QVERIFY(appIni.contains("Item0=C\nItem1=A\n"));
        QVERIFY(!appIni.contains("Item2"));
        QVERIFY(appIni.contains("Count=2"));
        QCOMPARE(fx.start()->recentList(), (QStringList{"C", "A"}));
    }

    void openListAddsScheduleFoldersNotOnTheList() {
        Fixture fx;
        auto ws = fx.start({"Friday", QTime(0, 0), "Zulu"});
        ws->saveSchedule();
        for (const char* name : {"North", "East"}) {
            QDir().mkpath(fx.schedule(name));
            writeText(fx.schedule(name) + "rtb.ini", "[Window]\n");
        }
        QDir().mkpath(fx.schedule("Loose")); // no settings file: not a schedule
        auto again = fx.start();
        // Schedules on the recent list come first, in their recent order, then the folders with a
        // settings file that are not on the list; Loose is left out.
        QCOMPARE(again->openableSchedules(), (QStringList{"Zulu", "East", "North"}));
    }

    void wizardNamingAnExistingScheduleOpensItUnchanged() {
        Fixture fx;
        fx.makeSchedule("[ActionBar]\nDays=3\nWeekStart=Tuesday\n");
        // The recent list names only Gone, which has no folder, so the wizard runs; its answer
        // names the existing Main Schedule.
        writeText(fx.app() + "rtb.ini", "[Count]\nCount=1\n[RecentItems]\nItem0=Gone\n"
                                        "[LastOpened]\nItem=Gone\n");
        auto ws = fx.start({"Monday", QTime(6, 0), "Main Schedule"});
        QCOMPARE(fx.wizardRuns, 1);
        // The schedule keeps its own Days=3 and Tuesday; the wizard's Monday and 6:00 are not
        // applied.
        QCOMPARE(ws->schedule().view().days, 3);
        QCOMPARE(ws->schedule().workweekStartDay(), QStringLiteral("Tuesday"));
        ws->saveSchedule();
        QVERIFY(readText(fx.schedule() + "rtb.ini").contains("WeekStart=Tuesday"));
        QVERIFY(readText(fx.app() + "rtb.ini").contains("[LastOpened]\nItem=Main Schedule"));
    }

    void overLongWizardNameFailsBeforeAnythingIsWritten() {
        Fixture fx;
        Workspace ws;
        // The 300-character name is refused inside initApp, before the application settings are
        // written.
        QVERIFY_THROWS_EXCEPTION(DataError, ws.initApp([] {
            return FirstRunAnswers{"Friday", QTime(0, 0), QString(300, u'x')};
        }));
        QVERIFY(!QFile::exists(fx.app() + "rtb.ini"));
        QVERIFY(!ws.hasUnsavedSchedule());
    }

    void missingLayoutFailsCreateSchedule() {
        Fixture fx;
        // Removing one layout from the program folder makes creating the schedule fail, with an
        // error that names the missing file.
        QFile::remove(fx.program.filePath("Birthday.fr3"));
        Workspace ws;
        try {
            ws.initApp([] { return FirstRunAnswers{"Friday", QTime(0, 0), "Main Schedule"}; });
            QFAIL("a missing layout went unnoticed");
        } catch (const DataError& e) {
            QVERIFY2(e.message().contains("Birthday.fr3"), qPrintable(e.message()));
        }
        // Notes.fr3 had already been copied, but no schedule folder was made and nothing is left
        // unsaved.
        QVERIFY(QFile::exists(fx.app() + "Notes.fr3"));
        QVERIFY(!QFile::exists(fx.schedule()));
        QVERIFY(!ws.hasUnsavedSchedule());
    }
};

QTEST_GUILESS_MAIN(TestWorkspace)
#include "tst_workspace.moc"
