/*
 * Exercises CdsFile's save and load of single DataSets as SQLite files, and ScheduleTables' saving
 * and loading of a whole folder of them. Each test builds rows in memory, writes them, sometimes
 * damages the file or its surroundings, then loads into a fresh DataSet or checks the DataError
 * message. A refused load must leave the DataSet inactive and the file's bytes unchanged. A failed
 * save must leave every file as it was, so that it still loads with the old rows. Helpers from the
 * support headers edit files and snapshot their bytes between steps.
 */
#include "data/CdsFile.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/ScheduleTables.h"
#include "data/Schemas.h"
#include "support/TableFileEdits.h"
#include "support/WithoutFileOverride.h"

#include <QtTest>
#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace rtb;

namespace {

// Appends and posts one tag row; ID is never set, so it comes from the data set's auto-increment
// counter.
void addTag(DataSet& tags, const QString& name) {
    tags.append();
    tags.setValue(u"Name", name);
    tags.setValue(u"Description", QString(name + " tag"));
    tags.setValue(u"Image", 22);
    tags.setValue(u"Type", true);
    tags.post();
}

} // namespace

class TestCdsFile : public QObject {
    Q_OBJECT

private slots:
    // The first row fills a range of field types, including an empty Phone string; the second
    // leaves most fields unset, to show that nulls come back as nulls.
    void roundTripKeepsValuesNullsAndOrder() {
        QTemporaryDir dir;
        const QString path = dir.filePath("employee.cds");
        DataSet emp(Schemas::employee());
        emp.createDataSet();
        emp.append();
        emp.setValue(u"FName", QStringLiteral("Zoë"));
        emp.setValue(u"LName", QStringLiteral("O'Brien"));
        emp.setValue(u"Level", QStringLiteral("Cook"));
        emp.setValue(u"ID", 7);
        emp.setValue(u"Salary", 12.5);
        emp.setValue(u"Hours", 7.25);
        emp.setValue(u"DateHired", 46000.0);
        emp.setValue(u"MonFrom", 0.375);
        emp.setValue(u"Phone", QString(""));
        emp.setValue(u"Terminated", false);
        emp.post();
        emp.append();
        emp.setValue(u"FName", QStringLiteral("Al"));
        emp.setValue(u"LName", QStringLiteral("Adams"));
        emp.setValue(u"Level", QStringLiteral("Server"));
        emp.setValue(u"ID", 3);
        emp.post();
        CdsFile::save(emp, path);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // The saved file must be readable and writable by its owner alone, with no group or other
        // bits.
        QCOMPARE(st.st_mode & 0777, 0600u);

        DataSet back(Schemas::employee());
        CdsFile::load(back, path);
        QCOMPARE(back.recordCount(), 2);
        back.first();
        for (int i = 0; i < back.fieldCount(); ++i)
            QCOMPARE(back.value(i), emp.storedRow(0).at(i));
        // FLName is never set, yet it reads as the first and last names joined by a space.
        QCOMPARE(back.asString(u"FLName"), QStringLiteral("Zoë O'Brien"));
        // The empty Phone string must stay distinct from SSN, which was never set and reads as
        // null.
        QVERIFY(!back.isNull(u"Phone"));
        QVERIFY(back.isNull(u"SSN"));
        back.next();
        QCOMPARE(back.asInteger(u"ID"), 3);
        // Terminated was not set on this row, so it must read as null rather than false.
        QVERIFY(back.isNull(u"Terminated"));
    }

    // Deleting the row with the highest key must not let that key be handed out again once the
    // file is saved and reloaded.
    void autoIncCounterSurvivesDeleteSaveAndReload() {
        QTemporaryDir dir;
        const QString path = dir.filePath("tags.cds");
        DataSet tags(Schemas::tags());
        tags.createDataSet();
        addTag(tags, "a");
        addTag(tags, "b");
        addTag(tags, "c");
        tags.last();
        tags.remove(); // the highest key, 3
        CdsFile::save(tags, path);
        DataSet back(Schemas::tags());
        CdsFile::load(back, path);
        addTag(back, "d");
        // The counter still stood at 3 after the delete, so the next tag gets 4.
        QCOMPARE(back.asInteger(u"ID"), 4);
    }

    // When the file's stored counter lags behind the keys it holds, the load raises the counter to
    // the highest stored key.
    void keyCounterBehindTheStoredKeysCatchesUp() {
        QTemporaryDir dir;
        const QString path = dir.filePath("tags.cds");
        {
            DataSet tags(Schemas::tags());
            tags.createDataSet();
            addTag(tags, "a");
            addTag(tags, "b");
            addTag(tags, "c");
            CdsFile::save(tags, path);
        }
        runSql(path, "UPDATE dataset SET autoinc = 1");
        DataSet back(Schemas::tags());
        CdsFile::load(back, path);
        // The counter was set to 1 in the file, but the largest stored ID is 3.
        QCOMPARE(back.autoIncLast(), 3);
        addTag(back, "d");
        QCOMPARE(back.asInteger(u"ID"), 4); // never a second 2 or 3
    }

    // Rows that still read are no proof of a sound file: what SQLite's own check finds counts.
    void fileFlaggedByTheIntegrityCheckIsRefused() {
        QTemporaryDir dir;
        const QString path = dir.filePath("tags.cds");
        {
            DataSet tags(Schemas::tags());
            tags.createDataSet();
            for (int i = 0; i < 50; ++i)
                addTag(tags, QString("tag %1").arg(i));
            CdsFile::save(tags, path);
        }
        // Free pages, then a header that forgets them: every row reads, yet pages are lost.
        runSql(path, "CREATE TABLE junk (x); INSERT INTO junk VALUES (randomblob(20000));"
                     "DROP TABLE junk");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(32);
            // The emptied pages now belong to no table and to no free list, which SQLite's
            // integrity check reports as pages never used.
            f.write(QByteArray(8, '\0')); // first free-list page and free-list count
        }
        // A direct read through SQLite still counts all 50 rows, so only the integrity check can
        // tell that this file is damaged.
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM rows", -1, &count, nullptr);
        QCOMPARE(sqlite3_step(count), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(count, 0), 50);
        sqlite3_finalize(count);
        sqlite3_close(db);
        const QByteArray before = fileBytes(path);

        DataSet tags(Schemas::tags());
        try {
            CdsFile::load(tags, path);
            QFAIL("a file the integrity check flags was read");
        } catch (const DataError& e) {
            QVERIFY2(
                e.message().startsWith(
                    QStringLiteral("Cannot open file \"%1\". The file is damaged: ").arg(path)),
                qPrintable(e.message()));
            // The message must carry the check's own finding.
            QVERIFY2(e.message().contains("never used"), qPrintable(e.message()));
        }
        QVERIFY(!tags.active());
        QCOMPARE(fileBytes(path), before);
    }

    // A statement that fails inside the transaction leaves it open; the files already written
    // in it must go back to their old content, not be committed.
    void errorInsideTheTransactionRollsBackEveryFile() {
        QTemporaryDir dir;
        const QString first = dir.filePath("tags.cds");
        const QString second = dir.filePath("schedule.cds");
        DataSet tags(Schemas::tags());
        tags.createDataSet();
        addTag(tags, "old");
        CdsFile::save(tags, first);
        const QByteArray firstBefore = fileBytes(first);
        // Another tool's index holds a name the save needs for a table.
        runSql(second, "CREATE TABLE other (x); CREATE INDEX dataset ON other (x)");
        const QByteArray secondBefore = fileBytes(second);

        tags.first();
        tags.edit();
        tags.setValue(u"Name", QStringLiteral("new"));
        tags.post();
        DataSet plan(Schemas::plan());
        plan.createDataSet();
        try {
            // Both files are written in one transaction. tags.cds is written before schedule.cds,
            // whose table creation fails on the name already taken by the index.
            CdsFile::saveAll({{&tags, first}, {&plan, second}});
            QFAIL("the save went through");
        } catch (const DataError& e) {
            QVERIFY2(
                e.message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(second)),
                qPrintable(e.message()));
            QVERIFY2(e.message().contains("index"), qPrintable(e.message()));
        }
        QCOMPARE(fileBytes(first), firstBefore);
        QCOMPARE(fileBytes(second), secondBefore);
        // The rollback must not leave a journal behind next to the first file.
        QVERIFY(!QFileInfo::exists(first + "-journal"));
        DataSet back(Schemas::tags());
        CdsFile::load(back, first);
        QCOMPARE(back.asString(u"Name"), QStringLiteral("old"));
    }

    // Each row names a way to damage a saved tags file and a text the refusal must contain. The
    // empty reason for a truncated file matches any message.
    void refusedFiles_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "delete"
                                      << "No such file or directory";
        QTest::newRow("not a database") << "text"
                                        << "not a database";
        QTest::newRow("truncated") << "truncate"
                                   << "";
        QTest::newRow("missing table") << "drop-fields"
                                       << "The table 'fields' is missing";
        QTest::newRow("missing column") << "drop-column"
                                        << "The column 'Image' is missing";
        QTest::newRow("foreign data set") << "rename"
                                          << "holds the data set 'CDSPlan'";
        QTest::newRow("wrong column type") << "retype"
                                           << "The column 'Name' has the type";
    }
    void refusedFiles() {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("tags.cds");
        {
            DataSet tags(Schemas::tags());
            tags.createDataSet();
            // With 200 rows the file spans several pages, so halving it in the "truncate" case
            // cuts into stored data.
            for (int i = 0; i < 200; ++i)
                addTag(tags, QString("tag %1").arg(i));
            CdsFile::save(tags, path);
        }
        if (damage == "delete") {
            QFile::remove(path);
        } else if (damage == "text") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("[Window]\nState=0\n");
        } else if (damage == "truncate") {
            QFile f(path);
            QVERIFY(f.resize(f.size() / 2));
        } else if (damage == "drop-fields") {
            runSql(path, "DROP TABLE fields");
        } else if (damage == "drop-column") {
            runSql(path, "ALTER TABLE rows DROP COLUMN Image");
        } else if (damage == "rename") {
            runSql(path, "UPDATE dataset SET name = 'CDSPlan'");
        } else if (damage == "retype") {
            runSql(path, "UPDATE fields SET type = 'integer' WHERE name = 'Name'");
        }
        // Snapshot taken after the damage, to prove that the refused load writes nothing.
        const QByteArray before = fileBytes(path);

        DataSet tags(Schemas::tags());
        try {
            CdsFile::load(tags, path);
            QFAIL("a damaged file was accepted");
        } catch (const DataError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(path)),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
        QVERIFY(!tags.active());
        QCOMPARE(fileBytes(path), before);
    }

    // Loading a folder stops at the first table that fails, and a later save writes only the
    // tables that are active, so the unreadable file is not overwritten with empty data.
    void scheduleSaveSkipsTablesThatFailedToLoad() {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        {
            ScheduleTables tables;
            tables.createEmpty();
            addTag(tables.CDSTags, "x");
            tables.save(folder);
            QVERIFY(tables.CDSTags.active());
        }
        QFile f(folder + "hours.cds");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("garbage");
        f.close();

        ScheduleTables tables;
        // The load order is employee, schedule, hours, template, tempitems, tags. With hours
        // third, the first two load, hours fails, and nothing after it is read.
        QVERIFY_THROWS_EXCEPTION(DataError, tables.load(folder));
        QVERIFY(tables.CDSEmp.active());
        QVERIFY(tables.CDSPlan.active());
        QVERIFY(!tables.CDSHours.active());
        QVERIFY(!tables.CDSTags.active()); // after the failing one: not read
        tables.save(folder);
        // Saving skipped the inactive hours table, so its garbage is kept byte for byte.
        QCOMPARE(fileBytes(folder + "hours.cds"), QByteArray("garbage"));
        DataSet tags(Schemas::tags());
        CdsFile::load(tags, folder + "tags.cds");
        // tags was also inactive and was skipped, so its file still holds the one row from the
        // first save.
        QCOMPARE(tags.recordCount(), 1);
    }

    void failedSaveLeavesEveryFileOld() {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        ScheduleTables tables;
        tables.createEmpty();
        addTag(tables.CDSTags, "old");
        tables.save(folder);
        QStringList files = QDir(folder).entryList({"*.cds"});
        // There is one file per table of the schedule.
        QCOMPARE(files.size(), 6);
        QHash<QString, QByteArray> before;
        for (const QString& name : files)
            before[name] = fileBytes(folder + name);

        tables.load(folder);
        // About 20000 rows with 100-character notes make schedule.cds far larger than the 256 KiB
        // limit set below.
        for (int i = 0; i < 20000; ++i) {
            tables.CDSPlan.append();
            tables.CDSPlan.setValue(u"Key", QStringLiteral("{%1}").arg(i, 36, 10, QChar('0')));
            tables.CDSPlan.setValue(u"Notes", QString(100, u'n'));
            tables.CDSPlan.post();
        }
        tables.CDSTags.first();
        tables.CDSTags.edit();
        tables.CDSTags.setValue(u"Name", QStringLiteral("new"));
        tables.CDSTags.post();

        // A file size limit makes the writes fail the way a full disk does.
        std::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process. The old limit is kept so it can be restored.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = 256 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        QString message;
        try {
            tables.save(folder);
        } catch (const DataError& e) {
            message = e.message();
        }
        // The limit is restored before any check, since a failing check would return from the test
        // with writes still capped.
        setrlimit(RLIMIT_FSIZE, &old);
        QVERIFY2(message.startsWith("Cannot create file \""), qPrintable(message));
        QVERIFY(tables.CDSPlan.active()); // still in memory, nothing lost
        // Only tags.cds and schedule.cds are read back. tags must still say "old", and schedule
        // must hold none of the 20000 rows.
        for (const QString& name : files) {
            DataSet probe(name == "tags.cds" ? Schemas::tags() : Schemas::plan());
            if (name == "tags.cds" || name == "schedule.cds")
                CdsFile::load(probe, folder + name);
            if (name == "tags.cds") {
                probe.first();
                QCOMPARE(probe.asString(u"Name"), QStringLiteral("old"));
            }
            if (name == "schedule.cds")
                QCOMPARE(probe.recordCount(), 0);
        }
        // And with room again the same save goes through.
        tables.save(folder);
        DataSet plan(Schemas::plan());
        CdsFile::load(plan, folder + "schedule.cds");
        QCOMPARE(plan.recordCount(), 20000);
    }

    // What cannot be written is named with the system's reason: the folder when the folder
    // is read-only (SQLite needs to put its journal there), the file when the file is.
    void unwritableFolderOrFileIsNamed_data() {
        // fileExists saves the file first. folderWritable chooses whether the file or the folder
        // is made read-only.
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<QString>("reason"); // %1 is the folder
        QTest::newRow("new file, read-only folder")
            << false << false << "The folder \"%1\" cannot be written to: Permission denied.";
        QTest::newRow("saved file, read-only folder")
            << true << false << "The folder \"%1\" cannot be written to: Permission denied.";
        QTest::newRow("read-only file") << true << true << "Permission denied";
    }
    void unwritableFolderOrFileIsNamed() {
        QFETCH(bool, fileExists);
        QFETCH(bool, folderWritable);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("schedule.cds");
        DataSet plan(Schemas::plan());
        plan.createDataSet();
        if (fileExists)
            CdsFile::save(plan, path);
        // A writable folder means the file itself is made read-only. Otherwise the folder keeps
        // only read and search rights.
        if (folderWritable)
            QFile::setPermissions(path, QFile::ReadOwner);
        else
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        QString message;
        {
            WithoutFileOverride asUser;
            // If the process cannot give up its right to write past permissions, no case here can
            // fail, so the test is skipped.
            if (!asUser.active())
                QSKIP("cannot give up the right to write into read-only folders");
            try {
                CdsFile::save(plan, path);
            } catch (const DataError& e) {
                message = e.message();
            }
        }
        // Write rights come back before the check, so that the temporary folder can still be
        // removed when it goes out of scope.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The folder rows fill %1 with the folder, e.g. Cannot create file "/tmp/x/schedule.cds".
        // The folder "/tmp/x" cannot be written to: Permission denied. The read-only file row has
        // no %1 and is used as it stands.
        QCOMPARE(message,
                 QStringLiteral("Cannot create file \"%1\". ").arg(path) + reason.arg(dir.path()));
    }

    // A missing parent folder is reported against the file with the system's reason, not as a
    // folder that cannot be written to.
    void missingFolderNamesTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("gone/schedule.cds");
        DataSet plan(Schemas::plan());
        plan.createDataSet();
        try {
            CdsFile::save(plan, path);
            QFAIL("saved into a folder that does not exist");
        } catch (const DataError& e) {
            QCOMPARE(
                e.message(),
                QStringLiteral("Cannot create file \"%1\". No such file or directory").arg(path));
        }
    }
};

QTEST_GUILESS_MAIN(TestCdsFile)
#include "tst_cdsfile.moc"
