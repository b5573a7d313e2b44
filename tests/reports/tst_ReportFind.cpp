/*
 * Tests findNextText on a small report that has already been laid out. initTestCase runs a
 * one-band layout over an in-memory table once, and every test then reads the resulting two-page
 * document. Each search call receives the previous match and continues after it. Repeated calls
 * therefore walk the matches by page, then item, then offset, and finally wrap back to the first
 * one. The tests check that order, matching that ignores case, the rectangle a match covers, and
 * the inputs that give no match.
 */
#include "ReportInspect.h"
#include "reports/LayoutReader.h"
#include "reports/MemoryCursor.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFind.h"
#include "reports/TextMeasure.h"

#include <QtTest>

using namespace rtb;

class TestReportFind : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void findsInOrderAndWraps();
    void matchArea();
    void notFound_data();
    void notFound();

private:
    // Built once in initTestCase and shared by every test.
    ReportDocument m_document;
    // The same measurer sizes the match rectangles inside findNextText and the expected widths in
    // matchArea, so both sides use one set of font metrics.
    TextMeasure m_measure;
};

void TestReportFind::initTestCase() {
    // Two rows per page of 100 x 30 mm; the texts repeat "Ann" in different cases.
    auto table =
        std::make_shared<MemoryCursor>(QList<MemoryCursor::Column>{{"Text", FieldKind::Text}});
    for (const char* text : {"Ann and ANN", "Bob", "Joanne", "ann"})
        table->appendRow({QString(text)});
    PipeRegistry pipes;
    pipes.bind("p", table);
    const QString layout = R"(<report>
      <page size="custom" width="100" height="30" left="0" top="0" right="0" bottom="0"/>
      <masterData height="15" pipe="p"><text left="10" top="5" width="80" height="10">[p."Text"]</text></masterData>
    </report>)";
    m_document = ReportEngine(parseLayout(layout.toUtf8(), "find.fr3"), pipes, {}).run();
    // Four rows of height 15 on a 30-high page with zero margins fit two per page, so the run must
    // give exactly two pages.
    QCOMPARE(m_document.pages.size(), size_t(2));
}

void TestReportFind::findsInOrderAndWraps() {
    QList<std::tuple<int, int, qsizetype>> found;
    std::optional<TextMatch> match;
    for (int i = 0; i < 5; ++i) {
        match = findNextText(m_document, "ann", match, m_measure);
        QVERIFY(match);
        found.append({match->page, match->item, match->offset});
    }
    // Page 0, item 0 is "Ann and ANN", which matches at offsets 0 and 8. On page 1, item 0 is
    // "Joanne" (match at offset 2) and item 1 is "ann" (offset 0). "Bob" never matches.
    const QList<std::tuple<int, int, qsizetype>> expected = {
        {0, 0, 0}, {0, 0, 8}, {1, 0, 2}, {1, 1, 0}, {0, 0, 0}, // then round to the first again
    };
    QCOMPARE(found, expected);
}

void TestReportFind::matchArea() {
    const auto first = findNextText(m_document, "ann", std::nullopt, m_measure);
    const auto second = findNextText(m_document, "ann", first, m_measure);
    QVERIFY(first && second);
    const auto& box = std::get<TextBox>(m_document.pages[0].items[0]);
    // "Ann" starts the text: its area begins at the text's start, one line high.
    QCOMPARE(first->rect.left(), box.rect.left() + box.lines[0].origin.x());
    QCOMPARE(first->rect.height(), box.lineHeight);
    QCOMPARE(first->rect.width(), m_measure.width("Ann", box.font));
    // "ANN" comes after "Ann and ".
    QCOMPARE(second->rect.left(), first->rect.left() + m_measure.width("Ann and ", box.font));
    QCOMPARE(second->rect.top(), first->rect.top());
}

void TestReportFind::notFound_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("absent") << "Carol";
    // An empty search text gives no match at all; it does not match at every offset.
    QTest::newRow("empty") << "";
}

void TestReportFind::notFound() {
    QFETCH(QString, text);
    QVERIFY(!findNextText(m_document, text, std::nullopt, m_measure));
    // A default-constructed document has no pages, so there is nothing to search.
    QVERIFY(!findNextText(ReportDocument(), "Ann", std::nullopt, m_measure));
}

QTEST_MAIN(TestReportFind)
#include "tst_ReportFind.moc"
