// What a table file holds is what the program keeps: a value its column cannot hold refuses
// the file, and columns another tool added survive a load and a save.
#include "data/CdsFile.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/Schemas.h"
#include "support/TableFileEdits.h"

#include <QtTest>
#include <sqlite3.h>

using namespace rtb;

namespace {

// One value read straight from the file, as SQLite holds it.
QVariant sqlValue(const QString& path, const QString& sql) {
    // Returns the first column of the first row of `sql`. If prepare fails, `stmt` stays null and
    // the step is skipped, so the result is an invalid QVariant, just as it is for a NULL value or
    // an empty result.
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    QVariant v;
    if (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        // Each storage class becomes its own QVariant type, so comparisons see the class as well
        // as the value: INTEGER gives qlonglong, which is why the counts below are compared with
        // QVariant(3LL).
        switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_INTEGER:
            v = static_cast<qlonglong>(sqlite3_column_int64(stmt, 0));
            break;
        case SQLITE_FLOAT:
            v = sqlite3_column_double(stmt, 0);
            break;
        case SQLITE_TEXT:
            // sqlite3_column_text gives UTF-8 bytes, and they are decoded as UTF-8 here.
            v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            break;
        case SQLITE_BLOB:
            // The length comes from sqlite3_column_bytes, so zero bytes inside a blob are kept;
            // x'0102' becomes a two-byte array.
            v = QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                           sqlite3_column_bytes(stmt, 0));
            break;
        // SQLITE_NULL lands here and leaves `v` invalid, so a NULL cell compares equal to
        // QVariant(), as employee 9's Badge does below.
        default:
            break;
        }
    }
    // Both calls do nothing when given null, so they are reached on every path, including a failed
    // open or prepare.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return v;
}

// Three employees with keys 1, 2 and 3.
void saveThreeEmployees(const QString& path) {
    // Rows are appended and posted one at a time in key order. The tests below change rowid 2 and
    // expect "Row 2" in the message, so they rely on this order.
    DataSet emp(Schemas::employee());
    emp.createDataSet();
    for (int id = 1; id <= 3; ++id) {
        emp.append();
        emp.setValue(u"FName", QStringLiteral("First%1").arg(id));
        emp.setValue(u"LName", QStringLiteral("Last%1").arg(id));
        emp.setValue(u"Level", QStringLiteral("Cook"));
        emp.setValue(u"ID", id);
        // 10.5 is not whole, so the money column starts out holding a real.
        emp.setValue(u"Salary", 10.5);
        emp.post();
    }
    CdsFile::save(emp, path);
}

} // namespace

// Each test edits a table file with raw SQL, then loads or saves it through CdsFile and inspects
// the file again with sqlValue.
class TestStoredValues : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a column, an SQL expression stored into employee 2's cell, and a phrase the
    // load error must contain.
    void valueThatDoesNotFitRefusesTheFile_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored"); // an SQL expression
        QTest::addColumn<QString>("reason");
        // The bounds are those of a 32-bit signed int. 4294967297 is 2^32 + 1, so if it were cut
        // to 32 bits it would read as 1 and pass unnoticed.
        const QString whole =
            QStringLiteral("is not a whole number from -2147483648 to 2147483647");
        QTest::newRow("key beyond 32 bits") << "ID"
                                            << "4294967297"
                                            << "4294967297 " + whole;
        QTest::newRow("colour beyond 32 bits") << "Color"
                                               << "99999999999"
                                               << "99999999999 " + whole;
        // -2147483649 is one below the smallest 32-bit int.
        QTest::newRow("negative beyond 32 bits") << "Color"
                                                 << "-2147483649"
                                                 << "-2147483649 " + whole;
        QTest::newRow("text in a number column") << "ID"
                                                 << "'abc'"
                                                 << "the text 'abc' " + whole;
        QTest::newRow("fraction in a number column") << "Color"
                                                     << "2.5"
                                                     << "2.5 " + whole;
        // x'0102' is a two-byte blob literal, so the message counts 2 bytes.
        QTest::newRow("blob in a number column") << "ID"
                                                 << "x'0102'"
                                                 << "binary data (2 bytes) " + whole;
        // 2 fits in 32 bits, yet a yes/no column takes only 0 and 1.
        QTest::newRow("yes/no beyond 0 and 1") << "Terminated"
                                               << "2"
                                               << "2 is not 0 or 1 (no or yes)";
        QTest::newRow("text in a yes/no column") << "Hourly"
                                                 << "'true'"
                                                 << "the text 'true' is not 0 or 1";
        QTest::newRow("blob in a text column") << "FName"
                                               << "x'00ff'"
                                               << "binary data (2 bytes) is not text";
        // The tag contains "untyped", which the test matches to rebuild Phone without a declared
        // type before storing.
        QTest::newRow("number in an untyped text column") << "Phone"
                                                          << "CAST(5 AS INTEGER)"
                                                          << "5 is not text";
        QTest::newRow("blob in a memo column") << "TermNotes"
                                               << "x'41'"
                                               << "binary data (1 bytes) is not text";
        // 31 characters is one more than the 30 that FName holds.
        QTest::newRow("text longer than the column")
            << "FName"
            << "'" + QString(31, u'x') + "'"
            << "has 31 characters, more than the 30 the column holds";
        // A blob CAST to TEXT keeps its bytes unchanged, so the stored TEXT need not be valid
        // UTF-8.
        QTest::newRow("text that is not UTF-8") << "LName"
                                                << "CAST(x'41c328' AS TEXT)"
                                                << "the text is not UTF-8";
        QTest::newRow("text in a money column") << "Salary"
                                                << "'abc'"
                                                << "the text 'abc' is not a number";
        // 9007199254740993 is 2^53 + 1, the first integer a double cannot hold, since it would
        // round to 2^53. Only an untyped column keeps it as INTEGER; a real column would already
        // have turned it into a real.
        QTest::newRow("whole number beyond a double, untyped")
            << "Salary"
            << "9007199254740993"
            << "9007199254740993 is too large to be kept exactly";
        // x'00' is a one-byte blob.
        QTest::newRow("blob in a date column") << "DateHired"
                                               << "x'00'"
                                               << "binary data (1 bytes) is not a number";
    }
    void valueThatDoesNotFitRefusesTheFile() {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("employee.cds");
        saveThreeEmployees(path);
        // A typed column converts what it is given (a text column keeps numbers as text, a real
        // column turns whole numbers into reals); a column another tool declared without a type
        // keeps a value as it is given.
        if (QByteArray(QTest::currentDataTag()).contains("untyped"))
            runSql(path, QStringLiteral("ALTER TABLE rows DROP COLUMN %1;"
                                        "ALTER TABLE rows ADD COLUMN %1")
                             .arg(column));
        // The value goes in by raw SQL, past the program's own checks. The quotes, casts or blob
        // literal in `stored` decide its storage class.
        runSql(path,
               QStringLiteral("UPDATE rows SET \"%1\" = %2 WHERE rowid = 2").arg(column, stored));
        // The bytes are kept so the test can show that a refused load leaves the file unchanged.
        const QByteArray before = fileBytes(path);

        DataSet emp(Schemas::employee());
        try {
            CdsFile::load(emp, path);
            QFAIL("a value that does not fit its column was read");
        } catch (const DataError& e) {
            // The message starts with the file path, then the row and column. Row 2 here is the
            // cell written at rowid 2.
            const QString expected =
                QStringLiteral("Cannot open file \"%1\". Row 2, column '%2': ").arg(path, column);
            QVERIFY2(e.message().startsWith(expected), qPrintable(e.message()));
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
        // After a refused load the dataset is not active, so no rows from before the bad one
        // remain.
        QVERIFY(!emp.active());
        QCOMPARE(fileBytes(path), before);
    }

    void keyCounterBeyond32BitsRefusesTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("tags.cds");
        DataSet tags(Schemas::tags());
        tags.createDataSet();
        CdsFile::save(tags, path);
        // The key counter lives in the `dataset` table's autoinc column. It gets the same 2^32 + 1
        // as the key case above.
        runSql(path, "UPDATE dataset SET autoinc = 4294967297");
        try {
            CdsFile::load(tags, path);
            QFAIL("a key counter beyond 32 bits was read");
        } catch (const DataError& e) {
            QVERIFY2(e.message().contains("The key counter 4294967297"), qPrintable(e.message()));
        }
    }

    // The edges of each column are read exactly and written back exactly.
    void valuesAtTheEdgesAreKept_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("expected");
        // 2147483647 is the largest 32-bit int.
        QTest::newRow("largest key") << "ID"
                                     << "2147483647" << QVariant(2147483647);
        // -2147483648 written as a literal would negate 2147483648, which is too big for int. The
        // expression -2147483647 - 1 stays an int.
        QTest::newRow("smallest number") << "Color"
                                         << "-2147483648" << QVariant(-2147483647 - 1);
        // 29 letters and one emoji: 31 UTF-16 units, 30 characters.
        const QString emoji = QString(29, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80");
        // The length limit must count characters, not UTF-16 units, or this 30-character name
        // would be refused as 31.
        QTest::newRow("30 characters with a surrogate pair")
            << "FName"
            << "'" + emoji + "'" << QVariant(emoji);
        // The byte order mark at the start is part of the text and must come back unchanged.
        const QString bom = QString::fromUtf8("\xEF\xBB\xBFZo\xC3\xAB");
        QTest::newRow("leading byte order mark") << "LName"
                                                 << "'" + bom + "'" << QVariant(bom);
        // The real column stores 5 as 5.0, so both the loaded value and the file hold a real.
        QTest::newRow("whole number in a money column") << "Salary"
                                                        << "5" << QVariant(5.0);
        // 1e300 fits a double, and the date column accepts it even though no calendar date is near
        // it.
        QTest::newRow("huge date") << "DateHired"
                                   << "1e300" << QVariant(1e300);
        QTest::newRow("yes") << "Terminated"
                             << "1" << QVariant(true);
    }
    void valuesAtTheEdgesAreKept() {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QVariant, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("employee.cds");
        saveThreeEmployees(path);
        runSql(path,
               QStringLiteral("UPDATE rows SET \"%1\" = %2 WHERE rowid = 2").arg(column, stored));
        // `before` is read after the raw update. sqlValue returns a different type per storage
        // class, so the final comparison checks the class as well as the value.
        const QVariant before =
            sqlValue(path, "SELECT \"" + column + "\" FROM rows WHERE rowid = 2");

        DataSet emp(Schemas::employee());
        CdsFile::load(emp, path);
        const int field = emp.field(column);
        // storedRow counts from 0, so index 1 is the row at rowid 2.
        QCOMPARE(emp.storedRow(1).at(field), expected);
        CdsFile::save(emp, path);
        // The same value; a whole number in a money column comes back as a real number.
        QCOMPARE(sqlValue(path, "SELECT \"" + column + "\" FROM rows WHERE rowid = 2"), before);
    }

    void columnsOfAnotherToolSurviveLoadEditAndSave() {
        QTemporaryDir dir;
        const QString path = dir.filePath("employee.cds");
        saveThreeEmployees(path);
        // Three columns are added: a declared VARCHAR, a BLOB and an untyped one. Their values
        // come from ID, so employee 3 gets 'B3' and 4.5. Two `fields` entries are also added: one
        // labels Badge, and one describes a 'Legacy' column that `rows` lacks.
        runSql(path, "ALTER TABLE rows ADD COLUMN Badge VARCHAR(10);"
                     "ALTER TABLE rows ADD COLUMN Photo BLOB;"
                     "ALTER TABLE rows ADD COLUMN Score;"
                     "UPDATE rows SET Badge = 'B' || ID, Photo = x'0102', Score = ID * 1.5;"
                     "INSERT INTO fields VALUES (100, 'Badge', 'string', 10, 0, 'Badge no.');"
                     "INSERT INTO fields VALUES (101, 'Legacy', 'widget', 3, 1, NULL);");

        DataSet emp(Schemas::employee());
        CdsFile::load(emp, path);
        QCOMPARE(emp.recordCount(), 3);
        emp.first();
        // After the removal the cursor is on employee 2, the row edited next.
        emp.remove(); // employee 1 goes
        emp.edit();   // employee 2 changes its name
        emp.setValue(u"FName", QStringLiteral("Renamed"));
        emp.post();
        emp.append(); // a new employee has none of the other tool's values
        emp.setValue(u"FName", QStringLiteral("New"));
        emp.setValue(u"LName", QStringLiteral("Hire"));
        emp.setValue(u"Level", QStringLiteral("Cook"));
        emp.setValue(u"ID", 9);
        emp.post();
        CdsFile::save(emp, path);

        // The column name is inserted into the SQL unquoted, and the key is compared with ID.
        auto at = [&](const char* column, int id) {
            return sqlValue(path, QStringLiteral("SELECT %1 FROM rows WHERE ID = %2")
                                      .arg(QLatin1String(column))
                                      .arg(id));
        };
        QCOMPARE(at("FName", 2), QVariant("Renamed"));
        QCOMPARE(at("Badge", 2), QVariant("B2"));
        QCOMPARE(at("Badge", 3), QVariant("B3"));
        QCOMPARE(at("Photo", 3), QVariant(QByteArray("\x01\x02")));
        QCOMPARE(at("Score", 3), QVariant(4.5));
        QCOMPARE(at("Badge", 9), QVariant());
        // Employees 2, 3 and 9 remain.
        QCOMPARE(sqlValue(path, "SELECT count(*) FROM rows"), QVariant(3LL));
        QCOMPARE(sqlValue(path, "SELECT label FROM fields WHERE name = 'Badge'"),
                 QVariant("Badge no."));
        // 'widget', 3 and 1 concatenate to "widget31", so the Legacy description is written back
        // as it was, unknown type included.
        QCOMPARE(
            sqlValue(path, "SELECT type || size || required FROM fields WHERE name = 'Legacy'"),
            QVariant("widget31"));
        // Badge's declared type in `rows` reads TEXT after the save, though it was added as
        // VARCHAR(10).
        QCOMPARE(sqlValue(path, "SELECT type FROM pragma_table_info('rows') WHERE name = 'Badge'"),
                 QVariant("TEXT"));

        // And a second round keeps them too.
        DataSet again(Schemas::employee());
        // The file saved above is loaded and saved again, so the other tool's columns must survive
        // a second round.
        CdsFile::load(again, path);
        CdsFile::save(again, path);
        QCOMPARE(at("Badge", 3), QVariant("B3"));
        // A count of 2 shows that neither description was lost or duplicated by the second round.
        QCOMPARE(sqlValue(path, "SELECT count(*) FROM fields WHERE name IN ('Badge', 'Legacy')"),
                 QVariant(2LL));
    }

    // A shift file as another writer may have left it: keys in the exact upper-case form and
    // in others, texts repeated and unique, empty and missing, numbers at the edges. Loaded,
    // changed in one row, one row deleted and saved, every other value is written back as it
    // was read, storage class included.
    void everyValueReadIsWrittenBackExactly() {
        QTemporaryDir dir;
        const QString path = dir.filePath("schedule.cds");
        DataSet plan(Schemas::plan());
        plan.createDataSet();
        CdsFile::save(plan, path);
        // 3000 rows are made, with each column cycling on a different modulus so NULLs, empty
        // texts and edge values fall on different rows. For example, i = 7 has a NULL start and i
        // = 11 an end of 1e300. Every fifth key is lower-case, and i % 5 = 2 drops the braces with
        // substr(g, 2, 36).
        runSql(path,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
               "INSERT INTO rows SELECT "
               "CASE WHEN i % 7 = 0 THEN NULL ELSE 45000.0 + i / 96.0 END, "
               "CASE i % 11 WHEN 0 THEN 1e300 WHEN 1 THEN -0.0 ELSE 45000.5 + i / 96.0 END, "
               "CASE i % 5 WHEN 0 THEN lower(g) WHEN 1 THEN '{K' || i || '}' "
               "  WHEN 2 THEN substr(g, 2, 36) ELSE g END, "
               "CASE i % 4 WHEN 0 THEN '' WHEN 1 THEN NULL WHEN 2 THEN 'Note ' || i "
               "  ELSE 'Name ' || (i % 9) END, "
               "'Zoë ' || (i % 3), i % 5, CASE WHEN i % 13 = 0 THEN NULL ELSE i % 500 END, "
               "-2147483648 + i, CASE i % 3 WHEN 0 THEN '1,2' ELSE NULL END, NULL, -1 "
               "FROM (SELECT i, printf('{%08X-%04X-%04X-%04X-%012X}', (i * 2654435761) % "
               "4294967296, i % 65536, (i * 7) % 65536, (i * 13) % 65536, i * 1234567) AS g "
               "FROM n)");
        // One line per row in rowid order, built from quote() and typeof(), so any change of
        // storage class shows. For example, row 96's start of 45001.0 written back as the integer
        // 45001 would change the dump.
        const QString dump = QStringLiteral(
            "SELECT group_concat(r, char(10)) FROM (SELECT "
            "quote(StartTime) || typeof(StartTime) || quote(EndTime) || typeof(EndTime) || "
            "quote(Key) || quote(Notes) || typeof(Notes) || quote(Subject) || quote(Layer) || "
            "quote(EmpID) || quote(TrackColor) || quote(Tags) || quote(Name) || quote(Image) "
            "AS r FROM rows ORDER BY rowid)");
        // The program's edits are first made in SQL to capture `expected`, then undone. The values
        // put back into rows 10 and 20 do not affect `expected`: the program overwrites row 10's
        // Notes and deletes row 20.
        runSql(path, "UPDATE rows SET Notes = 'Changed' WHERE rowid = 10; "
                     "DELETE FROM rows WHERE rowid = 20");
        const QVariant expected = sqlValue(path, dump);
        runSql(path, "UPDATE rows SET Notes = 'Name 1' WHERE rowid = 10; "
                     "INSERT INTO rows (rowid, Key) VALUES (20, 'gone')");

        // The empty table from createDataSet is closed before the file is loaded into the same
        // object.
        plan.close();
        CdsFile::load(plan, path);
        QCOMPARE(plan.recordCount(), 3000);
        // Record numbers count from 0, so 9 is rowid 10; the Key check at 19 confirms this for
        // rowid 20.
        plan.setRecNo(9);
        plan.edit();
        plan.setValue(u"Notes", QStringLiteral("Changed"));
        plan.post();
        plan.setRecNo(19);
        QCOMPARE(plan.asString(u"Key"), QStringLiteral("gone"));
        plan.remove();
        CdsFile::save(plan, path);
        // Apart from the one edit and one deletion, every value must match the file as read, value
        // and storage class.
        QCOMPARE(sqlValue(path, dump), expected);
    }

    void damagedDescriptionOfAnotherToolsColumnRefusesTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("employee.cds");
        saveThreeEmployees(path);
        // A fields table without its constraints, as another tool might write it: a column
        // description without a type could never be written back.
        runSql(path, "ALTER TABLE fields RENAME TO old_fields;"
                     "CREATE TABLE fields (pos INTEGER PRIMARY KEY, name TEXT, type TEXT,"
                     " size INTEGER, required INTEGER, label TEXT);"
                     "INSERT INTO fields SELECT * FROM old_fields; DROP TABLE old_fields;"
                     "INSERT INTO fields VALUES (100, 'Badge', NULL, 10, 0, NULL);");
        // The load must throw, and the error must name the column whose description has no type.
        DataSet emp(Schemas::employee());
        try {
            CdsFile::load(emp, path);
            QFAIL("a damaged column description was read");
        } catch (const DataError& e) {
            QVERIFY2(e.message().contains("The description of the column 'Badge'"),
                     qPrintable(e.message()));
        }
    }
};

// Runs each private slot as a test under a QCoreApplication. The class is declared in this .cpp,
// so its moc output is included below.
QTEST_GUILESS_MAIN(TestStoredValues)
#include "tst_storedvalues.moc"
