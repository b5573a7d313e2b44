/*
 * Tests the six employee orders picked by number, 0 to 5, and how the choice is kept.
 * chooseEmployeeSort reorders the employee DataSet and, when given settings, stores the number
 * under ActionBar/Sort. storedEmployeeSort reads it back, giving 0 when nothing usable is stored.
 * sortCommands is a six-entry table describing the matching commands. One test saves both tables
 * and settings, reopens them and checks that the restored number gives the same order.
 */
#include "StaffFixture.h"
#include "data/IniFile.h"
#include "data/ScheduleTables.h"
#include "staff/EmployeeSort.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace rtb;

class TestEmployeeSort : public QObject {
    Q_OBJECT

private slots:
    // By name means last name, then first name, ignoring case, so "ann adams" comes first. By
    // seniority, Al and ann share a hire date and fall back to the name order. In the descending
    // order that tie is reversed too, so Al Cole comes before ann adams.
    void orders_data() {
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("by name") << 0
                                 << QStringList{"ann adams", "Bo Baker", "Cy Baker", "Al Cole"};
        QTest::newRow("by name descending")
            << 1 << QStringList{"Al Cole", "Cy Baker", "Bo Baker", "ann adams"};
        QTest::newRow("by position, letter case ignored")
            << 2 << QStringList{"Cy Baker", "Al Cole", "ann adams", "Bo Baker"};
        QTest::newRow("by position descending")
            << 3 << QStringList{"Bo Baker", "ann adams", "Al Cole", "Cy Baker"};
        QTest::newRow("by seniority, ties by name")
            << 4 << QStringList{"Bo Baker", "ann adams", "Al Cole", "Cy Baker"};
        QTest::newRow("by seniority descending")
            << 5 << QStringList{"Cy Baker", "Al Cole", "ann adams", "Bo Baker"};
    }
    void orders() {
        QFETCH(int, sort);
        QFETCH(QStringList, expected);
        StaffFixture f;
        f.add("Al", "Cole", "Cook", 1, false, QDate(2019, 5, 1));
        f.add("Bo", "Baker", "Server", 2, false, QDate(2018, 1, 1));
        // The lowercase "cook" tests that position sorting ignores case: Cy Baker is grouped with
        // Al Cole.
        f.add("Cy", "Baker", "cook", 3, false, QDate(2021, 1, 1));
        f.add("ann", "adams", "Server", 4, false, QDate(2019, 5, 1));
        QTemporaryDir dir;
        IniFile settings(dir.filePath("rtb.ini"), IniFile::Mode::Memory);
        chooseEmployeeSort(f.emp, &settings, sort);
        QCOMPARE(f.listed(), expected);
        // The default of -1 proves the number was actually written to the settings.
        QCOMPARE(settings.readInteger("ActionBar", "Sort", -1), sort);
    }

    void commandTable() {
        const auto& c = sortCommands();
        QCOMPARE(QString::fromLatin1(c[0].objectName), QStringLiteral("ActByName"));
        QCOMPARE(QString::fromLatin1(c[0].text), QStringLiteral("&By Name    "));
        QCOMPARE(QString::fromLatin1(c[4].objectName), QStringLiteral("BySeniority"));
        QCOMPARE(QString::fromLatin1(c[5].hint),
                 QStringLiteral("Sort Employees by Seniority Decending"));
        // The odd entries, the descending variants, are the icon-only ones.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(c[i].iconOnly, i % 2 == 1);
    }

    void senioritySurvivesSaveAndReopen() {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        {
            ScheduleTables tables;
            tables.createEmpty();
            IniFile settings(folder + "rtb.ini", IniFile::Mode::Memory);
            DataSet& emp = tables.CDSEmp;
            const QList<std::pair<QString, QDate>> rows = {{"Young", QDate(2023, 1, 1)},
                                                           {"Old", QDate(2001, 1, 1)},
                                                           {"Mid", QDate(2010, 1, 1)}};
            int id = 0;
            for (const auto& [last, hired] : rows) {
                emp.append();
                emp.setValue(u"FName", "A");
                emp.setValue(u"LName", last);
                emp.setValue(u"Level", "Cook");
                emp.setValue(u"ID", ++id);
                // Hire dates are stored as OLE date numbers, the form seniority sorting reads.
                emp.setValue(u"DateHired", toOleDate(hired));
                emp.post();
            }
            chooseEmployeeSort(emp, &settings, 4);
            // The settings are written to disk here, so the reopened IniFile can see Sort=4.
            settings.updateFile();
            tables.save(folder);
        }
        ScheduleTables tables;
        tables.load(folder);
        const IniFile settings(folder + "rtb.ini", IniFile::Mode::Memory);
        const int sort = storedEmployeeSort(settings);
        QCOMPARE(sort, 4);
        // With no settings object, the restored number is only applied. The expected order is
        // oldest hire first.
        chooseEmployeeSort(tables.CDSEmp, nullptr, sort);
        QStringList order;
        for (tables.CDSEmp.first(); !tables.CDSEmp.eof(); tables.CDSEmp.next())
            order << tables.CDSEmp.asString(u"LName");
        QCOMPARE(order, (QStringList{"Old", "Mid", "Young"}));
    }

    void storedSortDefaultsToName_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("sort");
        // Empty content, an out-of-range 9 and a non-numeric value all fall back to 0, the by-name
        // order.
        QTest::newRow("none stored") << "" << 0;
        QTest::newRow("stored 3") << "[ActionBar]\nSort=3\n" << 3;
        QTest::newRow("out of range") << "[ActionBar]\nSort=9\n" << 0;
        QTest::newRow("not a number") << "[ActionBar]\nSort=x\n" << 0;
    }
    void storedSortDefaultsToName() {
        QFETCH(QString, content);
        QFETCH(int, sort);
        QTemporaryDir dir;
        QFile file(dir.filePath("rtb.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.toUtf8());
        file.close();
        QCOMPARE(storedEmployeeSort(IniFile(file.fileName(), IniFile::Mode::Memory)), sort);
    }
};

QTEST_GUILESS_MAIN(TestEmployeeSort)
#include "tst_employeesort.moc"
