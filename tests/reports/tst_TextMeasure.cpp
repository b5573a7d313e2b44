/*
 * Tests TextMeasure, whose width measures a string in a ReportFont and whose layout breaks a text
 * into TextLine entries inside a box. layout also reports the line height, the ascent, the total
 * height and a clip flag. Each line starts kTextGapX in from the left and kTextGapY down from the
 * top. The tests check several properties: widths and line heights are proportional to point size,
 * wrapping happens at spaces, lines below the box are left out unless the last flag is set,
 * line-break forms count correctly, and lines are aligned within the free space.
 */
#include "reports/TextMeasure.h"

#include <QtTest>

using namespace rtb;

class TestTextMeasure : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void widthsScaleWithTheFontSize_data();
    void widthsScaleWithTheFontSize();
    void wrapsAtWords();
    void linesOutsideTheBoxAreLeftOut();
    void breaksLines_data();
    void breaksLines();
    void alignsLines_data();
    void alignsLines();

private:
    TextMeasure m_measure;
};

namespace {

const QString kSentence =
    QStringLiteral("Covering the front desk until noon, then the inventory count.");

// Sets only the point size on a default ReportFont; every other font field keeps its default.
ReportFont arial(double points) {
    ReportFont font;
    font.pointSize = points;
    return font;
}

} // namespace

// The same text at twice the size is twice as wide, whatever pixel size the font engine rounds
// the sizes to.
void TestTextMeasure::widthsScaleWithTheFontSize_data() {
    QTest::addColumn<double>("points");
    // 9.75 pt is 13 px and 12 pt is 16 px at 96 dpi. The other sizes do not fall on whole pixels.
    QTest::newRow("13 px") << 9.75;
    QTest::newRow("8.25 pt") << 8.25;
    QTest::newRow("Tahoma 8 pt") << 8.0;
    QTest::newRow("16 px") << 12.0;
    QTest::newRow("10.3 pt") << 10.3;
    QTest::newRow("250 pt") << 250.0; // twice that is the largest size a layout may use
}

void TestTextMeasure::widthsScaleWithTheFontSize() {
    QFETCH(double, points);
    const double single = m_measure.width(kSentence, arial(points));
    const double twice = m_measure.width(kSentence, arial(points * 2));
    QVERIFY(single > 0);
    QVERIFY2(std::abs(twice / single - 2.0) < 0.001,
             qPrintable(QString::number(twice / single, 'f', 5)));
    // The width per point at 10 pt serves as the reference. Each size must match it within 0.1
    // percent, so width grows linearly with size, without steps from pixel rounding.
    const double perPoint = m_measure.width(kSentence, arial(10.0)) / 10.0;
    QVERIFY(std::abs(single / points / perPoint - 1.0) < 0.001);
    // Lines are as high in proportion.
    const auto lineHeight = [&](double size) {
        return m_measure.layout("x", arial(size), QSizeF(10, 10), Qt::AlignLeft, false, false)
            .lineHeight;
    };
    const double perPointHigh = lineHeight(10.0) / 10.0;
    for (const double size : {points, points * 2}) {
        QVERIFY2(std::abs(lineHeight(size) / size / perPointHigh - 1.0) < 0.001,
                 qPrintable(QString::number(lineHeight(size) / size / perPointHigh, 'f', 5)));
    }
}

void TestTextMeasure::wrapsAtWords() {
    const ReportFont font = arial(9.75);
    const double wordWidth = m_measure.width("Covering the front desk", font);
    // The box fits the first four words plus both gaps and 1 spare unit, so the next word,
    // "until", cannot join the first line.
    const QSizeF box(wordWidth + 2 * kTextGapX + 1.0, 5);
    const TextMeasure::Result result =
        m_measure.layout(kSentence, font, box, Qt::AlignLeft, true, true);
    QStringList lines;
    for (const TextLine& line : result.lines) {
        lines.append(line.text);
        // The 1e-6 tolerance covers floating rounding in the measured widths.
        QVERIFY(line.width <= box.width() - 2 * kTextGapX + 1e-6);
    }
    QCOMPARE(lines.first(), QString("Covering the front desk"));
    // Joining the lines with single spaces gives back the sentence, so breaks happen only at
    // spaces and the space at each break is dropped.
    QCOMPARE(lines.join(' '), kSentence);
    // Although the box is only 5 high, the height counts every line, because the last flag keeps
    // lines that fall below the box.
    QCOMPARE(result.height, lines.size() * result.lineHeight + 2 * kTextGapY);
    for (qsizetype i = 1; i < result.lines.size(); ++i)
        QCOMPARE(result.lines[i].origin.y() - result.lines[i - 1].origin.y(), result.lineHeight);
}

void TestTextMeasure::linesOutsideTheBoxAreLeftOut() {
    const ReportFont font = arial(9.75);
    const QString text = "one\ntwo\nthree";
    const double lineHeight =
        m_measure.layout("x", font, QSizeF(50, 50), Qt::AlignLeft, false, false).lineHeight;
    // Exactly two lines plus both gaps: the third line falls outside the box unless the last flag
    // is set.
    const QSizeF twoLines(50, 2 * lineHeight + 2 * kTextGapY);
    QCOMPARE(m_measure.layout(text, font, twoLines, Qt::AlignLeft, false, false).lines.size(), 2);
    QCOMPARE(m_measure.layout(text, font, twoLines, Qt::AlignLeft, false, true).lines.size(), 3);
    // A box lower than one line still shows its first line.
    QCOMPARE(m_measure.layout(text, font, QSizeF(50, 1), Qt::AlignLeft, false, false).lines.size(),
             1);
    // A line wider than the box asks for clipping.
    QVERIFY(m_measure.layout(kSentence, font, QSizeF(20, 10), Qt::AlignLeft, false, false).clip);
    QVERIFY(!m_measure.layout("one", font, QSizeF(20, 10), Qt::AlignLeft, false, false).clip);
}

void TestTextMeasure::breaksLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lineCount"); // a blank line counts but is not drawn

    QTest::newRow("line feed") << "first\nsecond" << 2;
    QTest::newRow("carriage return, line feed") << "first\r\nsecond" << 2;
    // A line feed followed by a carriage return is one break, not two, so no blank line appears
    // between the notes.
    QTest::newRow("line feed, carriage return: joined notes") << "first\n\rsecond" << 2;
    QTest::newRow("carriage return alone") << "first\rsecond" << 2;
    QTest::newRow("a blank line stays") << "first\n\nsecond" << 3;
}

void TestTextMeasure::breaksLines() {
    QFETCH(QString, text);
    QFETCH(int, lineCount);
    const TextMeasure::Result result =
        m_measure.layout(text, arial(10), QSizeF(80, 100), Qt::AlignLeft, true, true);
    QStringList shown;
    for (const TextLine& line : result.lines)
        shown << line.text;
    QCOMPARE(shown, (QStringList{"first", "second"}));
    // The blank line in "first\n\nsecond" adds a line to the height but is not a shown line, so
    // the height uses 3 lines.
    QCOMPARE(result.height, lineCount * result.lineHeight + 2 * kTextGapY);
}

void TestTextMeasure::alignsLines_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("left"); // from the box's left edge
    QTest::addColumn<double>("top");
    QTest::newRow("top left") << int(Qt::AlignLeft | Qt::AlignTop) << -1.0 << -1.0;
    QTest::newRow("centre") << int(Qt::AlignHCenter | Qt::AlignVCenter) << 0.5 << 0.5;
    QTest::newRow("bottom right") << int(Qt::AlignRight | Qt::AlignBottom) << 1.0 << 1.0;
}

// left and top give the share of the free space before the line: 0 at the start, 1 at the end
// (-1: at the gap).
void TestTextMeasure::alignsLines() {
    QFETCH(int, alignment);
    QFETCH(double, left);
    QFETCH(double, top);
    const ReportFont font = arial(9.75);
    const QSizeF box(40, 20);
    const auto result =
        m_measure.layout("Page 12", font, box, Qt::Alignment(alignment), false, false);
    QCOMPARE(result.lines.size(), 1);
    const TextLine& line = result.lines[0];
    // The free space is the room left inside the gaps after the line itself.
    const double freeWidth = box.width() - 2 * kTextGapX - line.width;
    const double freeHeight = box.height() - 2 * kTextGapY - result.lineHeight;
    QCOMPARE(line.origin.x(), kTextGapX + std::max(left, 0.0) * freeWidth);
    // The origin's y is the baseline, so subtracting the ascent gives the top of the line, which
    // is compared with the top gap plus its share of the free height.
    QCOMPARE(line.origin.y() - result.ascent, kTextGapY + std::max(top, 0.0) * freeHeight);
}

QTEST_MAIN(TestTextMeasure)
#include "tst_TextMeasure.moc"
