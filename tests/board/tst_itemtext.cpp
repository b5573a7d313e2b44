// The texts of the board's items: times read from the day fraction, notes as plain text, and
// the per-item cache of their layouts.
#include "BoardFixture.h"
#include "board/BoardPainter.h"
#include "board/GlyphText.h"
#include "board/ItemText.h"
#include "board/ItemTextCache.h"

#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QStaticText>
#include <QTextDocument>
#include <QtTest>
#include <cmath>
#include <ctime>
#include <limits>

using namespace rtb;
using namespace rtb::test;

namespace {

// How the board formatted a time before: through a QDateTime in local time.
QString viaLocalTime(double value) {
    // This is the reference that both timeOfDayText and timesCaption must match row for row. For
    // the NaN, infinity and far-future rows, it must therefore also give an empty string.
    return formatHourMinuteAmPm(fromOleDateTime(value).time());
}

// The notes as the board laid them out before: rich text, one <br> per line break.
QString asRichText(const QStringList& notes) {
    // Escaping before the replace keeps the <br> tags as markup while user text stays literal. For
    // example, {"a", "<b>"} becomes "a\n&lt;b&gt;" and then "a<br>&lt;b&gt;". Replacing first
    // would escape the tags themselves.
    return notes.join(u'\n').toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

// Milliseconds since midnight divided by the 86,400,000 ms in a day give the day fraction. For
// example, 09:05 is 32,700,000 ms, which adds 0.378472 to the whole-day value.
double ole(QDate d, QTime t) {
    return toOleDate(d) + t.msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data feeds rows to the slot of the
// same name, and initTestCase and cleanupTestCase run once, before and after all of them.
class TestItemText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void timeOfDayMatchesLocalTime_data();
    void timeOfDayMatchesLocalTime();
    void captionOfTimes();
    void bodyTextMatchesRichText_data();
    void bodyTextMatchesRichText();
    void glyphTextDrawsAsStaticText_data();
    void glyphTextDrawsAsStaticText();
    void cacheKeepsWhatDidNotChange();
    void cacheDropsItemsNoLongerShown();
    void boardKeepsLayoutsAcrossAMove();

private:
    // The TZ value in force before initTestCase, put back by cleanupTestCase.
    QByteArray m_oldZone;
    // Separates an unset TZ from one set to an empty value, so that cleanup unsets it instead of
    // leaving an empty zone behind.
    bool m_hadZone = false;
};

void TestItemText::initTestCase() {
    // Daylight-saving days are where a trip through local time could move a time.
    m_hadZone = qEnvironmentVariableIsSet("TZ");
    m_oldZone = qgetenv("TZ");
    qputenv("TZ", "America/New_York");
    // tzset makes the C runtime reread TZ now, so later local-time conversions in this process use
    // New York rules.
    tzset();
}

void TestItemText::cleanupTestCase() {
    // Restores the environment exactly as it was found, so that tests run after this one in the
    // same process see their own zone.
    if (m_hadZone)
        qputenv("TZ", m_oldZone);
    else
        qunsetenv("TZ");
    tzset();
}

void TestItemText::timeOfDayMatchesLocalTime_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    const QDate d(2014, 4, 21);
    // Each row pairs an OLE day value with the text both formatters must give. Seconds are
    // dropped, not rounded, but a value a hair below a minute must still show that minute.
    QTest::newRow("midnight") << toOleDate(d) << "12:00 AM";
    QTest::newRow("noon") << ole(d, QTime(12, 0)) << "12:00 PM";
    QTest::newRow("one minute past noon") << ole(d, QTime(12, 1)) << "12:01 PM";
    QTest::newRow("9:05") << ole(d, QTime(9, 5)) << "9:05 AM";
    QTest::newRow("10:59 PM") << ole(d, QTime(22, 59)) << "10:59 PM";
    QTest::newRow("23:59:59.999") << ole(d, QTime(23, 59, 59, 999)) << "11:59 PM";
    // 1e-10 of a day is about 8.6 microseconds before the next midnight. Both formatters must show
    // 12:00 AM here, not 11:59 PM.
    QTest::newRow("rounds up to midnight") << toOleDate(d) + 1 - 1e-10 << "12:00 AM";
    QTest::newRow("rounds up to 9:30") << ole(d, QTime(9, 30)) - 1e-10 << "9:30 AM";
    // 400 ms short of 09:30 is still shown as 9:29, so only sub-millisecond error is rounded up,
    // not seconds.
    QTest::newRow("9:29:59.4") << ole(d, QTime(9, 29, 59, 400)) << "9:29 AM";
    QTest::newRow("the epoch's noon") << 0.5 << "12:00 PM";
    // The expected 6:00 AM shows that the fraction of a negative value counts forward from
    // midnight: .25 of a day is 6 hours.
    QTest::newRow("before the epoch") << -1.25 << "6:00 AM";
    // The fraction .99 of a day is 23.76 hours, that is 23:45:36, which shows as 11:45 PM.
    QTest::newRow("before the epoch, late") << -700.99 << "11:45 PM";
    // The fraction is 0.9999999999, which rounds up to midnight, as in the positive case.
    QTest::newRow("before the epoch, rounds up") << -2.0 + 1e-10 << "12:00 AM";
    // The whole days are negative here too; the .75 fraction gives 18:00.
    QTest::newRow("1850") << toOleDate(QDate(1850, 6, 1)) - 0.75 << "6:00 PM";
    // New York: 02:00 jumps to 03:00 on 9 March 2014; 01:00 to 02:00 comes twice on 2 November.
    QTest::newRow("skipped 2:30") << ole(QDate(2014, 3, 9), QTime(2, 30)) << "2:30 AM";
    // A time just after the skipped hour on the spring-forward day, checked alongside the skipped
    // 2:30 row above.
    QTest::newRow("after the jump") << ole(QDate(2014, 3, 9), QTime(3, 15)) << "3:15 AM";
    // This hour occurs twice on the fall-back day; the text must still be 1:30 AM, not shifted by
    // an hour.
    QTest::newRow("twice 1:30") << ole(QDate(2014, 11, 2), QTime(1, 30)) << "1:30 AM";
    QTest::newRow("fall-back midnight") << toOleDate(QDate(2014, 11, 2)) << "12:00 AM";
    QTest::newRow("last day") << ole(QDate(9999, 12, 31), QTime(23, 59)) << "11:59 PM";
    // NaN, infinity and 2e7 days, which is about 54,700 years and so past the last-day row, all
    // give an empty string.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "";
    QTest::newRow("far future") << 2e7 << "";
}

void TestItemText::timeOfDayMatchesLocalTime() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(timeOfDayText(value), expected);
    // The second comparison ties the new formatter to the QDateTime route on every row, including
    // the rows that give empty text.
    QCOMPARE(timeOfDayText(value), viaLocalTime(value));
}

void TestItemText::captionOfTimes() {
    // Every minute of a spring-forward day, as the old caption showed it.
    const double day = toOleDate(QDate(2014, 3, 9));
    // Fails unless 02:30 on that day is invalid in local time, or TZ is something other than New
    // York. With the zone taking effect, this proves the loop below really crosses a gap.
    QVERIFY(!QDateTime(QDate(2014, 3, 9), QTime(2, 30)).isValid() ||
            qgetenv("TZ") != "America/New_York");
    // All 1440 minutes of the day are checked, including those inside the skipped hour.
    for (int minute = 0; minute < 24 * 60; ++minute) {
        const double s = day + minute / 1440.0;
        // 0.3 day is 7 h 12 min. Late starts therefore end after midnight, and early ones end
        // inside or across the gap.
        const double e = s + 0.3;
        QCOMPARE(timesCaption(s, e), viaLocalTime(s) + QStringLiteral(" - ") + viaLocalTime(e));
    }
    // 0.375 day is 9 hours and 17/24 day is 17:00, giving the fixed text shown.
    QCOMPARE(timesCaption(day + 0.375, day + 17 / 24.0), QStringLiteral("9:00 AM - 5:00 PM"));
}

void TestItemText::bodyTextMatchesRichText_data() {
    QTest::addColumn<QStringList>("notes");
    QTest::newRow("two lines") << QStringList{"Smith, John", "Cook"};
    QTest::newRow("blanks") << QStringList{"  leading  spaces   inside", "", "tab\there "};
    QTest::newRow("blank lines") << QStringList{"a", "", "", "b", ""};
    QTest::newRow("only blanks") << QStringList{"   ", "\t"};
    QTest::newRow("markup is text") << QStringList{"<b>not bold</b> & <i>x</i> &amp; \"q\" 'a'"};
    QTest::newRow("no-break spaces")
        << QStringList{QString::fromUtf8("nb\u00a0\u00a0sp \u00a0x"), QString::fromUtf8("\u00a0y")};
    QTest::newRow("other blanks") << QStringList{QString::fromUtf8("a\u2003\u2003b\u3000c\fd\ve")};
    QTest::newRow("carriage return") << QStringList{"a\r", "b"};
    QTest::newRow("long word") << QStringList{
        "Averyveryverylongwordthatcannotfit and more words to wrap around"};
    QTest::newRow("unicode") << QStringList{QString::fromUtf8("Ünïcödé – “quotes” … € 日本語")};
    QTest::newRow("one empty line") << QStringList{""};
}

void TestItemText::bodyTextMatchesRichText() {
    QFETCH(QStringList, notes);
    // The same characters as the rich text showed...
    QTextDocument doc;
    doc.setHtml(asRichText(notes));
    // The notes are passed through QTextDocument as HTML, and the raw text it keeps must equal
    // itemBodyText character for character, blanks and line breaks included.
    QCOMPARE(itemBodyText(notes), doc.toRawText());
    // ...laid out and drawn the same at widths that wrap and that do not.
    QFont font;
    font.setPointSize(9);
    // 12 is narrower than most words, so nearly every word wraps; 400 is wider than any line, so
    // nothing wraps.
    for (double width : {12.0, 45.0, 110.0, 400.0}) {
        QStaticText rich(asRichText(notes));
        rich.setTextFormat(Qt::RichText);
        rich.setTextWidth(width);
        QStaticText plain(itemBodyText(notes));
        plain.setTextFormat(Qt::PlainText);
        plain.setTextWidth(width);
        // The image is 420 wide, enough for the widest layout plus the 3.5 offset. The same setup
        // is used for both images, so any pixel difference comes from the text layout.
        QImage before(420, 160, QImage::Format_ARGB32_Premultiplied);
        before.fill(Qt::white);
        // Assigning a QImage shares its data; the first painter on either copy detaches it, so the
        // two start identical and are drawn apart.
        QImage after = before;
        for (auto [image, text] : {std::pair{&before, &rich}, std::pair{&after, &plain}}) {
            QPainter p(image);
            p.setFont(font);
            p.setPen(QColor(20, 20, 20));
            p.drawStaticText(QPointF(3.5, 2.5), *text);
        }
        // Sizes are compared as well as pixels, because the layout size decides the box height on
        // the board even where the drawn pixels match.
        QCOMPARE(plain.size(), rich.size());
        QVERIFY2(after == before, qPrintable(QStringLiteral("width %1").arg(width)));
    }
}

void TestItemText::glyphTextDrawsAsStaticText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("width");
    // Built by itemBodyText so that the glyph text gets the same blank line and line breaks that
    // the board draws.
    const QString lines = itemBodyText({"Last123, First123", "Position3", "", "tail"});
    // -1 leaves the caption unwrapped, which is QStaticText's default width.
    QTest::newRow("caption") << QStringLiteral("9:00 AM - 5:00 PM") << true << -1.0;
    QTest::newRow("lines, narrow") << lines << false << 14.0;
    QTest::newRow("lines, wraps") << lines << false << 60.0;
    QTest::newRow("lines, wide") << lines << false << 300.0;
    QTest::newRow("long word") << QStringLiteral("Averyveryverylongword and more") << false << 30.0;
    QTest::newRow("unicode") << QString::fromUtf8("Ünïcödé – “quotes” … € 日本語 עברית") << false
                             << 80.0;
}

void TestItemText::glyphTextDrawsAsStaticText() {
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(double, width);
    QFont font;
    font.setBold(bold);
    QStaticText reference(text);
    reference.setTextFormat(Qt::PlainText);
    reference.setTextWidth(width);
    // Prepared for the identity transform and this font, so that reference.size() is settled
    // before it is compared with the GlyphText built from the same text, font and width.
    reference.prepare(QTransform(), font);
    const GlyphText glyphs(text, font, width);
    QCOMPARE(glyphs.size(), reference.size());
    // Fractional positions as the board's columns give them; clips that cut glyphs and lines,
    // and none.
    for (const QPointF at : {QPointF(3, 4), QPointF(10.2857, 8.5), QPointF(7.77, 2.25)}) {
        // Four clips: none, one cutting through the first glyphs and lines, one starting inside
        // the text, and one covering the whole image.
        for (const QRectF clip :
             {QRectF(), QRectF(at.x() - 4, at.y() - 3, 16.3, 19),
              QRectF(at.x() + 9.5, at.y() + 12, 40, 30), QRectF(0, 0, 400, 200)}) {
            QImage before(400, 200, QImage::Format_ARGB32_Premultiplied);
            before.fill(Qt::white);
            QImage after = before;
            {
                QPainter p(&before);
                // A null clip means no clip is set; GlyphText::draw receives the same rectangle,
                // so both painters clip alike.
                if (!clip.isNull())
                    p.setClipRect(clip);
                p.setFont(font);
                p.setPen(QColor(20, 40, 70));
                p.drawStaticText(at, reference);
            }
            {
                QPainter p(&after);
                if (!clip.isNull())
                    p.setClipRect(clip);
                // No font is set on this painter; GlyphText draws with the font it was built with,
                // so the match shows it does not depend on the painter's font.
                p.setPen(QColor(20, 40, 70));
                glyphs.draw(p, at, clip);
            }
            QVERIFY2(after == before, qPrintable(QStringLiteral("at %1,%2 clip %3,%4 %5x%6")
                                                     .arg(at.x())
                                                     .arg(at.y())
                                                     .arg(clip.x())
                                                     .arg(clip.y())
                                                     .arg(clip.width())
                                                     .arg(clip.height())));
        }
    }
    // Scaled, as when printing: laid out for the scaled pixels, as QStaticText does.
    QImage before(400, 200, QImage::Format_ARGB32_Premultiplied);
    before.fill(Qt::white);
    QImage after = before;
    for (QImage* image : {&before, &after}) {
        QPainter p(image);
        // At a 1.7 scale, GlyphText must lay itself out for the scaled pixels, as QStaticText
        // does, or the glyph positions drift.
        p.scale(1.7, 1.7);
        p.setFont(font);
        p.setPen(QColor(20, 40, 70));
        if (image == &before)
            p.drawStaticText(QPointF(3.5, 4), reference);
        else
            glyphs.draw(p, QPointF(3.5, 4), QRectF());
    }
    QVERIFY(after == before);
}

void TestItemText::cacheKeepsWhatDidNotChange() {
    ItemTextCache cache;
    QFont font;
    QFont bold = font;
    bold.setBold(true);
    cache.setFonts(font, bold);
    const QStringList notes{"Smith, John", "Cook"};
    const QString shown = cache.body(1, notes, 80).text();
    cache.caption(1, 10.25, 10.5);
    cache.body(2, notes, 80);
    // Three layouts are made: item 1's body and caption, and item 2's body. Equal notes on another
    // item are laid out again, so entries belong to item ids, not to text.
    QCOMPARE(cache.layoutsMade(), 3);

    // Equal notes from another list, the same width and times: nothing is laid out again.
    cache.body(1, QStringList{"Smith, John", "Cook"}, 80);
    cache.caption(1, 10.25, 10.5);
    // Setting the same fonts again must not clear the cache.
    cache.setFonts(font, bold);
    QCOMPARE(cache.layoutsMade(), 3);

    // Each change lays out only the text of the item it touches.
    QCOMPARE(cache.body(1, QStringList{"Smith, John", "Waiter"}, 80).text(),
             itemBodyText({"Smith, John", "Waiter"}));
    QCOMPARE(cache.layoutsMade(), 4);
    // Only the width differs from the previous call, 80 to 60, and that alone costs one layout.
    QCOMPARE(cache.body(1, QStringList{"Smith, John", "Waiter"}, 60).textWidth(), 60.0);
    QCOMPARE(cache.layoutsMade(), 5);
    QCOMPARE(cache.caption(1, 10.25, 10.75).text(), timesCaption(10.25, 10.75));
    QCOMPARE(cache.layoutsMade(), 6);
    // Item 2's body survived the changes to item 1, and it still gives the text laid out first.
    QCOMPARE(cache.body(2, notes, 80).text(), shown);
    QCOMPARE(cache.layoutsMade(), 6);

    // Another font changes every layout.
    QFont big = font;
    big.setPointSize(font.pointSize() + 4);
    cache.setFonts(big, bold);
    // A different font empties the cache entirely, so the next request makes a layout again.
    QCOMPARE(cache.size(), 0);
    cache.body(2, notes, 80);
    QCOMPARE(cache.layoutsMade(), 7);
}

void TestItemText::cacheDropsItemsNoLongerShown() {
    ItemTextCache cache;
    cache.setFonts(QFont(), QFont());
    // A week of 400 items, then another week of 3: the first week's texts go, the shown ones
    // stay as they were laid out.
    for (int id = 1; id <= 400; ++id)
        cache.caption(id, 1, 1.5);
    // 400 cached items with 400 shown needs no sweep; after 3 more, 403 cached with 3 shown does.
    QVERIFY(!cache.needsSweep(400));
    for (int id = 1001; id <= 1003; ++id)
        cache.caption(id, 1, 1.5);
    QVERIFY(cache.needsSweep(3));
    // keepOnly removes every entry whose id is not listed, leaving only the three shown items.
    cache.keepOnly({1001, 1002, 1003});
    QCOMPARE(cache.size(), 3);
    QVERIFY(!cache.needsSweep(3));
    const int made = cache.layoutsMade();
    for (int id = 1001; id <= 1003; ++id)
        cache.caption(id, 1, 1.5);
    // The kept entries are reused as they were laid out, so asking again makes no new layout.
    QCOMPARE(cache.layoutsMade(), made);
}

void TestItemText::boardKeepsLayoutsAcrossAMove() {
    BoardFixture f;
    f.board->startUp();
    QList<int> ids;
    for (int i = 0; i < 6; ++i) {
        // One shift per weekday from Monday, 09:00 (0.375 day) to 15:00 (+0.25 day, 6 hours).
        const double start = toOleDate(BoardFixture::monday()) + i + 0.375;
        ids << f.addShift(i + 1, start, start + 0.25);
    }
    QSize size(1000, 700);
    BoardGeometry g;
    // The width left after the time axis is split into seven day columns.
    g.columnWidth = (size.width() - BoardPainter::kAxisWidth) / 7.0;
    g.axisWidth = BoardPainter::kAxisWidth;
    g.headerHeight = BoardPainter::kTitleHeight + BoardPainter::kHeaderHeight;
    g.scrollY = 8 * 40;
    BoardPainter painter(*f.board);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // setFrame runs before every paint, so each call lays the items out again from the current
    // geometry and model.
    auto paint = [&] {
        painter.setFrame(size, g, QFont());
        QPainter p(&image);
        painter.paint(p, QRect(QPoint(), size), layoutItems(f.model(), g));
    };
    paint();
    const int first = painter.textCache().layoutsMade();
    // Six shifts with a caption and a body each make 12 layouts on the first paint.
    QCOMPARE(first, 12); // a caption and a body each

    // One shift moved an hour later: only its caption is laid out again.
    PlannerItem* moved = f.model().itemById(ids.at(2));
    // 1/24 day is one hour. The caption text changes but the notes and box width do not, so one
    // layout is added.
    moved->setTimes(moved->startTime() + 1 / 24.0, moved->endTime() + 1 / 24.0);
    f.model().updateItem(ids.at(2));
    paint();
    QCOMPARE(painter.textCache().layoutsMade(), first + 1);

    // Scrolled and taller: the boxes keep their widths, so every layout stays.
    g.scrollY = 7 * 40;
    size.setHeight(760);
    // The image is remade at the new height; only vertical scroll and height changed, so no layout
    // is redone.
    image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    paint();
    QCOMPARE(painter.textCache().layoutsMade(), first + 1);

    // Narrower columns: every body again, no caption.
    g.columnWidth -= 20;
    // Twenty pixels narrower changes every body's wrap width, giving six new bodies. Captions
    // stay, so caption layouts do not depend on the column width.
    paint();
    QCOMPARE(painter.textCache().layoutsMade(), first + 1 + 6);

    // New notes on one item: its body alone.
    f.model().itemById(ids.at(4))->notes = QStringList{"Changed"};
    // The notes are changed in place without updateItem, and paint still notices, because the
    // cache compares the notes themselves.
    paint();
    QCOMPARE(painter.textCache().layoutsMade(), first + 1 + 6 + 1);
}

QTEST_MAIN(TestItemText)
#include "tst_itemtext.moc"
