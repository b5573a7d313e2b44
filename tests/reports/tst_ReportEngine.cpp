/*
 * Runs ReportEngine over small XML layouts and in-memory tables, then checks the laid-out pages:
 * where text boxes, lines and pictures land, page numbering, group sums, warnings and layout
 * errors. Each test binds tables by name in a PipeRegistry, builds the engine directly or through
 * run, and reads the resulting ReportDocument with the inspect helpers. The helpers in the
 * anonymous namespaces build data and layouts. Most layouts use a 100 x 100 mm page without
 * margins and 10 mm bands, so ten bands fill a page and expected positions come out as multiples
 * of 10. initTestCase fixes a US English locale before any test, and the expected number, currency
 * and time strings rely on it.
 */
#include "ReportFixtures.h"
#include "ReportInspect.h"
#include "data/DataError.h"
#include "reports/LayoutReader.h"
#include "reports/ReportEngine.h"
#include "reports/TextMeasure.h"

#include <QtTest>

using namespace rtb;

// Each private slot is one test case run by QtTest; a slot ending in _data supplies the named rows
// that its namesake reads with QFETCH and runs once per row.
class TestReportEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every other slot; without it the "$3.75" style currency text and the short
    // time format compared below would follow the machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void notesReportBreaksNumbersAndGrows();
    void groupsStayTogether_data();
    void groupsStayTogether();
    void pageNumbersRestartPerGroup();
    void sumsOverGroupsAndReport();
    void pageBandsShowTheirPagesRows();
    void variables();
    void emptyReports_data();
    void emptyReports();
    void rejectsExpressions_data();
    void rejectsExpressions();
    void unreadablePictureIsLeftOut();
    void longBandContinuesOnNextPages();
    void headersRepeatOnContinuingPages();
    void headingStartsABandTallerThanAPage();
    void titleAndPictureHigherThanAPage();
    void labelsFillAcrossThenDown_data();
    void labelsFillAcrossThenDown();
    void groupHeaderEndsTheRowOfColumns();
    void emptyTextsGiveUpTheirHeight_data();
    void emptyTextsGiveUpTheirHeight();
    void growingTextPushesObjectsBelow_data();
    void growingTextPushesObjectsBelow();

private:
    // Lays out a layout string with a fixed application directory and a fixed moment, so [AppDir],
    // [Date] and [Time] render the same on every run; warnings, when asked for, are copied out
    // after the run.
    static ReportDocument run(const QString& xml, const PipeRegistry& pipes,
                              QStringList* warnings = nullptr);
};

namespace {

// 279.4 - 10 - 8 = 261.4 mm; text box bottoms on the Letter pages are compared against it with
// 1e-6 of slack.
constexpr double kLetterContentBottom = 279.4 - 10 - 8; // bottom margin and page footer

// Long enough to wrap to at least three lines in the note column; its text is compared after
// simplified(), so the line breaks added by wrapping do not matter.
const QString kLongNote = QStringLiteral(
    "Covering the front desk until noon, then the inventory count in the back room. Signs the "
    "delivery slips and calls the supplier about the broken shelf before leaving.");

// Three days of notes: 20 rows on Monday, 5 on Tuesday, 35 on Wednesday of which two are long.
std::shared_ptr<MemoryCursor> sixtyNotes() {
    // The ids run on across days, so the names come out as Employee 1 to Employee 60 in data
    // order.
    auto table = fixtures::workTable();
    const QDate monday(2025, 4, 14);
    const int perDay[] = {20, 5, 35};
    int id = 1;
    for (int day = 0; day < 3; ++day) {
        for (int i = 0; i < perDay[day]; ++i, ++id) {
            // On the third day i == 3 and i == 10 give ids 20 + 5 + 4 = 29 and 20 + 5 + 11 = 36;
            // these are the only two long notes, which the final count of grown notes depends on.
            const bool isLong = day == 2 && (i == 3 || i == 10);
            table->appendRow(fixtures::notesRow(QString("Employee %1").arg(id), id,
                                                monday.addDays(day),
                                                isLong ? kLongNote : QString("Note %1").arg(id)));
        }
    }
    return table;
}

// Name of every data row on a page, in order.
QStringList names(const ReportPage& page) {
    // The "Employee " prefix keeps headings, dates and page numbers out, so the list holds only
    // data rows, in the order inspect returns them.
    return inspect::textsStartingWith(page, "Employee ");
}

// A small page of 100 x 100 mm without margins: group headers and rows 10 mm high.
QString groupedLayout(const QString& groupAttributes, const QString& footer = QString()) {
    // %1 adds attributes to the group header and %2 adds bands after the data. The group condition
    // on the Group column starts a new heading at each change of value. With 10 mm bands on a 100
    // mm page, exactly ten bands fit on a page.
    return QString(R"(<report>
  <page size="custom" width="100" height="100" left="0" top="0" right="0" bottom="0"/>
  <groupHeader height="10" condition='p."Group"' %1>
    <text left="0" top="0" width="100" height="10">Group [p."Group"]</text>
  </groupHeader>
  <masterData height="10" pipe="p">
    <text left="0" top="0" width="100" height="10">[p."Item"]</text>
  </masterData>
  %2
</report>)")
        .arg(groupAttributes, footer);
}

// Group n is named by letter 'A' + n and gets sizes[n] rows named "item 1" upward, each with an
// Amount of 1.0. For example {5, 4} gives five A rows and then four B rows. An empty list gives a
// table with its columns and no rows.
std::shared_ptr<MemoryCursor> groupedRows(const QList<int>& sizes) {
    auto table = std::make_shared<MemoryCursor>(QList<MemoryCursor::Column>{
        {"Group", FieldKind::Text}, {"Item", FieldKind::Text}, {"Amount", FieldKind::Currency}});
    for (int group = 0; group < sizes.size(); ++group) {
        for (int i = 0; i < sizes[group]; ++i)
            table->appendRow({QString(QChar('A' + group)), QString("item %1").arg(i + 1), 1.0});
    }
    return table;
}

// The page each group's heading ended up on, from 1.
QList<int> headingPages(const ReportDocument& document) {
    // Appends a page's 1-based number once for each "Group " heading on it, so two headings on
    // page 1 and one on page 2 give {1, 1, 2}.
    QList<int> pages;
    for (size_t i = 0; i < document.pages.size(); ++i) {
        const qsizetype count = inspect::textsStartingWith(document.pages[i], "Group ").size();
        for (qsizetype n = 0; n < count; ++n)
            pages.append(int(i) + 1);
    }
    return pages;
}

} // namespace

ReportDocument TestReportEngine::run(const QString& xml, const PipeRegistry& pipes,
                                     QStringList* warnings) {
    // The layout name "test.fr3" is the one the error messages in rejectsExpressions must quote.
    ReportEngine engine(parseLayout(xml.toUtf8(), "test.fr3"), pipes,
                        ReportOptions{"/home/u/Documents/quillfen/rtb/",
                                      QDateTime(QDate(2025, 4, 18), QTime(16, 5))});
    ReportDocument document = engine.run();
    if (warnings)
        *warnings = engine.warnings();
    return document;
}

// Reads the notes layout from the directory named by RTB_TEST_DATA and binds the data under the
// name that layout refers to. The time comes from the clock, so nothing checked here depends on
// the date or time variables.
void TestReportEngine::notesReportBreaksNumbersAndGrows() {
    PipeRegistry pipes;
    pipes.bind("frxDBDataset3", sixtyNotes());
    const QString path =
        qEnvironmentVariable("RTB_TEST_DATA") + "/reports/layouts/notes-by-date.fr3";
    ReportEngine engine(readLayoutFile(path), pipes,
                        ReportOptions{"/app/", QDateTime::currentDateTime()});
    const ReportDocument document = engine.run();

    // Letter paper, 215.9 x 279.4 mm.
    QCOMPARE(document.pageSize, QSizeF(215.9, 279.4));
    QVERIFY(document.pages.size() >= 5);

    // Every day starts a page with its heading; its pages are numbered from 1.
    QStringList headings;
    QList<int> numbers;
    QStringList allNames;
    for (const ReportPage& page : document.pages) {
        // Joining the matches gives an empty string for a page without a heading, which is how
        // continuation pages show up in headings.
        headings.append(inspect::textsStartingWith(page, "Notes for ").join(""));
        numbers.append(page.number);
        // Each page carries exactly one page-number text, and it matches the page's own number.
        QCOMPARE(inspect::textsStartingWith(page, "Page "),
                 QStringList{QString("Page %1").arg(page.number)});
        allNames += names(page);
    }
    // Monday needs two pages, then Tuesday and Wednesday each start a page; numbering restarts at
    // each day, hence 1, 2, 1, 1.
    QCOMPARE(headings.mid(0, 4),
             (QStringList{"Notes for Monday", "", "Notes for Tuesday", "Notes for Wednesday"}));
    QCOMPARE(numbers.mid(0, 4), (QList<int>{1, 2, 1, 1}));
    // Pages after the fourth can only be Wednesday continuing: they have no heading and count on
    // from the page before.
    for (qsizetype i = 4; i < numbers.size(); ++i) {
        QCOMPARE(headings[i], QString());
        QCOMPARE(numbers[i], numbers[i - 1] + 1);
    }
    QVERIFY(inspect::findText(document.pages[0], "4/14/2025"));
    QVERIFY(inspect::findText(document.pages[3], "4/16/2025"));

    // Nothing lost, nothing twice, in order.
    QCOMPARE(allNames.size(), 60);
    for (int i = 0; i < 60; ++i)
        QCOMPARE(allNames[i], QString("Employee %1").arg(i + 1));

    // Monday: heading (13 mm) and 15 rows of 15 mm fill the first page (a 16th would end at
    // 263 mm, below the footer at 261.4 mm); the other 5 go on the second page.
    QCOMPARE(names(document.pages[0]).size(), 15);
    QCOMPARE(names(document.pages[1]).size(), 5);
    QCOMPARE(names(document.pages[2]).size(), 5);
    // The 16th row starts its page at 10 mm, and the name sits 1 mm inside its row; rowTop below
    // subtracts the same 1 mm.
    QCOMPARE(inspect::findText(document.pages[1], "Employee 16")->rect.top(), 10.0 + 1.0);

    // No band reaches into the page footer.
    for (const ReportPage& page : document.pages) {
        for (const TextBox* box : inspect::textBoxes(page)) {
            // The page-number text is skipped because it lies in the footer itself.
            if (!box->text().startsWith("Page "))
                QVERIFY2(box->rect.bottom() <= kLetterContentBottom + 1e-6,
                         qPrintable(box->text()));
        }
    }

    // A long note grows: wrapped lines, a taller box, the rule under it and the next row move
    // down; the ID beside it stays where it was.
    int grown = 0;
    for (const ReportPage& page : document.pages) {
        const auto boxes = inspect::textBoxes(page);
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            if (!boxes[i]->text().startsWith("Covering"))
                continue;
            ++grown;
            const TextBox& note = *boxes[i];
            // Relies on each row emitting its name, then its ID, then its note, so the two boxes
            // before a note belong to the same row.
            const TextBox& name = *boxes[i - 2];
            const TextBox& id = *boxes[i - 1];
            const double rowTop = name.rect.top() - 1;
            QVERIFY(name.text().startsWith("Employee "));
            QVERIFY(note.lines.size() >= 3);
            QCOMPARE(note.text().simplified(), kLongNote);
            QCOMPARE(note.rect.top(), rowTop + 1);
            // The grown box height is its wrapped lines times the line height plus the text gap
            // above and below; for example 3 lines of 4 mm with a 1 mm gap would give 14 mm.
            QCOMPARE(note.rect.height(), note.lines.size() * note.lineHeight + 2 * kTextGapY);
            QVERIFY(note.rect.height() > 6);
            // The ID keeps its designed offset of 7 mm from the row top however tall the note
            // grows.
            QCOMPARE(id.rect.top(), rowTop + 7);
            // The designed note height is 6 mm, so growth is the extra height that everything
            // below the note must move down by.
            const double growth = note.rect.height() - 6;

            bool ruleMoved = false;
            for (const Primitive& item : page.items) {
                if (const auto* line = std::get_if<LineShape>(&item))
                    ruleMoved = ruleMoved || qFuzzyCompare(line->line.y1(), rowTop + 14 + growth);
            }
            QVERIFY(ruleMoved);
            // The next row starts at the designed 15 mm row height plus the growth, and its name 1
            // mm lower; with 8 mm of growth that is rowTop + 24.
            if (i + 1 < boxes.size() && boxes[i + 1]->text().startsWith("Employee "))
                QCOMPARE(boxes[i + 1]->rect.top(), rowTop + 15 + growth + 1);
        }
    }
    // Exactly the two long notes from sixtyNotes are found.
    QCOMPARE(grown, 2);
}

void TestReportEngine::groupsStayTogether_data() {
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QList<int>>("pages");

    // A page holds ten bands. The first group fills six.
    QTest::newRow("flows on") << "" << QList<int>{5, 4} << QList<int>{1, 1};
    // With keepTogether the five bands do not fit in the four left, so B's heading moves to page
    // 2.
    QTest::newRow("kept together") << "keepTogether='true'" << QList<int>{5, 4} << QList<int>{1, 2};
    QTest::newRow("fits in the rest")
        << "keepTogether='true'" << QList<int>{5, 3} << QList<int>{1, 1};
    QTest::newRow("longer than a page flows on")
        << "keepTogether='true'" << QList<int>{5, 12} << QList<int>{1, 1};
    QTest::newRow("new page each")
        << "newPage='true'" << QList<int>{1, 1, 1} << QList<int>{1, 2, 3};
    // A heading would fit in the last slot but its first row would not.
    QTest::newRow("heading not alone at the foot") << "" << QList<int>{8, 3} << QList<int>{1, 2};
}

void TestReportEngine::groupsStayTogether() {
    QFETCH(QString, attributes);
    QFETCH(QList<int>, sizes);
    QFETCH(QList<int>, pages);
    PipeRegistry pipes;
    pipes.bind("p", groupedRows(sizes));
    const ReportDocument document = run(groupedLayout(attributes), pipes);
    // Checks where each heading landed; the loop below checks that no box passes the page foot and
    // that every row is printed exactly once.
    QCOMPARE(headingPages(document), pages);

    int rows = 0;
    for (const ReportPage& page : document.pages) {
        for (const TextBox* box : inspect::textBoxes(page)) {
            QVERIFY(box->rect.bottom() <= 100 + 1e-6);
            rows += box->text().startsWith("item ") ? 1 : 0;
        }
    }
    int expectedRows = 0;
    for (int size : sizes)
        expectedRows += size;
    QCOMPARE(rows, expectedRows);
}

void TestReportEngine::pageNumbersRestartPerGroup() {
    PipeRegistry pipes;
    // Ten bands fit above the footer. A: heading and 12 rows, pages 1 and 2. B starts on page 2
    // below A's last rows, so its numbering restarts with the next page (3 and 4). C's heading
    // and first row do not fit at the foot of page 4: C starts page 5, numbered 1 again.
    pipes.bind("p", groupedRows({12, 25, 3}));
    const QString footer = R"(<pageFooter height="10">
        <text left="0" top="0" width="100" height="10">Page [Page#] of [TotalPages#]</text>
      </pageFooter>)";
    // Making the page 110 mm tall leaves ten 10 mm bands above the 10 mm footer, as the counts in
    // the comment above assume.
    const QString layout =
        groupedLayout("resetPageNumbers='true'", footer)
            .replace(R"(width="100" height="100")", R"(width="100" height="110")");
    const ReportDocument document = run(layout, pipes);

    QStringList footers;
    for (const ReportPage& page : document.pages)
        footers += inspect::textsStartingWith(page, "Page ");
    // TotalPages# counts the pages of the current numbering run, not of the whole document: A's
    // and B's runs have two pages, C's has one.
    QCOMPARE(footers, (QStringList{"Page 1 of 2", "Page 2 of 2", "Page 1 of 2", "Page 2 of 2",
                                   "Page 1 of 1"}));
    QCOMPARE(headingPages(document), (QList<int>{1, 2, 5}));
    // The footer sits at the foot of every page.
    QCOMPARE(inspect::findText(document.pages[0], "Page 1 of 2")->rect.top(), 100.0);
}

void TestReportEngine::sumsOverGroupsAndReport() {
    auto table = std::make_shared<MemoryCursor>(QList<MemoryCursor::Column>{
        {"Group", FieldKind::Text}, {"Item", FieldKind::Text}, {"Amount", FieldKind::Currency}});
    table->appendRow({"A", "one", 1.5});
    table->appendRow({"A", "two", 2.25});
    // An empty Amount adds nothing to the sums: A totals 1.5 + 2.25 = 3.75 and the whole report
    // 3.75 + 10 = 13.75.
    table->appendRow({"A", "empty", QVariant()});
    table->appendRow({"B", "three", 10.0});
    PipeRegistry pipes;
    pipes.bind("p", table);
    const QString layout = groupedLayout("", R"(
  <groupFooter height="10">
    <text left="0" top="0" width="100" height="10" format="currency">Total [p."Group"]: [SUM(p."Amount")]</text>
  </groupFooter>
  <reportSummary height="10">
    <text left="0" top="0" width="100" height="10" format="currency">All: [SUM(p."Amount")]</text>
  </reportSummary>)");
    const ReportDocument document = run(layout, pipes);
    QStringList totals;
    for (const ReportPage& page : document.pages) {
        totals += inspect::textsStartingWith(page, "Total ");
        totals += inspect::textsStartingWith(page, "All: ");
    }
    // A group footer sums only its own group's rows, and the summary sums every row; the currency
    // format with the US locale gives the dollar sign and two decimals.
    QCOMPARE(totals, (QStringList{"Total A: $3.75", "Total B: $10.00", "All: $13.75"}));
}

void TestReportEngine::pageBandsShowTheirPagesRows() {
    PipeRegistry pipes;
    pipes.bind("p", groupedRows({25}));
    const QString layout = R"(<report>
      <page size="custom" width="100" height="100" left="0" top="0" right="0" bottom="0"/>
      <reportTitle height="10"><text left="0" top="0" width="100" height="10">Title</text></reportTitle>
      <pageHeader height="10"><text left="0" top="0" width="100" height="10">From [p."Item"]</text></pageHeader>
      <masterData height="10" pipe="p"><text left="0" top="0" width="100" height="10">[p."Item"]</text></masterData>
      <pageFooter height="10"><text left="0" top="0" width="100" height="10">To [p."Item"]</text></pageFooter>
    </report>)";
    const ReportDocument document = run(layout, pipes);
    // The title comes first, then the header; 7 rows fit on the first page, 8 on the next.
    QCOMPARE(document.pages.size(), size_t(4));
    // The page header's text comes first in the page's item order even though it is placed below
    // the title, at 10 mm against the title's 0.
    QCOMPARE(inspect::texts(document.pages[0]).mid(0, 3),
             (QStringList{"From item 1", "Title", "item 1"}));
    QCOMPARE(inspect::findText(document.pages[0], "Title")->rect.top(), 0.0);
    QCOMPARE(inspect::findText(document.pages[0], "From item 1")->rect.top(), 10.0);
    // The page header shows the first row printed on its page and the page footer shows the last
    // one: items 1 to 7 on page 1 and 8 to 15 on page 2.
    QVERIFY(inspect::findText(document.pages[0], "To item 7"));
    QVERIFY(inspect::findText(document.pages[1], "From item 8"));
    QVERIFY(inspect::findText(document.pages[1], "To item 15"));
    QVERIFY(inspect::findText(document.pages[3], "To item 25"));
}

void TestReportEngine::variables() {
    PipeRegistry pipes;
    // No pipe is bound; every text here uses only variables or literal text.
    const QString layout = R"(<report>
      <reportTitle height="30">
        <text left="0" top="0" width="190" height="5">[AppDir]Notes.fr3</text>
        <text left="0" top="5" width="190" height="5">[Date] [Time]</text>
        <text left="0" top="10" width="190" height="5" format="date:dddd, MMMM d, yyyy">[Date]</text>
        <text left="0" top="15" width="190" height="5">[[not an expression]</text>
      </reportTitle>
    </report>)";
    const ReportDocument document = run(layout, pipes);
    // [AppDir] is joined directly to the text after it; [Date] and [Time] use the locale's short
    // formats, the date format attribute applies its own pattern, and a doubled opening bracket
    // prints one literal bracket.
    QCOMPARE(inspect::texts(document.pages.at(0)),
             (QStringList{"/home/u/Documents/quillfen/rtb/Notes.fr3", "4/18/25 4:05 PM",
                          "Friday, April 18, 2025", "[not an expression]"}));
}

void TestReportEngine::emptyReports_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("texts");
    // A layout without bands still gives one empty page.
    QTest::newRow("no bands") << "<report/>" << QStringList();
    // With no data rows the summary band is still printed, and the group header and data band
    // print nothing.
    QTest::newRow("no rows") << groupedLayout("", R"(<reportSummary height="10">
        <text left="0" top="0" width="100" height="10">End</text></reportSummary>)")
                             << QStringList{"End"};
}

void TestReportEngine::emptyReports() {
    QFETCH(QString, layout);
    QFETCH(QStringList, texts);
    PipeRegistry pipes;
    pipes.bind("p", groupedRows({}));
    const ReportDocument document = run(layout, pipes);
    // Both rows produce exactly one page.
    QCOMPARE(document.pages.size(), size_t(1));
    QCOMPARE(inspect::texts(document.pages[0]), texts);
}

void TestReportEngine::rejectsExpressions_data() {
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown pipe") << R"(<pageHeader height="5">
<text left="0" top="0" width="10" height="5">[frxDBDataset9."Name"]</text></pageHeader>)"
                                  << "line 3: the pipe \"frxDBDataset9\" does not exist";
    // "Nmae" is a column name the pipe does not have.
    QTest::newRow("unknown column") << R"(<pageHeader height="5">
<text left="0" top="0" width="10" height="5">[p."Nmae"]</text></pageHeader>)"
                                    << "line 3: the pipe \"p\" has no column \"Nmae\"";
    QTest::newRow("unknown master pipe") << R"(
<masterData height="5" pipe="q"/>)"
                                         << "line 3: the pipe \"q\" does not exist";
    QTest::newRow("sum in a row")
        << R"(<masterData height="5" pipe="p">
<text left="0" top="0" width="10" height="5">[SUM(p."Amount")]</text></masterData>)"
        << "line 3: SUM can only be used in a group footer or the report summary";
    QTest::newRow("sum of another pipe")
        << R"(<masterData height="5" pipe="p"/>
<reportSummary height="5">
<text left="0" top="0" width="10" height="5">[SUM(other."Amount")]</text></reportSummary>)"
        << "line 4: SUM can only add up columns of the master data pipe";
    QTest::newRow("group on another pipe")
        << R"(<groupHeader height="5" condition='other."Group"'/>
<masterData height="5" pipe="p"/>)"
        << "line 2: a group condition must use the master data pipe";
}

void TestReportEngine::rejectsExpressions() {
    QFETCH(QString, band);
    QFETCH(QString, reason);
    auto rows = groupedRows({2});
    PipeRegistry pipes;
    pipes.bind("p", rows);
    // Binding "other" makes sure the last two rows fail on their pipe rules rather than on a
    // missing pipe.
    pipes.bind("other", groupedRows({1}));
    try {
        // The layout must throw DataError; reaching QFAIL means it ran without one.
        run("<report>\n" + band + "\n</report>", pipes);
        QFAIL("the layout ran");
    } catch (const DataError& error) {
        // The message begins with the layout's name and then the reason with its line number.
        QVERIFY2(error.message().startsWith("Error in report layout \"test.fr3\", " + reason),
                 qPrintable(error.message()));
    }
}

void TestReportEngine::unreadablePictureIsLeftOut() {
    QTemporaryDir dir;
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    // A valid 20 x 10 pixel image and, below, a file whose bytes are plain text and cannot be read
    // as a picture.
    QVERIFY(image.save(dir.filePath("logo.png")));
    QFile broken(dir.filePath("broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    const QString layout = R"(<report><reportTitle height="20">
      <picture left="0" top="0" width="40" height="10" file="[AppDir]logo.png"/>
      <picture left="50" top="0" width="40" height="10" file="[AppDir]broken.png"/>
    </reportTitle></report>)";
    // [AppDir] is set to the temporary directory with a trailing slash, so "[AppDir]logo.png"
    // names the file saved above.
    ReportEngine engine(parseLayout(layout.toUtf8(), dir.filePath("x.fr3")), PipeRegistry(),
                        ReportOptions{dir.path() + "/", QDateTime::currentDateTime()});
    const ReportDocument document = engine.run();
    // The unreadable picture gives exactly one warning, naming its file and the line of its
    // element, and the run goes on instead of failing.
    QCOMPARE(engine.warnings().size(), 1);
    QVERIFY(engine.warnings()[0].startsWith("Cannot read the picture \"" +
                                            dir.filePath("broken.png") + "\""));
    QVERIFY(engine.warnings()[0].contains("line 3"));
    // Only the readable picture is placed; the broken one leaves no item at all.
    QCOMPARE(document.pages.at(0).items.size(), size_t(1));
    const auto& picture = std::get<Picture>(document.pages[0].items[0]);
    QCOMPARE(picture.image.size(), QSize(20, 10));
    // Scaled to the 10 mm frame height, the 2:1 image is 20 mm wide, narrower than the 40 mm
    // frame.
    QCOMPARE(picture.drawRect(), QRectF(10, 10, 20, 10)); // kept its aspect inside the margins
}

namespace {

// A table with a text Item column and a text Notes column, one row per pair, in order.
std::shared_ptr<MemoryCursor> itemsWithNotes(const QList<QPair<QString, QString>>& rows) {
    auto table = std::make_shared<MemoryCursor>(
        QList<MemoryCursor::Column>{{"Item", FieldKind::Text}, {"Notes", FieldKind::Text}});
    for (const auto& [item, notes] : rows)
        table->appendRow({item, notes});
    return table;
}

} // namespace

// A row whose note is longer than a page: the part that fits is printed below the rows before
// it, the rest continues below the page header of as many pages as it needs, broken between
// lines; what lay below the note follows its last line. Page numbers count every page.
void TestReportEngine::longBandContinuesOnNextPages() {
    QStringList lines;
    // Sixty one-line entries joined with newlines; each must turn up exactly once, as its own
    // line, somewhere in the document.
    for (int i = 1; i <= 60; ++i)
        lines.append(QString("line %1").arg(i));
    PipeRegistry pipes;
    pipes.bind(
        "p", itemsWithNotes({{"short", "one line"}, {"long", lines.join('\n')}, {"last", "end"}}));
    const QString layout = R"(<report>
  <page size="custom" width="100" height="100" left="0" top="0" right="0" bottom="0"/>
  <pageHeader height="10"><text left="0" top="0" width="100" height="10">Head</text></pageHeader>
  <masterData height="20" pipe="p">
    <rect left="0" top="0" width="100" height="20" stretch="true"/>
    <text left="0" top="0" width="60" height="5" grow="true">[p."Notes"]</text>
    <text left="0" top="5" width="60" height="5">After [p."Item"]</text>
    <text left="70" top="0" width="30" height="5">[p."Item"]</text>
  </masterData>
  <pageFooter height="10">
    <text left="0" top="0" width="100" height="10">Page [Page#] of [TotalPages#]</text>
  </pageFooter>
</report>)";
    const ReportDocument document = run(layout, pipes);
    const int count = int(document.pages.size());
    // Sixty lines need several pages of the 80 mm body between header and footer.
    QVERIFY2(count >= 4, qPrintable(QString::number(count)));

    QStringList seen;
    for (int k = 0; k < count; ++k) {
        const ReportPage& page = document.pages[size_t(k)];
        // Every page, continuation pages included, shows its own number out of the document's
        // total.
        QCOMPARE(inspect::textsStartingWith(page, "Page "),
                 QStringList{QString("Page %1 of %2").arg(k + 1).arg(count)});
        for (const Primitive& item : page.items) {
            const auto* box = std::get_if<TextBox>(&item);
            if (box && (box->text() == "Head" || box->text().startsWith("Page ")))
                continue;
            const QRectF bounds = boundsOf(item);
            // Apart from the header and footer, every item stays within the body from 10 to 90 mm,
            // including the stretched rectangle around each part of the long row.
            QVERIFY2(bounds.top() >= 10 - 1e-6 && bounds.bottom() <= 90 + 1e-6,
                     qPrintable(QString("page %1: %2 to %3 %4")
                                    .arg(k + 1)
                                    .arg(bounds.top())
                                    .arg(bounds.bottom())
                                    .arg(box ? box->text().left(20) : QString())));
            if (!box)
                continue;
            for (const TextLine& line : box->lines) {
                // A line's top is its baseline offset within the box minus the box's ascent. The
                // two checks make sure a page break falls between lines and never cuts one.
                const double top = box->rect.top() + line.origin.y() - box->ascent;
                QVERIFY(top >= box->rect.top() - 1e-6);
                QVERIFY(top + box->lineHeight <= box->rect.bottom() + 1e-6);
                if (line.text.startsWith("line "))
                    seen.append(line.text);
            }
        }
    }
    // The lines arrive in order, with none lost or printed twice across pages.
    QCOMPARE(seen, lines);

    // The long row starts on the first page below the short one, and continues at the top of
    // the second page's body.
    const auto firstLineBox = [&](int page) {
        for (const TextBox* box : inspect::textBoxes(document.pages[size_t(page)])) {
            if (!box->lines.isEmpty() && box->lines.first().text.startsWith("line "))
                return box;
        }
        return static_cast<const TextBox*>(nullptr);
    };
    QVERIFY(inspect::findText(document.pages[0], "short"));
    QCOMPARE(firstLineBox(0)->rect.top(), 30.0);
    QCOMPARE(firstLineBox(0)->lines.first().text, QString("line 1"));
    // On page 2 the continuation starts right below the page header.
    QCOMPARE(firstLineBox(1)->rect.top(), 10.0);
    QVERIFY(inspect::findText(document.pages[0], "long"));
    // The item name beside the note is printed once, with the first part of the row, and is not
    // repeated on continuation pages.
    QVERIFY(!inspect::findText(document.pages[1], "long"));

    // What lay below the note comes after its last line.
    int lastLinePage = -1;
    for (int k = 0; k < count; ++k) {
        if (const TextBox* box = firstLineBox(k); box && box->text().endsWith("line 60"))
            lastLinePage = k;
    }
    QVERIFY(lastLinePage > 0);
    const ReportPage& endPage = document.pages[size_t(lastLinePage)];
    const TextBox* after = inspect::findText(endPage, "After long");
    QVERIFY(after);
    // "After long" is placed at or below the bottom of that last part, and the next row is on the
    // final page.
    QVERIFY(after->rect.top() >= firstLineBox(lastLinePage)->rect.bottom() - 1e-6);
    QVERIFY(inspect::findText(document.pages.back(), "last"));
}

// The data header shows the first row of the pipe, which skip keeps out of the rows, the sums
// and the groups; it and the group header come back on every page their data continues on.
// A heading before a row that no page can hold does not push both to a new page (leaving the
// first one empty): the row starts below the heading and continues.
void TestReportEngine::headingStartsABandTallerThanAPage() {
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines.append(QString("line %1").arg(i));
    PipeRegistry pipes;
    // A single row whose forty lines no page can hold.
    pipes.bind("p", itemsWithNotes({{"long", lines.join('\n')}}));
    const QString layout = R"(<report>
  <page size="custom" width="100" height="100" left="0" top="0" right="0" bottom="0"/>
  <reportTitle height="20"><text left="0" top="0" width="100" height="10">Title</text></reportTitle>
  <dataHeader height="10" reprint="true">
    <text left="0" top="0" width="100" height="10">Heading</text>
  </dataHeader>
  <masterData height="10" pipe="p">
    <text left="0" top="0" width="100" height="5" grow="true">[p."Notes"]</text>
  </masterData>
</report>)";
    const ReportDocument document = run(layout, pipes);
    QVERIFY(document.pages.size() >= 2);
    const ReportPage& first = document.pages.front();
    QCOMPARE(inspect::textsStartingWith(first, "Title"), QStringList{"Title"});
    QCOMPARE(inspect::textsStartingWith(first, "Heading"), QStringList{"Heading"});
    const QStringList firstLines = inspect::textsStartingWith(first, "line 1");
    QVERIFY2(!firstLines.isEmpty(), "the row starts on the first page");
    // The reprinted data header comes back on the page where the row continues.
    QCOMPARE(inspect::textsStartingWith(document.pages[1], "Heading"), QStringList{"Heading"});
}

void TestReportEngine::headersRepeatOnContinuingPages() {
    auto table = std::make_shared<MemoryCursor>(QList<MemoryCursor::Column>{
        {"Group", FieldKind::Text}, {"Item", FieldKind::Text}, {"Amount", FieldKind::Float}});
    // The first row is kept out of the data by skip="1", so only the data header shows it. Its
    // amount of 100 appears in no total: the summary is 12 + 3 = 15.
    table->appendRow({"-", "headings", 100.0});
    for (int i = 1; i <= 12; ++i)
        table->appendRow({"A", QString("A%1").arg(i), 1.0});
    for (int i = 1; i <= 3; ++i)
        table->appendRow({"B", QString("B%1").arg(i), 1.0});
    PipeRegistry pipes;
    pipes.bind("p", table);
    const QString layout = R"(<report>
  <page size="custom" width="100" height="100" left="0" top="0" right="0" bottom="0"/>
  <pageHeader height="10"><text left="0" top="0" width="100" height="10">Page [Page#]</text></pageHeader>
  <dataHeader height="10" reprint="true">
    <text left="0" top="0" width="100" height="10">Columns of [p."Item"]</text>
  </dataHeader>
  <groupHeader height="10" condition='p."Group"' reprint="true">
    <text left="0" top="0" width="100" height="10">Group [p."Group"]</text>
  </groupHeader>
  <masterData height="10" pipe="p" skip="1">
    <text left="0" top="0" width="100" height="10">[p."Item"]</text>
  </masterData>
  <groupFooter height="10">
    <text left="0" top="0" width="100" height="10" format="number:0">Total [p."Group"]: [SUM(p."Amount")]</text>
  </groupFooter>
  <reportSummary height="10">
    <text left="0" top="0" width="100" height="10" format="number:0">All: [SUM(p."Amount")]</text>
  </reportSummary>
</report>)";
    const ReportDocument document = run(layout, pipes);
    QCOMPARE(document.pages.size(), size_t(3));
    // Page 1 holds the page header, data header, group heading and seven rows, ten bands in all.
    QCOMPARE(inspect::texts(document.pages[0]),
             (QStringList{"Page 1", "Columns of headings", "Group A", "A1", "A2", "A3", "A4", "A5",
                          "A6", "A7"}));
    // Page 2 repeats the data header and A's heading before A8, then A's last five rows and its
    // total, nine bands, leaving one slot.
    QCOMPARE(inspect::texts(document.pages[1]),
             (QStringList{"Page 2", "Columns of headings", "Group A", "A8", "A9", "A10", "A11",
                          "A12", "Total A: 12"}));
    // B's heading and first row do not fit below A's total: B starts a page, without A's header.
    QCOMPARE(inspect::texts(document.pages[2]),
             (QStringList{"Page 3", "Columns of headings", "Group B", "B1", "B2", "B3",
                          "Total B: 3", "All: 15"}));
    // The reprinted heading sits below the page header and the data header, at 20 mm.
    QCOMPARE(inspect::findText(document.pages[1], "Group A")->rect.top(), 20.0);
}

// A title higher than the first page continues below the next page header. A picture higher
// than a page cannot be moved whole, nor broken between lines: it is cut at the foot of an
// empty page and goes on on the next.
void TestReportEngine::titleAndPictureHigherThanAPage() {
    QTemporaryDir dir;
    // 300 pixel rows; the split parts of the picture must add up to all of them.
    QImage image(10, 300, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(dir.filePath("tall.png")));
    QStringList lines;
    for (int i = 1; i <= 30; ++i)
        lines.append(QString("line %1").arg(i));
    PipeRegistry pipes;
    pipes.bind("p", itemsWithNotes({{"one", lines.join('\n')}}));
    const QString layout = R"(<report>
  <page size="custom" width="100" height="100" left="0" top="0" right="0" bottom="0"/>
  <reportTitle height="10">
    <text left="0" top="0" width="100" height="10" grow="true">[p."Notes"]</text>
  </reportTitle>
  <pageHeader height="10"><text left="0" top="0" width="100" height="10">Head</text></pageHeader>
  <masterData height="150" pipe="p">
    <picture left="0" top="0" width="20" height="150" keepAspect="false" file="[AppDir]tall.png"/>
  </masterData>
  <pageFooter height="10"><text left="0" top="0" width="100" height="10">Foot</text></pageFooter>
</report>)";
    ReportEngine engine(parseLayout(layout.toUtf8(), "tall.fr3"), pipes,
                        ReportOptions{dir.path() + "/", QDateTime::currentDateTime()});
    const ReportDocument document = engine.run();
    // The tall picture is read without trouble, so there are no warnings.
    QVERIFY(engine.warnings().isEmpty());
    // The growing title takes pages 1 and 2, and the 150 mm picture takes pages 3 and 4.
    QCOMPARE(document.pages.size(), size_t(4));

    QStringList seen;
    QList<QRectF> pictureParts;
    int pictureRows = 0;
    for (const ReportPage& page : document.pages) {
        for (const Primitive& item : page.items) {
            const QRectF bounds = boundsOf(item);
            if (const auto* box = std::get_if<TextBox>(&item)) {
                if (box->text() == "Foot")
                    continue;
                for (const TextLine& line : box->lines) {
                    if (line.text.startsWith("line "))
                        seen.append(line.text);
                }
            } else if (const auto* picture = std::get_if<Picture>(&item)) {
                pictureParts.append(picture->rect);
                pictureRows += picture->image.height();
            }
            // Nothing except the footer reaches below 90 mm, the top of the footer.
            QVERIFY2(bounds.bottom() <= 90 + 1e-6, qPrintable(QString::number(bounds.bottom())));
        }
    }
    QCOMPARE(seen, lines);
    // The first page header follows the part of the title that fits above it.
    const TextBox* title = inspect::textBoxes(document.pages[0]).at(1);
    QCOMPARE(inspect::findText(document.pages[0], "Head")->rect.top(), title->rect.bottom());
    QCOMPARE(inspect::textBoxes(document.pages[1]).at(1)->rect.top(), 10.0);
    // The picture starts a page of its own and is cut at its foot.
    QCOMPARE(pictureParts, (QList<QRectF>{{0, 10, 20, 80}, {0, 10, 20, 70}}));
    QCOMPARE(pictureRows, 300);
    // Each of the last two pages holds only the header, one part of the picture and the footer.
    QVERIFY(document.pages[2].items.size() == 3 && document.pages[3].items.size() == 3);
}

void TestReportEngine::labelsFillAcrossThenDown_data() {
    QTest::addColumn<QString>("width");
    QTest::newRow("width given") << R"(columnWidth="66.675")";
    // Without columnWidth the width is shared out: (215.9 - 2 x 4.7625 - 2 x 3.175) / 3 = 66.675,
    // the same as the given width, so both rows expect the same places.
    QTest::newRow("width shared out") << "";
}

// Address labels three across and ten down on Letter paper.
void TestReportEngine::labelsFillAcrossThenDown() {
    QFETCH(QString, width);
    auto table =
        std::make_shared<MemoryCursor>(QList<MemoryCursor::Column>{{"Item", FieldKind::Text}});
    for (int i = 1; i <= 32; ++i)
        table->appendRow({QString("label %1").arg(i)});
    PipeRegistry pipes;
    pipes.bind("p", table);
    const QString layout = QString(R"(<report>
  <page size="Letter" left="4.7625" top="12.7" right="4.7625" bottom="12.7"/>
  <masterData height="25.4" pipe="p" columns="3" columnGap="3.175" %1>
    <text left="3" top="2" width="60" height="6">[p."Item"]</text>
  </masterData>
</report>)")
                               .arg(width);
    const ReportDocument document = run(layout, pipes);
    // (279.4 - 2 x 12.7) / 25.4 = 10 rows of 3 labels, 30 per page, so 32 labels take two pages.
    QCOMPARE(document.pages.size(), size_t(2));
    QCOMPARE(inspect::texts(document.pages[0]).size(), 30);
    QCOMPARE(inspect::texts(document.pages[1]), (QStringList{"label 31", "label 32"}));
    for (int k = 0; k < 32; ++k) {
        const int n = k % 30;
        const TextBox* box =
            inspect::findText(document.pages[size_t(k / 30)], QString("label %1").arg(k + 1));
        QVERIFY(box);
        // Labels fill across, then down: label 5 has n = 4, column 1 and row 1, so it is at x =
        // 4.7625 + 69.85 + 3 = 77.6125 and y = 12.7 + 25.4 + 2 = 40.1.
        const QPointF expected(4.7625 + (n % 3) * (66.675 + 3.175) + 3, 12.7 + (n / 3) * 25.4 + 2);
        QVERIFY2(std::abs(box->rect.left() - expected.x()) < 1e-9 &&
                     std::abs(box->rect.top() - expected.y()) < 1e-9,
                 qPrintable(QString("label %1 at %2, %3")
                                .arg(k + 1)
                                .arg(box->rect.left())
                                .arg(box->rect.top())));
    }
}

void TestReportEngine::groupHeaderEndsTheRowOfColumns() {
    PipeRegistry pipes;
    pipes.bind("p", groupedRows({4, 2}));
    // Three columns with no width given, so the 100 mm page is shared out and each item box is
    // narrowed to 30 mm to fit its column.
    const QString layout = groupedLayout("")
                               .replace(R"(pipe="p")", R"(pipe="p" columns="3")")
                               .replace(R"(width="100" height="10">[p."Item"])",
                                        R"(width="30" height="10">[p."Item"])");
    const ReportDocument document = run(layout, pipes);
    QCOMPARE(document.pages.size(), size_t(1));
    QList<QPointF> places;
    for (const TextBox* box : inspect::textBoxes(document.pages[0]))
        places.append(QPointF(std::round(box->rect.left()), box->rect.top()));
    QCOMPARE(inspect::texts(document.pages[0]),
             (QStringList{"Group A", "item 1", "item 2", "item 3", "item 4", "Group B", "item 1",
                          "item 2"}));
    // A's four items fill one row of three and start a second; B's heading does not share that row
    // but starts a new line at 30 mm, with its items at 40.
    QCOMPARE(
        places,
        (QList<QPointF>{{0, 0}, {0, 10}, {33, 10}, {67, 10}, {0, 20}, {0, 30}, {0, 40}, {33, 40}}));
}

void TestReportEngine::emptyTextsGiveUpTheirHeight_data() {
    QTest::addColumn<QString>("beside");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("boxes"); // text boxes on the page, both rows
    QTest::addColumn<double>("cityTop");
    QTest::addColumn<double>("ruleY");
    QTest::addColumn<double>("nextTop"); // of the second row

    // With the address shown, each row prints its three texts, six boxes in all, and keeps its
    // designed places.
    QTest::newRow("shown") << ""
                           << "Suite 4" << 6 << 10.0 << 20.0 << 30.0;
    // The hidden empty text leaves its 5 mm: the city moves from 10 to 5, the rule from 20 to 15,
    // and the band shrinks from 30 to 25, so the second row starts at 25.
    QTest::newRow("empty") << ""
                           << "" << 5 << 5.0 << 15.0 << 25.0;
    // A text of spaces only is treated as empty and hidden in the same way.
    QTest::newRow("blanks") << ""
                            << "   " << 5 << 5.0 << 15.0 << 25.0;
    // A text beside it, still shown, holds the rule and the band's bottom in place.
    QTest::newRow("held by a text beside")
        << R"(<text left="40" top="0" width="20" height="12">Side</text>)"
        << "" << 7 << 5.0 << 20.0 << 30.0;
}

void TestReportEngine::emptyTextsGiveUpTheirHeight() {
    QFETCH(QString, beside);
    QFETCH(QString, address);
    QFETCH(int, boxes);
    QFETCH(double, cityTop);
    QFETCH(double, ruleY);
    QFETCH(double, nextTop);
    auto table = std::make_shared<MemoryCursor>(
        QList<MemoryCursor::Column>{{"Name", FieldKind::Text}, {"Address2", FieldKind::Text}});
    table->appendRow({"first", address});
    // The second row always has an address, so only the first row's layout varies between the
    // cases.
    table->appendRow({"second", "Suite 2"});
    PipeRegistry pipes;
    pipes.bind("p", table);
    const QString layout = QString(R"(<report>
  <page size="custom" width="100" height="200" left="0" top="0" right="0" bottom="0"/>
  <masterData height="30" pipe="p">
    <text left="0" top="0" width="50" height="5">[p."Name"]</text>
    <text left="0" top="5" width="50" height="5" hideIfEmpty="true">[p."Address2"]</text>
    <text left="0" top="10" width="50" height="5">City of [p."Name"]</text>
    %1
    <line x1="0" y1="20" x2="50" y2="20"/>
  </masterData>
</report>)")
                               .arg(beside);
    const ReportDocument document = run(layout, pipes);
    const ReportPage& page = document.pages.at(0);
    QCOMPARE(inspect::textBoxes(page).size(), boxes);
    QCOMPARE(inspect::findText(page, "City of first")->rect.top(), cityTop);
    const auto rule = std::find_if(page.items.begin(), page.items.end(), [](const Primitive& item) {
        return std::holds_alternative<LineShape>(item);
    });
    QVERIFY(rule != page.items.end());
    // The first line on the page is the first row's rule.
    QCOMPARE(std::get<LineShape>(*rule).line.y1(), ruleY);
    QCOMPARE(inspect::findText(page, "second")->rect.top(), nextTop);
    // The second row keeps its designed offsets from its own top, whatever happened to the first
    // row.
    QCOMPARE(inspect::findText(page, "City of second")->rect.top(), nextTop + 10);
}

void TestReportEngine::growingTextPushesObjectsBelow_data() {
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<bool>("pushed");
    // The fixed box lies under the growing one, from 0 to 50 mm across. A box whose top is at or
    // below the growing box's designed bottom of 5 mm is pushed down, even across a gap.
    QTest::newRow("touching its bottom") << 0.0 << 5.0 << true;
    QTest::newRow("below a gap") << 0.0 << 6.5 << true;
    // A box starting at 4.9 overlaps the growing box's designed area and stays in place.
    QTest::newRow("starting inside it") << 0.0 << 4.9 << false;
    // At left 50 it only touches the right edge of the growing box's 0 to 50 mm span and does not
    // lie below it, so it is not pushed.
    QTest::newRow("touching its side") << 50.0 << 5.0 << false;
}

void TestReportEngine::growingTextPushesObjectsBelow() {
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(bool, pushed);
    PipeRegistry pipes;
    // Three lines make the note box grow by more than 5 mm from its designed 5 mm, as the check
    // below requires.
    pipes.bind("p", itemsWithNotes({{"one", "a\nb\nc"}}));
    const QString layout = QString(R"(<report>
  <page size="custom" width="100" height="100" left="0" top="0" right="0" bottom="0"/>
  <masterData height="20" pipe="p">
    <text left="0" top="0" width="50" height="5" grow="true">[p."Notes"]</text>
    <text left="%1" top="%2" width="50" height="5">Below</text>
  </masterData>
</report>)")
                               .arg(left)
                               .arg(top);
    const ReportDocument document = run(layout, pipes);
    const TextBox* notes = inspect::findText(document.pages.at(0), "a\nb\nc");
    QVERIFY(notes);
    const double growth = notes->rect.height() - 5;
    QVERIFY(growth > 5);
    // A pushed box moves down by exactly the growth; a box that is not pushed keeps its designed
    // top.
    QCOMPARE(inspect::findText(document.pages[0], "Below")->rect.top(),
             top + (pushed ? growth : 0.0));
}

// QTEST_MAIN supplies main and runs every test slot. The moc file included after it is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestReportEngine)
#include "tst_ReportEngine.moc"
