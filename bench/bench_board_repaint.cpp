// Repaints of a 1920 x 1080 board showing a busy week: about 2,000 shifts drawn with their
// captions and notes, out of a schedule of 100,000 shift rows (ten years of a busy shop).
// The shown week's shifts have hours rows, and the painter marks those the warnings flag.
// Every repaint benchmark reports ratio = measured / target.
#include "board/BoardController.h"
#include "board/BoardPainter.h"
#include "board/Headers.h"
#include "board/PlannerModel.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"
#include "staff/ShiftWarnings.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace rtb;

namespace {

constexpr double kWarmTargetMs = 8;
constexpr double kAfterChangeTargetMs = 16;
constexpr int kRows = 100000;
constexpr int kLanes = 10; // shifts side by side in a day: the most that still show text

struct BusyBoard {
    Schedule schedule;
    DataSet& plan = schedule.shifts();
    std::unique_ptr<BoardController> board;
    std::unique_ptr<ShiftWarnings> warnings;
    QString movableKey; // a shown shift with a free quarter hour after it

    void addHoursRow(int n, double start, double end) {
        DataSet& hours = schedule.hours();
        hours.append();
        hours.setValue(u"Key", QString("{K%1}").arg(n));
        hours.setValue(u"EmpID", n % 500);
        hours.setValue(u"Date", start);
        hours.setValue(u"DateEnd", end);
        hours.setValue(u"Hours", (end - start) * 24.0);
        hours.post();
    }

    void addShift(int n, double start, double end, QRandomGenerator& rng) {
        plan.append();
        plan.setValue(u"Key", QString("{K%1}").arg(n));
        plan.setValue(u"StartTime", start);
        plan.setValue(u"EndTime", end);
        QString notes = QString("Last%1, First%1\nPosition%2").arg(n % 500).arg(n % 7);
        if (rng.bounded(4) == 0)
            notes += QStringLiteral("\nBring the keys for the back door");
        plan.setValue(u"Notes", notes);
        plan.setValue(u"EmpID", n % 500);
        plan.setValue(u"TrackColor", int(rng.generate() & 0xFFFFFF));
        plan.setValue(u"Image", rng.bounded(8) ? -1 : 22);
        plan.post();
    }

    BusyBoard() {
        Clock::setNow(QDateTime(QDate(2014, 4, 16), QTime(10, 0)));
        schedule.tables().createEmpty();
        schedule.setWorkweekStart(QStringLiteral("Monday"), QTime(0, 0));
        schedule.setPositions({QStringLiteral("Cook"), QStringLiteral("Waiter")});
        const double monday = toOleDate(QDate(2014, 4, 21)); // the week the board shows
        QRandomGenerator rng(7);
        int n = 0;
        // The shown week: ten lanes a day of shifts of 30 to 60 minutes, back to back or a
        // quarter hour apart, so that at most ten overlap and each box stays wide enough.
        for (int day = 0; day < 7; ++day) {
            for (int lane = 0; lane < kLanes; ++lane) {
                double t = rng.bounded(4) * 15 / 1440.0;
                for (;;) {
                    const double length = (30 + rng.bounded(3) * 15) / 1440.0;
                    if (t + length > 1.0)
                        break;
                    const double gap = rng.bounded(4) ? 0.0 : 15 / 1440.0;
                    if (gap > 0 && movableKey.isEmpty() && day == 2 && lane == 4 && t > 0.4)
                        movableKey = QString("{K%1}").arg(n);
                    // Stored times are whole minutes, as the board writes them.
                    addHoursRow(n, roundToMinutes(monday + day + t),
                                roundToMinutes(monday + day + t + length));
                    addShift(n++, roundToMinutes(monday + day + t),
                             roundToMinutes(monday + day + t + length), rng);
                    t += length + gap;
                }
            }
        }
        // The other weeks of ten years around it.
        while (n < kRows) {
            double start = monday - 1820 + rng.bounded(3640 * 96) / 96.0;
            if (start >= monday - 1 && start < monday + 8)
                start += 14;
            addShift(n++, roundToMinutes(start),
                     roundToMinutes(start + (4 + rng.bounded(9)) / 24.0), rng);
        }
        board = std::make_unique<BoardController>(schedule);
        board->startUp();
        BoardController* b = board.get();
        warnings = std::make_unique<ShiftWarnings>(schedule, [b] { return b->countingWindow(); });
        warnings->setLimit(1); // every employee with more than an hour in the week is marked
    }

    static BusyBoard& instance() {
        static BusyBoard b;
        return b;
    }
};

// The geometry the board widget gives at 1920 x 1080: a day of half hours fits without a
// scroll bar.
BoardGeometry geometryFor(QSize size, int positions) {
    BoardGeometry g;
    g.positions = positions;
    g.unit = 30;
    g.rowHeight = 20;
    g.axisWidth = BoardPainter::kAxisWidth;
    g.headerHeight = BoardPainter::kTitleHeight + BoardPainter::kHeaderHeight;
    g.columnWidth = double(size.width() - g.axisWidth) / positions;
    g.scrollY = 0;
    return g;
}

// Boxes the painter draws text into: on the grid and at least as wide as its text needs.
int readableBoxes(const std::vector<ItemBox>& boxes, QSize size) {
    const QRectF grid(0, BoardPainter::kTitleHeight + BoardPainter::kHeaderHeight, size.width(),
                      size.height() - BoardPainter::kTitleHeight - BoardPainter::kHeaderHeight -
                          BoardPainter::kFooterHeight);
    int n = 0;
    for (const ItemBox& b : boxes)
        if (b.item && b.rect.width() - 1 >= 24 && b.rect.intersects(grid))
            ++n;
    return n;
}

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void reportRatio(benchmark::State& state, double totalMs, double targetMs) {
    const double mean = state.iterations() ? totalMs / double(state.iterations()) : 0;
    state.counters["ratio"] = mean / targetMs;
}

// A repaint of the whole board with nothing changed since the last one: the painter copies the
// grid area it kept. With `drawAll` every item is drawn again, as after a change of every item
// (another week) or on a device the kept area does not serve; measured against the target of a
// repaint after a change.
void repaint(benchmark::State& state, bool drawAll) {
    BusyBoard& b = BusyBoard::instance();
    const QSize size(1920, 1080);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    BoardPainter painter(*b.board);
    painter.warnings = b.warnings.get();
    painter.keepFrame = !drawAll;
    const BoardGeometry g = geometryFor(size, 7);
    painter.setFrame(size, g, QFont());
    const std::vector<ItemBox> boxes = layoutItems(b.board->planner(), g);
    {
        QPainter p(&image);
        painter.paint(p, QRect(QPoint(0, 0), size), boxes);
    }
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        QPainter p(&image);
        painter.paint(p, QRect(QPoint(0, 0), size), boxes);
        p.end();
        const double ms = msSince(t0);
        total += ms;
        state.SetIterationTime(ms / 1000);
    }
    state.counters["items"] = double(b.board->planner().items().size());
    state.counters["readable"] = readableBoxes(boxes, size);
    state.counters["keptMB"] = double(painter.keptFrameBytes()) / (1024 * 1024);
    state.counters["warned"] = double(b.warnings->all().size());
    reportRatio(state, total, drawAll ? kAfterChangeTargetMs : kWarmTargetMs);
}

void BM_WarmRepaint(benchmark::State& state) {
    repaint(state, false);
}
BENCHMARK(BM_WarmRepaint)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RepaintDrawingAll(benchmark::State& state) {
    repaint(state, true);
}
BENCHMARK(BM_RepaintDrawingAll)->Unit(benchmark::kMillisecond)->UseManualTime();

// The first repaint after one shift moved a quarter hour, as the board widget does it: the
// items are laid out again and the board is drawn, the painter keeping the texts of the items
// that did not change. The move itself (writing the row) is not timed.
void BM_RepaintAfterMove(benchmark::State& state) {
    BusyBoard& b = BusyBoard::instance();
    PlannerModel& model = b.board->planner();
    const QSize size(1920, 1080);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    BoardPainter painter(*b.board);
    painter.warnings = b.warnings.get();
    const BoardGeometry g = geometryFor(size, 7);
    painter.setFrame(size, g, QFont());
    {
        QPainter p(&image);
        painter.paint(p, QRect(QPoint(0, 0), size), layoutItems(model, g));
    }
    const PlannerItem* moving = model.itemByKey(b.movableKey);
    if (!moving) {
        state.SkipWithError("no shift to move");
        return;
    }
    const int id = moving->id;
    double step = 15 / 1440.0;
    double total = 0;
    for (auto _ : state) {
        PlannerItem* item = model.itemById(id);
        item->setTimes(item->startTime() + step, item->endTime() + step);
        model.updateItem(id);
        step = -step;
        const auto t0 = std::chrono::steady_clock::now();
        const std::vector<ItemBox> boxes = layoutItems(model, g);
        QPainter p(&image);
        painter.paint(p, QRect(QPoint(0, 0), size), boxes);
        p.end();
        const double ms = msSince(t0);
        total += ms;
        state.SetIterationTime(ms / 1000);
    }
    reportRatio(state, total, kAfterChangeTargetMs);
}
BENCHMARK(BM_RepaintAfterMove)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_BoardFooterAdjust(benchmark::State& state) {
    BusyBoard& b = BusyBoard::instance();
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
