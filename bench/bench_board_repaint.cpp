// A full repaint of a 1920 x 1080 board showing a week with 2,000 items, and the footer values
// of that board.
#include "board/BoardController.h"
#include "board/BoardPainter.h"
#include "board/Headers.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

using namespace rtb;

namespace {

struct BusyBoard {
    Schedule schedule;
    DataSet& emp = schedule.employees();
    DataSet& plan = schedule.shifts();
    std::unique_ptr<BoardController> board;

    BusyBoard() {
        Clock::setNow(QDateTime(QDate(2014, 4, 16), QTime(10, 0)));
        schedule.tables().createEmpty();
        schedule.setWorkweekStart(QStringLiteral("Monday"), QTime(0, 0));
        schedule.setPositions({QStringLiteral("Cook"), QStringLiteral("Waiter")});
        const double monday = toOleDate(QDate(2014, 4, 21));
        QRandomGenerator rng(7);
        for (int i = 0; i < 2000; ++i) {
            const double start = monday + rng.bounded(7) + rng.bounded(40) / 48.0;
            plan.append();
            plan.setValue(u"Key", QString("{K%1}").arg(i));
            plan.setValue(u"StartTime", start);
            plan.setValue(u"EndTime", start + (2 + rng.bounded(8)) / 24.0);
            plan.setValue(u"Notes", QString("Employee %1\nBring keys").arg(i % 300));
            plan.setValue(u"EmpID", rng.bounded(10) ? i % 300 : -1);
            plan.setValue(u"TrackColor", int(rng.generate() & 0xFFFFFF));
            plan.setValue(u"Image", rng.bounded(8) ? -1 : 22);
            plan.post();
        }
        board = std::make_unique<BoardController>(schedule);
        board->startUp();
    }
};

BoardGeometry geometryFor(QSize size, int positions) {
    BoardGeometry g;
    g.positions = positions;
    g.unit = 30;
    g.rowHeight = 20;
    g.axisWidth = BoardPainter::kAxisWidth;
    g.headerHeight = BoardPainter::kTitleHeight + BoardPainter::kHeaderHeight;
    g.columnWidth = double(size.width() - g.axisWidth - 16) / positions;
    g.scrollY = 16 * 20; // 08:00 at the top
    return g;
}

void BM_FullRepaint(benchmark::State& state) {
    static BusyBoard b;
    const QSize size(1920, 1080);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    BoardPainter painter(*b.board);
    const BoardGeometry g = geometryFor(size, 7);
    painter.setFrame(size, g, QFont());
    const std::vector<ItemBox> boxes = layoutItems(b.board->planner(), g);
    for (auto _ : state) {
        QPainter p(&image);
        painter.paint(p, QRect(QPoint(0, 0), size), boxes);
    }
    state.counters["items"] = double(b.board->planner().items().size());
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_LayoutAndRepaint(benchmark::State& state) {
    static BusyBoard b;
    const QSize size(1920, 1080);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    BoardPainter painter(*b.board);
    const BoardGeometry g = geometryFor(size, 7);
    painter.setFrame(size, g, QFont());
    for (auto _ : state) {
        const std::vector<ItemBox> boxes = layoutItems(b.board->planner(), g);
        QPainter p(&image);
        painter.paint(p, QRect(QPoint(0, 0), size), boxes);
    }
}
BENCHMARK(BM_LayoutAndRepaint)->Unit(benchmark::kMillisecond);

void BM_BoardFooterAdjust(benchmark::State& state) {
    static BusyBoard b;
    for (auto _ : state)
        b.board->footerAdjust();
}
BENCHMARK(BM_BoardFooterAdjust)->Unit(benchmark::kMicrosecond);

// The footer values alone, over items spread across layers and days.
void BM_FooterAdjust(benchmark::State& state) {
    std::vector<FooterItem> items;
    QRandomGenerator rng(5);
    for (int i = 0; i < 2000; ++i)
        items.push_back({int(rng.bounded(7)), 1 << rng.bounded(15), rng.bounded(5) ? 7 : -1});
    for (auto _ : state)
        benchmark::DoNotOptimize(footerAdjust(items, 0x5555));
}
BENCHMARK(BM_FooterAdjust)->Unit(benchmark::kMicrosecond);

} // namespace
