#include "ReportFixtures.h"
#include "ReportInspect.h"
#include "data/DataError.h"
#include "reports/LayoutReader.h"
#include "reports/ReportEngine.h"
#include "reports/TextMeasure.h"

#include <QtTest>

using namespace rtb;

class TestReportEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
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

private:
    static ReportDocument run(const QString& xml, const PipeRegistry& pipes,
                              QStringList* warnings = nullptr);
};

namespace {

constexpr double kLetterContentBottom = 279.4 - 10 - 8; // bottom margin and page footer

const QString kLongNote = QStringLiteral(
    "Covering the front desk until noon, then the inventory count in the back room. Signs the "
    "delivery slips and calls the supplier about the broken shelf before leaving.");

// Three days of notes: 20 rows on Monday, 5 on Tuesday, 35 on Wednesday of which two are long.
std::shared_ptr<MemoryCursor> sixtyNotes() {
    auto table = fixtures::workTable();
    const QDate monday(2025, 4, 14);
    const int perDay[] = {20, 5, 35};
    int id = 1;
    for (int day = 0; day < 3; ++day) {
        for (int i = 0; i < perDay[day]; ++i, ++id) {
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
    return inspect::textsStartingWith(page, "Employee ");
}

// A small page of 100 x 100 mm without margins: group headers and rows 10 mm high.
QString groupedLayout(const QString& groupAttributes, const QString& footer = QString()) {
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
    ReportEngine engine(parseLayout(xml.toUtf8(), "test.fr3"), pipes,
                        ReportOptions{"/home/u/Documents/quillfen/rtb/",
                                      QDateTime(QDate(2025, 4, 18), QTime(16, 5))});
    ReportDocument document = engine.run();
    if (warnings)
        *warnings = engine.warnings();
    return document;
}

void TestReportEngine::notesReportBreaksNumbersAndGrows() {
    PipeRegistry pipes;
    pipes.bind("frxDBDataset3", sixtyNotes());
    const QString path =
        qEnvironmentVariable("RTB_TEST_DATA") + "/reports/layouts/notes-by-date.fr3";
    ReportEngine engine(readLayoutFile(path), pipes,
                        ReportOptions{"/app/", QDateTime::currentDateTime()});
    const ReportDocument document = engine.run();

    QCOMPARE(document.pageSize, QSizeF(215.9, 279.4));
    QVERIFY(document.pages.size() >= 5);

    // Every day starts a page with its heading; its pages are numbered from 1.
    QStringList headings;
    QList<int> numbers;
    QStringList allNames;
    for (const ReportPage& page : document.pages) {
        headings.append(inspect::textsStartingWith(page, "Notes for ").join(""));
        numbers.append(page.number);
        QCOMPARE(inspect::textsStartingWith(page, "Page "),
                 QStringList{QString("Page %1").arg(page.number)});
        allNames += names(page);
    }
    QCOMPARE(headings.mid(0, 4),
             (QStringList{"Notes for Monday", "", "Notes for Tuesday", "Notes for Wednesday"}));
    QCOMPARE(numbers.mid(0, 4), (QList<int>{1, 2, 1, 1}));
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
    QCOMPARE(inspect::findText(document.pages[1], "Employee 16")->rect.top(), 10.0 + 1.0);

    // No band reaches into the page footer.
    for (const ReportPage& page : document.pages) {
        for (const TextBox* box : inspect::textBoxes(page)) {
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
            const TextBox& name = *boxes[i - 2];
            const TextBox& id = *boxes[i - 1];
            const double rowTop = name.rect.top() - 1;
            QVERIFY(name.text().startsWith("Employee "));
            QVERIFY(note.lines.size() >= 3);
            QCOMPARE(note.text().simplified(), kLongNote);
            QCOMPARE(note.rect.top(), rowTop + 1);
            QCOMPARE(note.rect.height(), note.lines.size() * note.lineHeight + 2 * kTextGapY);
            QVERIFY(note.rect.height() > 6);
            QCOMPARE(id.rect.top(), rowTop + 7);
            const double growth = note.rect.height() - 6;

            bool ruleMoved = false;
            for (const Primitive& item : page.items) {
                if (const auto* line = std::get_if<LineShape>(&item))
                    ruleMoved = ruleMoved || qFuzzyCompare(line->line.y1(), rowTop + 14 + growth);
            }
            QVERIFY(ruleMoved);
            if (i + 1 < boxes.size() && boxes[i + 1]->text().startsWith("Employee "))
                QCOMPARE(boxes[i + 1]->rect.top(), rowTop + 15 + growth + 1);
        }
    }
    QCOMPARE(grown, 2);
}

void TestReportEngine::groupsStayTogether_data() {
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QList<int>>("pages");

    // A page holds ten bands. The first group fills six.
    QTest::newRow("flows on") << "" << QList<int>{5, 4} << QList<int>{1, 1};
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
    const QString layout =
        groupedLayout("resetPageNumbers='true'", footer)
            .replace(R"(width="100" height="100")", R"(width="100" height="110")");
    const ReportDocument document = run(layout, pipes);

    QStringList footers;
    for (const ReportPage& page : document.pages)
        footers += inspect::textsStartingWith(page, "Page ");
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
    QCOMPARE(inspect::texts(document.pages[0]).mid(0, 3),
             (QStringList{"From item 1", "Title", "item 1"}));
    QCOMPARE(inspect::findText(document.pages[0], "Title")->rect.top(), 0.0);
    QCOMPARE(inspect::findText(document.pages[0], "From item 1")->rect.top(), 10.0);
    QVERIFY(inspect::findText(document.pages[0], "To item 7"));
    QVERIFY(inspect::findText(document.pages[1], "From item 8"));
    QVERIFY(inspect::findText(document.pages[1], "To item 15"));
    QVERIFY(inspect::findText(document.pages[3], "To item 25"));
}

void TestReportEngine::variables() {
    PipeRegistry pipes;
    const QString layout = R"(<report>
      <reportTitle height="30">
        <text left="0" top="0" width="190" height="5">[AppDir]Notes.fr3</text>
        <text left="0" top="5" width="190" height="5">[Date] [Time]</text>
        <text left="0" top="10" width="190" height="5" format="date:dddd, MMMM d, yyyy">[Date]</text>
        <text left="0" top="15" width="190" height="5">[[not an expression]</text>
      </reportTitle>
    </report>)";
    const ReportDocument document = run(layout, pipes);
    QCOMPARE(inspect::texts(document.pages.at(0)),
             (QStringList{"/home/u/Documents/quillfen/rtb/Notes.fr3", "4/18/25 4:05 PM",
                          "Friday, April 18, 2025", "[not an expression]"}));
}

void TestReportEngine::emptyReports_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("no bands") << "<report/>" << QStringList();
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
    QCOMPARE(document.pages.size(), size_t(1));
    QCOMPARE(inspect::texts(document.pages[0]), texts);
}

void TestReportEngine::rejectsExpressions_data() {
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown pipe") << R"(<pageHeader height="5">
<text left="0" top="0" width="10" height="5">[frxDBDataset9."Name"]</text></pageHeader>)"
                                  << "line 3: the pipe \"frxDBDataset9\" does not exist";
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
    pipes.bind("other", groupedRows({1}));
    try {
        run("<report>\n" + band + "\n</report>", pipes);
        QFAIL("the layout ran");
    } catch (const DataError& error) {
        QVERIFY2(error.message().startsWith("Error in report layout \"test.fr3\", " + reason),
                 qPrintable(error.message()));
    }
}

void TestReportEngine::unreadablePictureIsLeftOut() {
    QTemporaryDir dir;
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(dir.filePath("logo.png")));
    QFile broken(dir.filePath("broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    const QString layout = R"(<report><reportTitle height="20">
      <picture left="0" top="0" width="40" height="10" file="[AppDir]logo.png"/>
      <picture left="50" top="0" width="40" height="10" file="[AppDir]broken.png"/>
    </reportTitle></report>)";
    ReportEngine engine(parseLayout(layout.toUtf8(), dir.filePath("x.fr3")), PipeRegistry(),
                        ReportOptions{dir.path() + "/", QDateTime::currentDateTime()});
    const ReportDocument document = engine.run();
    QCOMPARE(engine.warnings().size(), 1);
    QVERIFY(engine.warnings()[0].startsWith("Cannot read the picture \"" +
                                            dir.filePath("broken.png") + "\""));
    QVERIFY(engine.warnings()[0].contains("line 3"));
    QCOMPARE(document.pages.at(0).items.size(), size_t(1));
    const auto& picture = std::get<Picture>(document.pages[0].items[0]);
    QCOMPARE(picture.image.size(), QSize(20, 10));
    QCOMPARE(picture.drawRect(), QRectF(10, 10, 20, 10)); // kept its aspect inside the margins
}

QTEST_MAIN(TestReportEngine)
#include "tst_ReportEngine.moc"
