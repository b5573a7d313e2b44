/*
 * Tests prepareReport, which reads a layout file from an application folder on every call and runs
 * it over a PipeRegistry. programPipes builds that registry from the employee, hours and work
 * tables, which the layouts reach as frxDBDataset1 and frxDBDataset3. init gives each test a fresh
 * temporary folder and fresh DataSets: employee and hours are created, while the work table is
 * left closed. WorkTableScope, openWorkTable and closeWorkTable open the work table empty and
 * close it again, even when a report throws. Layout and column errors arrive as a DataError whose
 * message names the file and the line.
 */
#include "ReportInspect.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"
#include "reports/DataSetCursor.h"
#include "reports/ProgramPipes.h"
#include "reports/ReportRunner.h"
#include "reports/WorkTable.h"

#include <QtTest>

using namespace rtb;

class TestReportRunner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void missingLayoutGivesEmptyReport();
    void malformedLayoutNamesFileAndLine();
    void appDirEndsWithSlash_data();
    void appDirEndsWithSlash();
    void layoutIsReadAtEveryRun();
    void employeesInTheirOrderAndFilter();
    void closedTableHasNoRows();
    void workTableStartsEmptyEachReport();
    void failedReportLeavesTablesAsTheyWere();

private:
    // Truncates before writing, so rewriting the same name fully replaces the earlier layout.
    void writeLayout(const QString& name, const QString& xml);
    void addEmployee(const QString& first, const QString& last, int id, const QString& level,
                     QDate hired, double salary);

    // Held by unique_ptr so that init can replace every table and the folder before each test; no
    // rows or files leak between tests.
    std::unique_ptr<QTemporaryDir> m_appFolder;
    std::unique_ptr<DataSet> m_emp;
    std::unique_ptr<DataSet> m_hours;
    std::unique_ptr<DataSet> m_temp;
};

namespace {

// A list of the work table's names, one row per line.
const QString kNamesLayout = R"(<report>
  <masterData height="6" pipe="frxDBDataset3">
    <text left="0" top="0" width="100" height="6">[frxDBDataset3."Name"]</text>
  </masterData>
</report>)";

// Collects the texts of every page in page order, so a test can compare a whole report with one
// list.
QStringList allTexts(const ReportDocument& document) {
    QStringList texts;
    for (const ReportPage& page : document.pages)
        texts += inspect::texts(page);
    return texts;
}

// Uses the same append, set, post sequence that addEmployee uses, here for the work table's Name
// column.
void appendTempRow(DataSet& temp, const QString& name) {
    temp.append();
    temp.setValue(u"Name", name);
    temp.post();
}

} // namespace

void TestReportRunner::initTestCase() {
    // Fixes the default locale so that short dates and currency come out as "6/1/19" and "$15.50"
    // on any machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestReportRunner::init() {
    m_appFolder = std::make_unique<QTemporaryDir>();
    m_emp = std::make_unique<DataSet>(Schemas::employee());
    m_hours = std::make_unique<DataSet>(Schemas::hours());
    m_temp = std::make_unique<DataSet>(Schemas::temp());
    // Only employee and hours are created; the work table stays closed, which closedTableHasNoRows
    // relies on.
    m_emp->createDataSet();
    m_hours->createDataSet();
}

void TestReportRunner::writeLayout(const QString& name, const QString& xml) {
    QFile file(m_appFolder->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml.toUtf8());
}

void TestReportRunner::addEmployee(const QString& first, const QString& last, int id,
                                   const QString& level, QDate hired, double salary) {
    m_emp->append();
    m_emp->setValue(u"FName", first);
    m_emp->setValue(u"LName", last);
    m_emp->setValue(u"Level", level);
    m_emp->setValue(u"ID", id);
    // Hire dates are stored as the OLE day number from toOleDate, not as a QDate.
    m_emp->setValue(u"DateHired", toOleDate(hired));
    m_emp->setValue(u"Salary", salary);
    m_emp->post();
}

void TestReportRunner::missingLayoutGivesEmptyReport() {
    const PipeRegistry pipes = programPipes(*m_emp, *m_hours, *m_temp);
    // No Notes.fr3 exists in the folder, so a missing layout yields one empty page and no warnings
    // rather than an error.
    const PreparedReport report = prepareReport(m_appFolder->path(), "Notes.fr3", pipes);
    QCOMPARE(report.document.pages.size(), size_t(1));
    QVERIFY(report.document.pages[0].items.empty());
    QVERIFY(report.warnings.isEmpty());
}

void TestReportRunner::malformedLayoutNamesFileAndLine() {
    // The text element is never closed.
    writeLayout("Notes.fr3", "<report>\n  <masterData height='6' pipe='frxDBDataset3'>\n"
                             "    <text left='0' top='0' width='5' height='5'>x\n</report>\n");
    const PipeRegistry pipes = programPipes(*m_emp, *m_hours, *m_temp);
    try {
        prepareReport(m_appFolder->path(), "Notes.fr3", pipes);
        QFAIL("a malformed layout ran");
    } catch (const DataError& error) {
        const QString expected = QString("Error in report layout \"%1\", line 4: ")
                                     .arg(m_appFolder->filePath("Notes.fr3"));
        QVERIFY2(error.message().startsWith(expected), qPrintable(error.message()));
    }
}

void TestReportRunner::appDirEndsWithSlash_data() {
    QTest::addColumn<bool>("trailingSlash");
    QTest::newRow("given without") << false;
    QTest::newRow("given with") << true;
}

void TestReportRunner::appDirEndsWithSlash() {
    QFETCH(bool, trailingSlash);
    writeLayout("Folder.fr3", R"(<report><reportTitle height="10">
        <text left="0" top="0" width="190" height="10">[AppDir]</text></reportTitle></report>)");
    // Whether or not the folder ends with a slash, [AppDir] must expand to it with exactly one
    // trailing slash.
    const QString folder = m_appFolder->path() + (trailingSlash ? "/" : "");
    const PreparedReport report = prepareReport(folder, "Folder.fr3", PipeRegistry());
    QCOMPARE(allTexts(report.document), QStringList{m_appFolder->path() + "/"});
}

void TestReportRunner::layoutIsReadAtEveryRun() {
    const QString layout = R"(<report><reportTitle height="10">
        <text left="0" top="0" width="100" height="10">%1</text></reportTitle></report>)";
    writeLayout("Edit.fr3", layout.arg("Before"));
    QCOMPARE(allTexts(prepareReport(m_appFolder->path(), "Edit.fr3", PipeRegistry()).document),
             QStringList{"Before"});
    // The second run must show "After", so the layout is not kept between runs.
    writeLayout("Edit.fr3", layout.arg("After"));
    QCOMPARE(allTexts(prepareReport(m_appFolder->path(), "Edit.fr3", PipeRegistry()).document),
             QStringList{"After"});
}

// Bea Miller is a Server, so the filter drops her. The two Cooks come out Adams before Young,
// which is not ID order, because Al has ID 1. FLName joins the first and last names, and the
// currency format adds the symbol and two decimals.
void TestReportRunner::employeesInTheirOrderAndFilter() {
    addEmployee("Zoe", "Adams", 3, "Cook", QDate(2019, 6, 1), 15.5);
    addEmployee("Al", "Young", 1, "Cook", QDate(2020, 1, 31), 12);
    addEmployee("Bea", "Miller", 2, "Server", QDate(2018, 3, 15), 1234.5);
    m_emp->setIndexName(Schemas::kIndxName);
    m_emp->setFilter("Level = 'Cook'");
    m_emp->setFiltered(true);
    writeLayout("EmployeeContactList.fr3", R"(<report>
      <masterData height="6" pipe="frxDBDataset1">
        <text left="0" top="0" width="190" height="6">[frxDBDataset1."FLName"] #[frxDBDataset1."ID"] [frxDBDataset1."DateHired"]</text>
        <text left="0" top="6" width="190" height="6" format="currency">[frxDBDataset1."Salary"]</text>
      </masterData>
    </report>)");
    const PipeRegistry pipes = programPipes(*m_emp, *m_hours, *m_temp);
    const PreparedReport report =
        prepareReport(m_appFolder->path(), "EmployeeContactList.fr3", pipes);
    QCOMPARE(allTexts(report.document),
             (QStringList{"Zoe Adams #3 6/1/19", "$15.50", "Al Young #1 1/31/20", "$12.00"}));
}

void TestReportRunner::closedTableHasNoRows() {
    // A cursor over the closed work table has no rows, but it still reports the columns' names and
    // kinds.
    DataSetCursor cursor(*m_temp);
    cursor.first();
    QVERIFY(cursor.eof());
    QVERIFY(!cursor.value(0).isValid());
    QCOMPARE(cursor.fieldIndex("notes"), 21);
    QCOMPARE(cursor.fieldKind(20), FieldKind::Date);
    QCOMPARE(cursor.fieldKind(17), FieldKind::Currency);

    writeLayout("WeeklySchedule.fr3", kNamesLayout);
    const PipeRegistry pipes = programPipes(*m_emp, *m_hours, *m_temp);
    // Because the work table is closed, the report's band has no rows and the document holds no
    // text.
    QVERIFY(allTexts(prepareReport(m_appFolder->path(), "WeeklySchedule.fr3", pipes).document)
                .isEmpty());
}

void TestReportRunner::workTableStartsEmptyEachReport() {
    writeLayout("WeeklySchedule.fr3", kNamesLayout);
    const PipeRegistry pipes = programPipes(*m_emp, *m_hours, *m_temp);
    {
        // The scope opens the work table, and its destructor closes it again at the closing brace.
        WorkTableScope scope(*m_temp);
        QVERIFY(m_temp->active());
        appendTempRow(*m_temp, "first report");
        appendTempRow(*m_temp, "also first");
        QCOMPARE(allTexts(prepareReport(m_appFolder->path(), "WeeklySchedule.fr3", pipes).document),
                 (QStringList{"first report", "also first"}));
    }
    QVERIFY(!m_temp->active());
    {
        WorkTableScope scope(*m_temp);
        // The rows added in the first scope are gone, so each report starts from an empty work
        // table.
        QCOMPARE(m_temp->recordCount(), 0);
        appendTempRow(*m_temp, "second report");
        QCOMPARE(allTexts(prepareReport(m_appFolder->path(), "WeeklySchedule.fr3", pipes).document),
                 QStringList{"second report"});
    }
    QVERIFY(!m_temp->active());

    // A table left open with rows and an ordering starts empty and unordered too.
    m_temp->createDataSet();
    appendTempRow(*m_temp, "left over");
    m_temp->setIndexName(Schemas::kIndxDate);
    openWorkTable(*m_temp);
    QCOMPARE(m_temp->recordCount(), 0);
    QCOMPARE(m_temp->indexName(), QString());
    closeWorkTable(*m_temp);
    QVERIFY(!m_temp->active());
}

void TestReportRunner::failedReportLeavesTablesAsTheyWere() {
    addEmployee("Zoe", "Adams", 3, "Cook", QDate(2019, 6, 1), 15.5);
    addEmployee("Al", "Young", 1, "Cook", QDate(2020, 1, 31), 12);
    // Moves the employee cursor to the second row so the test can check afterwards that the failed
    // run left it there.
    m_emp->first();
    m_emp->next();
    const int employeesBefore = m_emp->recordCount();
    const int rowBefore = m_emp->recNo();
    writeLayout("Notes.fr3", R"(<report>
      <masterData height="6" pipe="frxDBDataset3">
        <text left="0" top="0" width="100" height="6">[frxDBDataset3."Nmae"]</text>
      </masterData>
    </report>)");
    const PipeRegistry pipes = programPipes(*m_emp, *m_hours, *m_temp);
    try {
        // Declared inside the try block, so stack unwinding destroys the scope and closes the work
        // table before the catch runs.
        WorkTableScope scope(*m_temp);
        appendTempRow(*m_temp, "row");
        prepareReport(m_appFolder->path(), "Notes.fr3", pipes);
        QFAIL("a layout naming a missing column ran");
    } catch (const DataError& error) {
        QVERIFY(
            error.message().contains("line 3: the pipe \"frxDBDataset3\" has no column \"Nmae\""));
    }
    QVERIFY(!m_temp->active());
    QCOMPARE(m_emp->recordCount(), employeesBefore);
    QCOMPARE(m_emp->recNo(), rowBefore);
    // FLName "Al Young" confirms that the cursor is still on the second appended employee.
    QCOMPARE(m_emp->asString(u"FLName"), QString("Al Young"));
}

QTEST_MAIN(TestReportRunner)
#include "tst_ReportRunner.moc"
