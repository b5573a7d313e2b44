/*
 * Tests the planning of a board printout: which hours are printed, where that hour range is broken
 * into pages, how day columns are grouped onto pages, and the whole plan built from a request.
 * Spans come from a helper that gives each one a fresh key and turns hours into fractions of a
 * day. The table-driven tests compare single functions against expected ranges, breaks and groups.
 * The last test checks rules that every plan must keep, for several page sizes and loads.
 */
#include "board/BoardLayout.h"
#include "board/BoardPrintPlan.h"

#include <QtTest>
#include <cmath>

using namespace rtb;

namespace {

using Spans = std::vector<DaySpan>;

// A part of an item in day column `pos` from hour `from` to hour `to`.
DaySpan span(int pos, double from, double to) {
    // The counter is static, so every span made in any test row gets its own key, counting from 1.
    // Times are divided by 24 because spans hold fractions of a day, e.g. 6 h becomes 0.25.
    static int key = 0;
    return DaySpan{++key, pos, from / 24, to / 24};
}

// Three shifts a day around the clock, the night one running into the next day.
Spans aroundTheClock(int days) {
    Spans spans;
    for (int d = 0; d < days; ++d) {
        spans.push_back(span(d, 6, 14));
        spans.push_back(span(d, 14, 22));
        // The night shift is split at midnight: 22 to 24 stays in day d and 0 to 6 goes into day
        // d+1. The last day gets no morning part, so aroundTheClock(7) gives 7 × 3 + 6 = 27 spans.
        spans.push_back(span(d, 22, 24));
        if (d + 1 < days)
            spans.push_back(span(d + 1, 0, 6));
    }
    return spans;
}

// Every field except spans and page is fixed, so rows differ only in items and paper size. The
// band 8 to 20 is twelve hours.
BoardPrintRequest request(const Spans& spans, QSizeF page) {
    BoardPrintRequest r;
    r.spans = spans;
    r.positions = 7;
    r.bandFrom = 8;
    r.bandTo = 20;
    r.page = page;
    // The chrome height is taken off the page height before hours are fitted, as the one-page
    // test's expected hour height of floor((700 − 70) / 12) shows.
    r.chromeHeight = 70;
    r.axisWidth = 50;
    r.minHourHeight = 32;
    r.minScale = 0.75;
    r.minItemWidth = 130;
    r.captionHeight = 18;
    return r;
}

} // namespace

Q_DECLARE_METATYPE(Spans)
using Groups = std::vector<std::pair<int, int>>;
Q_DECLARE_METATYPE(Groups)

class TestBoardPrintPlan : public QObject {
    Q_OBJECT

private slots:
    // The band is widened to whole hours so that it holds every item. A band of 0 to 0 with no
    // items prints the whole day. The last argument, 0.6 hour, is the room a caption keeps: a
    // zero-length item at 19.5 needs up to 20.1, which rounds up to 21.
    void printedHours_data() {
        QTest::addColumn<Spans>("spans");
        QTest::addColumn<double>("bandFrom");
        QTest::addColumn<double>("bandTo");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("nothing: the whole day") << Spans{} << 0.0 << 0.0 << 0 << 24;
        QTest::newRow("the working hours") << Spans{} << 8.0 << 20.0 << 8 << 20;
        QTest::newRow("items within the working hours")
            << Spans{span(0, 9, 17)} << 8.0 << 20.0 << 8 << 20;
        QTest::newRow("an evening shift")
            << Spans{span(0, 9, 13), span(3, 18, 23)} << 8.0 << 20.0 << 8 << 23;
        QTest::newRow("an early shift") << Spans{span(6, 5.5, 9)} << 8.0 << 20.0 << 5 << 20;
        QTest::newRow("widened to whole hours")
            << Spans{span(0, 9.25, 10.75)} << 0.0 << 0.0 << 9 << 11;
        // The part after midnight pulls the start down to 0, and the part ending at 24 pulls the
        // end up to 24.
        QTest::newRow("a night shift's part after midnight")
            << Spans{span(0, 22, 24), span(1, 0, 6)} << 8.0 << 20.0 << 0 << 24;
        QTest::newRow("a short item keeps the room of its caption")
            << Spans{span(2, 19.5, 19.5)} << 8.0 << 19.0 << 8 << 21;
        // A band from 20 to 8 adds no hours, so only the item's 9 to 10 is printed.
        QTest::newRow("a band ending before its start shades nothing")
            << Spans{span(2, 9, 10)} << 20.0 << 8.0 << 9 << 10;
    }
    void printedHours() {
        QFETCH(Spans, spans);
        QFETCH(double, bandFrom);
        QFETCH(double, bandTo);
        QFETCH(int, from);
        QFETCH(int, to);
        QCOMPARE(rtb::printedHours(spans, bandFrom, bandTo, 0.6), std::make_pair(from, to));
    }

    // Breaks include both ends, and no page may be longer than maxHours. The item at 10 to 14
    // moves the even break from 12 to 10, leaving pages of 10 and 14 hours, both within 16.
    void hourBreaks_data() {
        QTest::addColumn<Spans>("spans");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("maxHours");
        QTest::addColumn<QList<int>>("breaks");
        QTest::newRow("fits on one page")
            << Spans{span(0, 9, 17)} << 8 << 20 << 12 << QList<int>{8, 20};
        QTest::newRow("nothing cut: the most even split")
            << Spans{} << 0 << 24 << 16 << QList<int>{0, 12, 24};
        QTest::newRow("an item is not cut")
            << Spans{span(0, 10, 14)} << 0 << 24 << 16 << QList<int>{0, 10, 24};
        // 14 is where the 6-to-14 and 14-to-22 shifts meet, giving pages of 14 and 10 hours within
        // 18.
        QTest::newRow("shifts back to back break between them")
            << aroundTheClock(7) << 0 << 24 << 18 << QList<int>{0, 14, 24};
        // 12 and 13 cut two items below their captions; 14 cuts one item through its caption.
        QTest::newRow("a cut caption is worse than cut items")
            << Spans{span(0, 6, 14), span(1, 11, 14), span(2, 13.8, 20)} << 6 << 20 << 8
            << QList<int>{6, 13, 20};
        // 24 hours at most 5 a page needs five pages, here 5, 5, 5, 4 and 5 hours long.
        QTest::newRow("as few pages as the longest page allows")
            << Spans{} << 0 << 24 << 5 << QList<int>{0, 5, 10, 15, 19, 24};
    }
    void hourBreaks() {
        QFETCH(Spans, spans);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, maxHours);
        QFETCH(QList<int>, breaks);
        const std::vector<int> got = rtb::hourBreaks(spans, from, to, maxHours, 0.6);
        QCOMPARE(QList<int>(got.begin(), got.end()), breaks);
    }

    // needs are the widths each day asks for and width is the page's. Groups are (first day, day
    // count). In these rows a group fits when its widest day times its count is within the width:
    // 400 × 2 = 800 fits in 1000, 400 × 3 does not.
    void dayGroups_data() {
        QTest::addColumn<std::vector<double>>("needs");
        QTest::addColumn<double>("width");
        QTest::addColumn<Groups>("groups");
        QTest::newRow("all days on one page")
            << std::vector<double>(7, 100.0) << 1000.0 << Groups{{0, 7}};
        QTest::newRow("no items") << std::vector<double>(7, 0.0) << 1000.0 << Groups{{0, 7}};
        QTest::newRow("a crowded day splits the week evenly")
            << std::vector<double>{100, 100, 100, 400, 100, 100, 100} << 1000.0
            << Groups{{0, 3}, {3, 2}, {5, 2}};
        QTest::newRow("a crowded day alone, the others together")
            << std::vector<double>{136, 136, 660, 136, 136, 136, 136} << 1008.0
            << Groups{{0, 2}, {2, 1}, {3, 4}};
        QTest::newRow("a day too wide on its own gets its own page")
            << std::vector<double>{10, 2000, 10} << 1000.0 << Groups{{0, 1}, {1, 1}, {2, 1}};
    }
    void dayGroups() {
        QFETCH(std::vector<double>, needs);
        QFETCH(double, width);
        QFETCH(Groups, groups);
        QCOMPARE(rtb::dayGroups(needs, width), groups);
    }

    // Both items lie inside the 8 to 20 band, so 12 hours print at scale 1. The hour height fills
    // the 630 left after chrome: floor(630 / 12) = 52.
    void aShortDayFillsOnePageAtScreenSize() {
        const BoardPrintPlan plan =
            planBoardPrint(request({span(0, 9, 17), span(4, 12, 18)}, QSizeF(1100, 700)));
        QCOMPARE(plan.scale, 1.0);
        QCOMPARE(plan.pages.size(), size_t(1));
        QCOMPARE(plan.pages.front(), (BoardPrintPage{0, 7, 8, 20}));
        QCOMPARE(plan.hourHeight, std::floor((700.0 - 70) / 12)); // the page's height filled
    }

    // The four extra spans run 7–15, 8–16, 9–17 and 10–18 on day 2. Together with its shifts they
    // overlap and need more sub-columns, so more pages are used.
    void everyItemIsOnAPageAtAReadableSize_data() {
        QTest::addColumn<Spans>("spans");
        QTest::addColumn<QSizeF>("page");
        QTest::addColumn<int>("pages");
        // A4 landscape at 96 dpi between header and footer.
        QTest::newRow("a week around the clock") << aroundTheClock(7) << QSizeF(1123, 740) << 1;
        QTest::newRow("a week around the clock on a small page")
            << aroundTheClock(7) << QSizeF(794, 500) << 2;
        Spans crowded = aroundTheClock(7);
        for (int e = 0; e < 4; ++e)
            crowded.push_back(span(2, 7 + e, 15 + e)); // five people on Wednesday morning
        QTest::newRow("a crowded day") << crowded << QSizeF(1123, 740) << 3;
        QTest::newRow("a crowded day on a small page") << crowded << QSizeF(794, 500) << 6;
    }
    // Every item starts on a page of its day with its caption whole; the text is never below
    // the readable scale; the rows fit the page; items are at least as wide as asked.
    void everyItemIsOnAPageAtAReadableSize() {
        QFETCH(Spans, spans);
        QFETCH(QSizeF, page);
        QFETCH(int, pages);
        const BoardPrintRequest r = request(spans, page);
        const BoardPrintPlan plan = planBoardPrint(r);
        QCOMPARE(int(plan.pages.size()), pages);
        QVERIFY(plan.scale >= r.minScale);
        QVERIFY(plan.scale <= 1.0);
        QVERIFY(plan.hourHeight >= r.minHourHeight);
        // The caption height is turned into hours at the plan's hour height, e.g. 18 / 36 = 0.5
        // hour.
        const double captionHours = r.captionHeight / plan.hourHeight;
        for (const BoardPrintPage& p : plan.pages) {
            // Page height is divided by the scale to compare in unscaled units; 1e-6 allows for
            // rounding.
            QVERIFY(r.chromeHeight + (p.toHour - p.fromHour) * plan.hourHeight <=
                    page.height() / plan.scale + 1e-6);
        }
        // places[i] is taken to belong to spans[i]. The caption is passed as a fraction of a day.
        const std::vector<SpanPlace> places = layoutSpans(spans, captionHours / 24);
        for (size_t i = 0; i < spans.size(); ++i) {
            const DaySpan& s = spans[i];
            // An item counts as on a page only if its day is among the page's columns and its
            // start and whole caption fall within the page's hours.
            const auto on = std::find_if(plan.pages.begin(), plan.pages.end(), [&](auto& p) {
                return s.pos >= p.firstPos && s.pos < p.firstPos + p.positions &&
                       s.from * 24 >= p.fromHour && s.from * 24 + captionHours <= p.toHour;
            });
            QVERIFY2(on != plan.pages.end(), qPrintable(QString("item part %1").arg(i)));
            // A column is the unscaled page width less the axis, shared by the page's positions.
            // An item gets one sub-column of it, less the gap and one more unit.
            const double column = (page.width() / plan.scale - r.axisWidth) / on->positions;
            const double itemWidth = (column - kItemGap) / places[i].subColumns - 1;
            QVERIFY2(itemWidth >= r.minItemWidth, qPrintable(QString::number(itemWidth)));
        }
    }
};

QTEST_MAIN(TestBoardPrintPlan)
#include "tst_boardprintplan.moc"
