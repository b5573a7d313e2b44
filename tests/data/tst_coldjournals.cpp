/*
 * Checks that removeColdJournals deletes a journal in a folder only when the journal is empty or
 * all zeros, belongs to an existing .cds file, and that file is not held by a writing connection.
 * The test returns the number of journals removed.
 */
#include "data/ColdJournals.h"

#include <QtTest>
#include <sqlite3.h>

using namespace rtb;

namespace {

void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), content.size());
}

// Creates a real SQLite database with one table, so that a journal has a table file beside it.
void makeTable(const QString& path) {
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, "CREATE TABLE rows (a)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

class TestColdJournals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void removesOnlyBlankJournalsOfIdleTables_data() {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("tableLocked");
        QTest::addColumn<bool>("removed");
        // The five rows cover a blank journal, an empty journal, a table that is locked, a journal
        // with no matching table file, and a journal of a file that is not a .cds file.
        const QByteArray blank(1024, '\0');
        QTest::newRow("blank") << "hours.cds-journal" << blank << false << true;
        QTest::newRow("empty") << "hours.cds-journal" << QByteArray() << false << true;
        QTest::newRow("a save under way") << "hours.cds-journal" << blank << true << false;
        QTest::newRow("no table file") << "tags.cds-journal" << blank << false << false;
        QTest::newRow("not a table file") << "hours.txt-journal" << blank << false << false;
    }

    void removesOnlyBlankJournalsOfIdleTables() {
        QFETCH(QString, journal);
        QFETCH(QByteArray, content);
        QFETCH(bool, tableLocked);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        makeTable(dir.filePath("hours.cds"));
        makeTable(dir.filePath("hours.txt"));
        writeFile(dir.filePath(journal), content);

        // Another connection writing: its journal is blank until it syncs it.
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(dir.filePath("hours.cds")).constData(), &other),
                 SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock that a save in progress holds, so its blank journal
        // must be left in place.
        if (tableLocked)
            QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

        // Exactly one journal is removed when the row expects removal, and none otherwise.
        QCOMPARE(removeColdJournals(dir.path()), removed ? 1 : 0);
        QCOMPARE(QFileInfo::exists(dir.filePath(journal)), !removed);
        sqlite3_close(other);
    }
};

QTEST_GUILESS_MAIN(TestColdJournals)
#include "tst_coldjournals.moc"
