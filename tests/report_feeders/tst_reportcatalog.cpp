/*
 * Checks the report catalog: for each kind, its layout file, ribbon command, help topic and lookup
 * by name, plus the ribbon order and the exact-name rule of findReport. The tests read the static
 * entries through reportInfo, layoutFileName, reportCatalog and findReport, and compare them with
 * fixed tables.
 */
#include "reports/feeders/ReportCatalog.h"

#include <QSet>
#include <QtTest>

using namespace rtb;

class TestReportCatalog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachReportHasItsLayoutAndCommand_data() {
        QTest::addColumn<ReportKind>("kind");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("helpTopic");
        // Help topics rise by ten in catalog order, from 810 for the weekly schedule to 880 for
        // terminated employees; the command strings are compared exactly, letter case included.
        QTest::newRow("weekly schedule") << ReportKind::WeeklySchedule << "WeeklySchedule.fr3"
                                         << "ACTWeeklySchedule" << 810;
        QTest::newRow("notes") << ReportKind::WeeklyNotes << "Notes.fr3"
                               << "ActWeeklyNotes" << 820;
        QTest::newRow("hours") << ReportKind::HoursReport << "HoursReport.fr3"
                               << "ACTWeeklyHoursReport" << 830;
        QTest::newRow("contacts") << ReportKind::ContactList << "EmployeeContactList.fr3"
                                  << "ActEmpContactList" << 840;
        QTest::newRow("seniority") << ReportKind::Seniority << "SeniorityReport.fr3"
                                   << "ActSeniority" << 850;
        QTest::newRow("labels") << ReportKind::MailingLabels << "Mailing.fr3"
                                << "ActMailingLabels" << 860;
        QTest::newRow("birthdays") << ReportKind::Birthday << "Birthday.fr3"
                                   << "ActBirthday" << 870;
        QTest::newRow("terminated") << ReportKind::TerminatedEmployees << "TerminationReport.fr3"
                                    << "ActTermEmpRpt" << 880;
    }
    void eachReportHasItsLayoutAndCommand() {
        QFETCH(ReportKind, kind);
        QFETCH(QString, layout);
        QFETCH(QString, command);
        QFETCH(int, helpTopic);
        // A reference into the catalog, so that the pointer from findReport can be compared with
        // its address.
        const ReportInfo& info = reportInfo(kind);
        QCOMPARE(info.kind, kind);
        QCOMPARE(layoutFileName(kind), layout);
        QCOMPARE(QString::fromLatin1(info.command), command);
        QCOMPARE(info.helpTopic, helpTopic);
        // chopped(4) drops the ".fr3" extension, because findReport takes the bare layout name; it
        // must hand back this very entry.
        QCOMPARE(findReport(layout.chopped(4)), &info);
    }

    void ribbonOrderWeeklyReportsFirst() {
        QStringList groups;
        QList<int> topics;
        QSet<QString> hints;
        // Walks the catalog in its stored order, which is the ribbon's order.
        for (const ReportInfo& info : reportCatalog()) {
            groups << QString::fromLatin1(info.group);
            topics << info.helpTopic;
            hints << QString::fromLatin1(info.hint);
        }
        QCOMPARE(groups, (QStringList{"RGWeeklyReports", "RGWeeklyReports", "RGWeeklyReports",
                                      "RGListReports", "RGListReports", "RGListReports",
                                      "RGListReports", "RGListReports"}));
        // Topics only need to rise, so weekly reports come before list reports in help as well.
        QVERIFY(std::is_sorted(topics.begin(), topics.end()));
        QCOMPARE(hints.size(), 8); // one hint of its own per report
        // A report without a hint would put an empty string in the set.
        QVERIFY(!hints.contains(QString()));
    }

    void findReportNeedsTheExactName_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("other letter case") << "weeklyschedule";
        QTest::newRow("with the extension") << "Notes.fr3";
        QTest::newRow("a caption") << "&Hours Report";
        QTest::newRow("empty") << "";
    }
    void findReportNeedsTheExactName() {
        QFETCH(QString, name);
        // Each name differs from a catalog name by case, extension, caption text or emptiness, and
        // none of them is found.
        QCOMPARE(findReport(name), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestReportCatalog)
#include "tst_reportcatalog.moc"
