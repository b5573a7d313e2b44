/*
 * Checks the layout reader. It covers reading a layout file into a ReportLayout, page sizes, the
 * errors raised for bad XML and out-of-range values, a missing file, and the full example from the
 * layout documentation run through ReportEngine. parseLayout takes the bytes and a file name used
 * in messages. Each rejection is a DataError whose message starts with that name and the line at
 * issue, followed by the reason. Test data is found through the RTB_TEST_DATA environment
 * variable, and the US English default locale set once fixes how the printed date and time appear.
 */
#include "ReportFixtures.h"
#include "ReportInspect.h"
#include "data/DataError.h"
#include "reports/LayoutReader.h"
#include "reports/ReportEngine.h"

#include <QtTest>

using namespace rtb;

class TestLayoutReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Set once for the whole run, so that the example's printing time reads in US month/day/year
    // form with AM and PM.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void readsTheNotesLayout();
    void readsPageSizes_data();
    void readsPageSizes();
    void rejectsFaults_data();
    void rejectsFaults();
    void boundsOfValues_data();
    void boundsOfValues();
    void missingFileIsAnError();
    void documentedExampleRuns();
};

void TestLayoutReader::readsTheNotesLayout() {
    const QString path =
        qEnvironmentVariable("RTB_TEST_DATA") + "/reports/layouts/notes-by-date.fr3";
    const ReportLayout layout = readLayoutFile(path);
    QCOMPARE(layout.title, QString("Weekly Notes"));
    // Letter size in millimetres, with 10 mm margins on every side.
    QCOMPARE(layout.page.size(), QSizeF(215.9, 279.4));
    QCOMPARE(layout.page.margins, QMarginsF(10, 10, 10, 10));

    QCOMPARE(layout.groupHeaders.size(), size_t(1));
    const Band& group = layout.groupHeaders.front();
    // The date group starts each group on a new page, restarts page numbers and keeps the group
    // together.
    QVERIFY(group.newPage && group.resetPageNumbers && group.keepTogether);
    QCOMPARE(group.condition.pipe, QString("frxDBDataset3"));
    QCOMPARE(group.condition.column, QString("Date"));

    QVERIFY(layout.masterData);
    QCOMPARE(layout.masterData->pipe, QString("frxDBDataset3"));
    // Objects keep the file's order; the third one is the notes text.
    const ReportObject& notes = layout.masterData->objects.at(2);
    QCOMPARE(notes.type, ReportObject::Type::Text);
    QVERIFY(notes.grow && notes.wordWrap);
    // Stored in points: 13 px × 0.75 = 9.75 pt.
    QCOMPARE(notes.font.pointSize, 13 * 0.75); // 13 pixels at 96 per inch
    QCOMPARE(notes.rect, QRectF(75, 1, 120.9, 6));
    // The whole text is a single expression naming the Notes column.
    QCOMPARE(notes.textTemplate.segments.size(), 1);
    QCOMPARE(notes.textTemplate.segments[0].expression->column, QString("Notes"));

    const ReportObject& heading = group.objects.at(2);
    QVERIFY(heading.font.bold);
    QCOMPARE(heading.alignment, Qt::AlignHCenter | Qt::AlignVCenter);
    // In the heading, a literal segment comes before the expression.
    QCOMPARE(heading.textTemplate.segments[0].literal, QString("Notes for "));

    QVERIFY(layout.pageFooter);
    QVERIFY(layout.pageFooter->objects.front().textTemplate.usesPageNumbers());
    // Bands absent from the file stay unset.
    QVERIFY(!layout.reportTitle && !layout.reportSummary && !layout.pageHeader);
}

void TestLayoutReader::readsPageSizes_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QSizeF>("size");
    // With no page element the page is A4, 210 by 297.
    QTest::newRow("default A4") << "" << QSizeF(210, 297);
    QTest::newRow("letter") << R"(<page size="Letter"/>)" << QSizeF(215.9, 279.4);
    // Size names ignore letter case, and landscape swaps the width and height.
    QTest::newRow("letter landscape")
        << R"(<page size="letter" orientation="landscape"/>)" << QSizeF(279.4, 215.9);
    QTest::newRow("custom")
        << R"(<page size="custom" width="100" height="50" left="0" top="0" right="0" bottom="0"/>)"
        << QSizeF(100, 50);
}

void TestLayoutReader::readsPageSizes() {
    QFETCH(QString, page);
    QFETCH(QSizeF, size);
    // Wraps the page element in a bare report, so that only its size is in play.
    const ReportLayout layout = parseLayout(("<report>" + page + "</report>").toUtf8(), "x.fr3");
    QCOMPARE(layout.page.size(), size);
}

void TestLayoutReader::rejectsFaults_data() {
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");

    QTest::newRow("unclosed element")
        << "<report>\n<masterData height='5' pipe='p'>\n</report>" << 3 << "";
    // Text that is not XML is refused on its first line.
    QTest::newRow("not xml") << "Object frxReport1: TfrxReport\n  Version = '1'" << 1 << "";
    // A well-formed document with a different root element is named in the message.
    QTest::newRow("other document")
        << "<?xml version='1.0'?>\n<TfrxReport/>" << 2 << "<TfrxReport>";
    QTest::newRow("unknown band") << "<report>\n\n<band height='5'/>\n</report>" << 3
                                  << "unknown element <band>";
    QTest::newRow("unknown object")
        << "<report>\n<masterData height='5' pipe='p'>\n<barcode/>\n</masterData>\n</report>" << 3
        << "unknown element <barcode>";
    // A misspelt height is reported as the required height being absent.
    QTest::newRow("misspelt attribute")
        << "<report>\n<pageFooter heigth='5'/>\n</report>" << 2 << "needs the attribute height";
    QTest::newRow("unknown attribute")
        << "<report>\n<pageFooter height='5' colour='red'/>\n</report>" << 2
        << "no attribute colour";
    QTest::newRow("not a number") << "<report>\n<pageFooter height='five'/>\n</report>" << 2
                                  << "height=\"five\" is not a number";
    QTest::newRow("negative size")
        << "<report><pageFooter height='5'>\n<text left='0' top='0' width='-4' height='5'/>"
           "</pageFooter></report>"
        << 2 << "width must not be negative";
    // A column reference needs the quoted form p."A"; a bare column name is an unknown expression.
    QTest::newRow("column without quotes")
        << "<report><pageFooter height='5'>\n<text left='0' top='0' width='4' height='5'>"
           "[frxDBDataset3.Name]</text></pageFooter></report>"
        << 2 << "unknown expression [frxDBDataset3.Name]";
    QTest::newRow("open bracket")
        << "<report><pageFooter height='5'>\n\n<text left='0' top='0' width='4' height='5'>"
           "Page [Page#</text></pageFooter></report>"
        << 3 << "without its";
    QTest::newRow("element inside text")
        << "<report><pageFooter height='5'>\n<text left='0' top='0' width='4' height='5'>"
           "a <b>bold</b> word</text></pageFooter></report>"
        << 2 << "no elements";
    QTest::newRow("bad colour")
        << "<report><pageFooter height='5'>\n<rect left='0' top='0' width='4' height='5' "
           "fill='greyish'/></pageFooter></report>"
        << 2 << "fill=\"greyish\" is not a colour";
    QTest::newRow("bad format")
        << "<report><pageFooter height='5'>\n<text left='0' top='0' width='4' height='5' "
           "format='money'>x</text></pageFooter></report>"
        << 2 << "unknown display format";
    QTest::newRow("bad font size")
        << "<report><pageFooter height='5'>\n<text left='0' top='0' width='4' height='5' "
           "size='big'>x</text></pageFooter></report>"
        << 2 << "not a font size";
    QTest::newRow("footer without group") << "<report>\n<masterData height='5' pipe='p'/>\n"
                                             "<groupFooter height='5'/>\n</report>"
                                          << 3 << "without a <groupHeader>";
    QTest::newRow("group after data") << "<report>\n<masterData height='5' pipe='p'/>\n"
                                         "<groupHeader height='5' condition='p.\"A\"'/>\n</report>"
                                      << 3 << "must come before <masterData>";
    QTest::newRow("condition is not a column")
        << "<report>\n<groupHeader height='5' condition='[Page#]'/>\n"
           "<masterData height='5' pipe='p'/>\n</report>"
        << 2 << "must name a column";
    QTest::newRow("two titles")
        << "<report>\n<reportTitle height='5'/>\n<reportTitle height='5'/>\n"
           "</report>"
        << 3 << "only once";
    QTest::newRow("unknown page size")
        << "<report>\n<page size='A9'/>\n</report>" << 2 << "unknown page size";
    QTest::newRow("margins fill the page")
        << "<report>\n<page size='custom' width='20' height='20' left='10' right='10'/>\n</report>"
        << 2 << "no room";
    // An optional part with no expression inside it is refused.
    QTest::newRow("optional part without an expression")
        << "<report><pageFooter height='5'>\n\n<text left='0' top='0' width='4' height='5'>"
           "[p.\"A\"][( and more)]</text></pageFooter></report>"
        << 3 << "optional part";
    // Optional parts cannot contain one another.
    QTest::newRow("optional parts nested")
        << "<report><pageFooter height='5'>\n<text left='0' top='0' width='4' height='5'>"
           "[([p.\"A\"][( [p.\"B\"])])]</text></pageFooter></report>"
        << 2 << "do not nest";
    QTest::newRow("optional part not closed")
        << "<report><pageFooter height='5'>\n<text left='0' top='0' width='4' height='5'>"
           "[p.\"A\"][( x[p.\"B\"]</text></pageFooter></report>"
        << 2 << "without its";
    QTest::newRow("data header after data")
        << "<report>\n<masterData height='5' pipe='p'/>\n<dataHeader height='5'/>\n</report>" << 3
        << "must come before <masterData>";
    QTest::newRow("two data headers")
        << "<report>\n<dataHeader height='5'/>\n<dataHeader height='5'/>\n</report>" << 3
        << "only once";
    // A data header is refused when no masterData follows it.
    QTest::newRow("data header without data")
        << "<report>\n<dataHeader height='5'/>\n</report>" << 3 << "needs a <masterData>";
    // Three columns with two gaps of 100 mm each need more than A4's 210 mm width.
    QTest::newRow("columns wider than the page")
        << "<report>\n<page size='A4'/>\n<masterData height='5' pipe='p' columns='3' "
           "columnGap='100'/>\n</report>"
        << 3 << "no room for the columns";
    // Header and footer heights of 40 and 35 on a page 100 high are refused for leaving no room.
    QTest::newRow("page header and footer fill the page")
        << "<report>\n<page size='custom' width='100' height='100'/>\n"
           "<pageHeader height='40'/>\n<pageFooter height='35'/>\n</report>"
        << 4 << "leave no room";
    // A picture's file may use only the [AppDir] placeholder, not a column.
    QTest::newRow("picture with a column")
        << "<report><pageFooter height='5'>\n<picture left='0' top='0' width='4' height='5' "
           "file='[p.\"Photo\"]'/></pageFooter></report>"
        << 2 << "only [AppDir]";
}

void TestLayoutReader::rejectsFaults() {
    QFETCH(QString, xml);
    QFETCH(int, line);
    QFETCH(QString, reason);
    try {
        parseLayout(xml.toUtf8(), "/home/u/Documents/quillfen/rtb/Notes.fr3");
        // Reached only when parsing did not throw.
        QFAIL("the layout was accepted");
    } catch (const DataError& error) {
        // Each message starts with the file name exactly as it was passed, and then the line at
        // issue.
        const QString expectedStart =
            QString(
                "Error in report layout \"/home/u/Documents/quillfen/rtb/Notes.fr3\", line %1: ")
                .arg(line);
        // QVERIFY2 prints the actual message when the check fails.
        QVERIFY2(error.message().startsWith(expectedStart), qPrintable(error.message()));
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
    }
}

// Values the outputs cannot draw are refused with the line; the largest and smallest that are
// drawn correctly are taken.
void TestLayoutReader::boundsOfValues_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("band");   // attributes of <masterData>
    QTest::addColumn<QString>("object"); // an object in it
    QTest::addColumn<QString>("reason"); // empty: accepted

    // %1 takes extra attributes for the text object.
    const QString text = "<text left='0' top='0' width='10' height='5' %1>x</text>";
    const QString box = "<rect left='%1' top='%2' width='%3' height='%4'/>";
    // Font sizes from 1 pt to 500 pt, inclusive, are accepted.
    QTest::newRow("largest font") << ""
                                  << "" << text.arg("size='500pt'") << "";
    QTest::newRow("font too large") << ""
                                    << "" << text.arg("size='501pt'") << "size=\"501pt\"";
    // 700 px is 525 pt at 0.75 points per pixel, which is above the 500 pt limit.
    QTest::newRow("font too large in pixels") << ""
                                              << "" << text.arg("size='700px'") << "size=\"700px\"";
    QTest::newRow("smallest font") << ""
                                   << "" << text.arg("size='1pt'") << "";
    QTest::newRow("font too small") << ""
                                    << "" << text.arg("size='0.5pt'") << "size=\"0.5pt\"";
    // A size without a unit must still lie in range, and zero does not.
    QTest::newRow("zero font") << ""
                               << "" << text.arg("size='0'") << "size=\"0\"";
    // Positions down to -5000 and sizes up to 5000 are accepted, both inclusive.
    QTest::newRow("far left and up")
        << ""
        << "" << box.arg("-5000").arg("-5000").arg("5000").arg("5000") << "";
    // Half a unit past the bound is enough to be refused.
    QTest::newRow("left too far") << ""
                                  << "" << box.arg("5000.5").arg("0").arg("1").arg("1")
                                  << "left must be between -5000 and 5000";
    QTest::newRow("top too far up") << ""
                                    << "" << box.arg("0").arg("-6000").arg("1").arg("1")
                                    << "top must be between -5000 and 5000";
    QTest::newRow("width too large")
        << ""
        << "" << box.arg("0").arg("0").arg("1e6").arg("1") << "width must be between 0 and 5000";
    // Line ends share the position bounds.
    QTest::newRow("line end too far") << ""
                                      << ""
                                      << "<line x1='0' y1='0' x2='99999' y2='0'/>"
                                      << "x2 must be between";
    // Line widths are accepted up to 100, inclusive.
    QTest::newRow("thickest line") << ""
                                   << ""
                                   << "<line x1='0' y1='0' x2='9' y2='0' width='100'/>"
                                   << "";
    QTest::newRow("line too thick") << ""
                                    << ""
                                    << "<line x1='0' y1='0' x2='9' y2='0' width='100.5'/>"
                                    << "width must be between 0 and 100";
    // Outline widths and frame widths share the range 0 to 100.
    QTest::newRow("outline too thick") << ""
                                       << ""
                                       << "<rect left='0' top='0' width='9' height='9' "
                                          "lineWidth='500'/>"
                                       << "lineWidth must be between 0 and 100";
    QTest::newRow("frame too thick")
        << ""
        << "" << text.arg("frame='all' frameWidth='101'") << "frameWidth must be between";
    // Band heights above 5000 are refused; this row sets height itself, so the default height is
    // not added.
    QTest::newRow("band too high") << ""
                                   << "height='5001'"
                                   << ""
                                   << "height must be between";
    // A custom page of 5000 by 5000 is accepted with its default margins.
    QTest::newRow("largest page") << "<page size='custom' width='5000' height='5000'/>"
                                  << ""
                                  << ""
                                  << "";
    QTest::newRow("page too wide") << "<page size='custom' width='5001' height='100'/>"
                                   << ""
                                   << ""
                                   << "width must be between";
    QTest::newRow("margin too wide") << "<page left='9999'/>"
                                     << ""
                                     << ""
                                     << "left must be between 0 and 5000";
    // A negative margin gets its own message.
    QTest::newRow("negative margin") << "<page top='-1'/>"
                                     << ""
                                     << ""
                                     << "top must not be negative";
    QTest::newRow("negative gap") << ""
                                  << "columns='2' columnGap='-1'"
                                  << ""
                                  << "columnGap must not be negative";
    QTest::newRow("column too wide") << ""
                                     << "columns='2' columnWidth='6000'"
                                     << ""
                                     << "columnWidth must be between";
    QTest::newRow("no column width") << ""
                                     << "columns='2' columnWidth='0'"
                                     << ""
                                     << "columnWidth must be above 0";
    QTest::newRow("no columns") << ""
                                << "columns='0'"
                                << ""
                                << "columns must be";
    // 50 columns is the most accepted; 0 and 51 are refused.
    QTest::newRow("many columns") << ""
                                  << "columns='50'"
                                  << ""
                                  << "";
    QTest::newRow("too many columns") << ""
                                      << "columns='51'"
                                      << ""
                                      << "columns must be";
    // skip must be a non-negative number; both -1 and text are refused.
    QTest::newRow("negative skip") << ""
                                   << "skip='-1'"
                                   << ""
                                   << "skip must be";
    QTest::newRow("skip not a number") << ""
                                       << "skip='two'"
                                       << ""
                                       << "skip must be";
}

void TestLayoutReader::boundsOfValues() {
    QFETCH(QString, page);
    QFETCH(QString, band);
    QFETCH(QString, object);
    QFETCH(QString, reason);
    // masterData needs a height, so a default is added unless the row gives its own.
    const QString height = band.contains("height") ? QString() : QString("height='10' ");
    const QString xml =
        QString("<report>\n%1\n<masterData pipe='p' %2>\n%3\n</masterData>\n</report>")
            .arg(page, height + band, object);
    // Where the fault is: the page on line 2, the band on line 3, the object on line 4.
    const int line = !page.isEmpty() ? 2 : !band.isEmpty() ? 3 : 4;
    try {
        parseLayout(xml.toUtf8(), "Mailing.fr3");
        // An accepted layout passes only when no reason was expected.
        QVERIFY2(reason.isEmpty(), "the layout was accepted");
    } catch (const DataError& error) {
        // A rejection passes only when one was expected.
        QVERIFY2(!reason.isEmpty(), qPrintable(error.message()));
        QVERIFY2(error.message().startsWith(
                     QString("Error in report layout \"Mailing.fr3\", line %1: ").arg(line)),
                 qPrintable(error.message()));
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
    }
}

void TestLayoutReader::missingFileIsAnError() {
    QTemporaryDir dir;
    // The path names a file inside a new, empty folder.
    const QString path = dir.filePath("none.fr3");
    try {
        readLayoutFile(path);
        QFAIL("a missing file was read");
    } catch (const DataError& error) {
        // The message names the path in quotes.
        QVERIFY(error.message().startsWith("Cannot open file \"" + path + "\""));
    }
}

// The complete example of the layout documentation reads and runs as it stands.
void TestLayoutReader::documentedExampleRuns() {
    // The markdown file sits one folder above the test data, under docs.
    QFile doc(qEnvironmentVariable("RTB_TEST_DATA") + "/../docs/report-layouts.md");
    QVERIFY(doc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(doc.readAll());
    // The first ```xml fence; 7 is the length of "```xml" with its newline, which is skipped to
    // reach the XML.
    const qsizetype start = text.indexOf("```xml\n");
    QVERIFY(start >= 0);
    // The closing fence is the next ``` after the opening one.
    const qsizetype end = text.indexOf("```", start + 7);
    const QString xml = text.mid(start + 7, end - start - 7);

    auto table = fixtures::workTable();
    // Two notes rows a day apart, a Monday then a Tuesday, fill frxDBDataset3, the pipe the
    // example reads.
    table->appendRow(fixtures::notesRow("Ann Smith", 7, QDate(2025, 4, 14), "Opens the shop"));
    table->appendRow(fixtures::notesRow("Bob Jones", 8, QDate(2025, 4, 15), "Closes the shop"));
    PipeRegistry pipes;
    pipes.bind("frxDBDataset3", table);
    QTemporaryDir appFolder;
    // The app folder path ends in a slash and holds no files, and the fixed printing time makes
    // the printed date predictable.
    ReportEngine engine(
        parseLayout(xml.toUtf8(), "example.fr3"), pipes,
        ReportOptions{appFolder.path() + "/", QDateTime(QDate(2025, 4, 18), QTime(9, 0))});
    const ReportDocument document = engine.run();
    QCOMPARE(engine.warnings().size(), 1); // there is no logo.png in the folder
    // Each of the two dates fills a page of its own.
    QCOMPARE(document.pages.size(), size_t(2));
    const QStringList first = inspect::texts(document.pages[0]);
    QVERIFY(first.contains("Weekly Notes"));
    QVERIFY2(first.contains("Printed 4/18/25 at 9:00 AM"), qPrintable(first.join("|")));
    QVERIFY(first.contains("Notes for Monday"));
    QVERIFY(first.contains("End of Monday"));
    // Page numbers restart for each group, so the first date's page is 1 of 1.
    QVERIFY(first.contains("Page 1 of 1"));
    const QStringList second = inspect::texts(document.pages[1]);
    QVERIFY(second.contains("Notes for Tuesday"));
    // The closing text appears on the last page.
    QVERIFY(second.contains("End of the report."));
}

QTEST_MAIN(TestLayoutReader)
#include "tst_LayoutReader.moc"
