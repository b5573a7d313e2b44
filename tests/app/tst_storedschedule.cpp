/*
 * Checks openStoredSchedule, which loads a schedule folder into a Schedule the caller owns.
 * ScheduleFixture builds named schedule folders from a callback that fills the tables and from a
 * list of settings keys. folderSnapshot records the Documents tree before and after each read, so
 * an equal result shows that no file was made, changed or removed. One case compares every value
 * read against what a Workspace start-up reads from the same files. The other removes the settings
 * file and expects a DataError that names it, with no tables left open.
 */
#include "FolderSnapshot.h"
#include "ScheduleFixture.h"
#include "app/StoredSchedule.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/Schemas.h"
#include "schedule/Schedule.h"

#include <QSignalSpy>
#include <QtTest>

using namespace rtb;

namespace {

// Appends one posted employee row to the schedule's employee table. The caller picks the name and
// ID, while Level is always Cook and Terminated is always false.
void addEmployee(Schedule& s, const QString& first, const QString& last, int id) {
    DataSet& emp = s.employees();
    emp.append();
    emp.setValue(u"FName", first);
    emp.setValue(u"LName", last);
    emp.setValue(u"Level", QStringLiteral("Cook"));
    emp.setValue(u"ID", id);
    emp.setValue(u"Terminated", false);
    emp.post();
}

} // namespace

class TestStoredSchedule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Read for reading only, a schedule holds what start-up would have read, and its folder
    // and the application folder stay exactly as they were.
    void readsWhatStartUpReadsAndWritesNothing() {
        ScheduleFixture fx;
        // Level/Index1 is empty, so the position list read back holds two names, Cook and Server,
        // not three. Sort 4 selects the seniority index checked below, and Feild/wwinc 2 becomes a
        // planning week offset of 2.
        fx.makeSchedule(QStringLiteral("Downtown"),
                        [](Schedule& s) {
                            addEmployee(s, QStringLiteral("Ann"), QStringLiteral("Lee"), 1);
                            addEmployee(s, QStringLiteral("Bob"), QStringLiteral("Ray"), 2);
                        },
                        {{QStringLiteral("ActionBar/Sort"), QStringLiteral("4")},
                         {QStringLiteral("ActionBar/Style"), QStringLiteral("2")},
                         {QStringLiteral("ActionBar/Days"), QStringLiteral("5")},
                         {QStringLiteral("ActionBar/WeekStart"), QStringLiteral("Monday")},
                         {QStringLiteral("ActionBar/TimeStart"), QStringLiteral("6:30:00 AM")},
                         {QStringLiteral("ActionBar/Hours"), QStringLiteral("6")},
                         {QStringLiteral("Feild/wwinc"), QStringLiteral("2")},
                         {QStringLiteral("Level/Count"), QStringLiteral("3")},
                         {QStringLiteral("Level/Index0"), QStringLiteral("Cook")},
                         {QStringLiteral("Level/Index1"), QString()},
                         {QStringLiteral("Level/Index2"), QStringLiteral("Server")}});
        // Taken before the read, so any file created, rewritten or removed while opening shows up
        // as a difference.
        const auto before = folderSnapshot(fx.docs.path());

        Schedule read;
        // The spy has to be attached before the call, because the count is checked right after it
        // returns; a count of one means the signal fired once for this open.
        QSignalSpy opened(&read, &Schedule::opened);
        openStoredSchedule(fx.schedule(QStringLiteral("Downtown")), QStringLiteral("Downtown"),
                           read);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(folderSnapshot(fx.docs.path()), before);

        QCOMPARE(read.name(), QStringLiteral("Downtown"));
        QCOMPARE(read.view().sort, 4);
        QCOMPARE(read.employees().indexName(), QString::fromLatin1(Schemas::kIndxSeniority));
        QCOMPARE(read.employees().recordCount(), 2);
        QCOMPARE(read.positions(), (QStringList{QStringLiteral("Cook"), QStringLiteral("Server")}));

        // The same values as the window's start-up reads from the same files.
        Workspace ws;
        // With no wizard callback, start-up opens the existing Downtown schedule, as the name
        // check after it shows.
        ws.initApp(nullptr);
        ws.loadPositions();
        QCOMPARE(ws.schedule().name(), QStringLiteral("Downtown"));
        QCOMPARE(read.view(), ws.schedule().view());
        QCOMPARE(read.workweekStartDay(), ws.schedule().workweekStartDay());
        // The 12-hour text 6:30:00 AM from the settings becomes QTime(6, 30). Checking the literal
        // as well keeps the two readers from agreeing on a wrong value.
        QCOMPARE(read.workweekStartTime(), QTime(6, 30));
        QCOMPARE(read.workweekStartTime(), ws.schedule().workweekStartTime());
        QCOMPARE(read.planningWeekOffset(), 2);
        QCOMPARE(read.planningWeekOffset(), ws.schedule().planningWeekOffset());
        QCOMPARE(read.defaultShiftHours(), ws.schedule().defaultShiftHours());
        QCOMPARE(read.positions(), ws.schedule().positions());
        ws.closeAppSettings();
    }

    void folderWithoutSettingsIsNoSchedule() {
        ScheduleFixture fx;
        fx.makeSchedule(QStringLiteral("Main Schedule"), nullptr);
        const QString folder = fx.schedule(QStringLiteral("Main Schedule"));
        // Only rtb.ini is deleted, so the tables stay and the folder lacks nothing but its
        // settings file.
        QVERIFY(QFile::remove(folder + QStringLiteral("rtb.ini")));
        const auto before = folderSnapshot(fx.docs.path());
        Schedule read;
        try {
            openStoredSchedule(folder, QStringLiteral("Main Schedule"), read);
            QFAIL("a folder without settings was opened");
        } catch (const DataError& e) {
            // The message has to name the full path of the missing settings file.
            QVERIFY2(e.message().contains(folder + QStringLiteral("rtb.ini")),
                     qPrintable(e.message()));
        }
        // A failed open leaves none of the Schedule's tables open, and the folder snapshot shows
        // that the failure wrote nothing either.
        QVERIFY(!read.tables().anyOpen());
        QCOMPARE(folderSnapshot(fx.docs.path()), before);
    }
};

QTEST_MAIN(TestStoredSchedule)
#include "tst_storedschedule.moc"
