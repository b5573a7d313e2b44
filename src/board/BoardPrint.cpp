#include "BoardPrint.h"

#include "BoardController.h"
#include "BoardLayout.h"
#include "BoardPainter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

namespace rtb {

namespace {

// Printed text smaller than this is hard to read.
constexpr double kMinTextPoints = 7;
// An hour keeps room for an item's caption and a line of its text.
constexpr double kMinHourHeight = 32;
constexpr int kChromeHeight =
    BoardPainter::kTitleHeight + BoardPainter::kHeaderHeight + BoardPainter::kFooterHeight;

// The room an item needs for its caption to be read whole: the widest caption of the shown
// items beside the track bar.
double readableItemWidth(const BoardController& board, const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF metrics(bold);
    double widest = 0;
    for (const PlannerItem& item : board.planner().items())
        if (board.planner().isShown(item))
            widest = std::max(
                widest, metrics.horizontalAdvance(timesCaption(item.startTime(), item.endTime())));
    return widest > 0 ? widest + 12 : 0; // track bar, indent and a margin
}

QFont frameFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8);
    return font;
}

// The room for the board between the header and the footer lines of `line` height.
QRect boardArea(const QRect& page, int line) {
    return page.adjusted(0, line + line / 2, 0, -(line + line / 2));
}

// Header and hairline above, footer and hairline below.
void drawPageFrame(QPainter& painter, const QRect& page, int line, const QString& header,
                   const QString& footer) {
    painter.setFont(frameFont());
    const int gap = line / 2;
    painter.setPen(Qt::black);
    painter.drawText(QRect(page.left(), page.top(), page.width(), line),
                     Qt::AlignLeft | Qt::AlignVCenter, header);
    painter.drawText(QRect(page.left(), page.bottom() - line, page.width(), line),
                     Qt::AlignRight | Qt::AlignVCenter, footer);
    painter.setPen(QPen(Qt::gray, 0)); // width 0: the thinnest line the device draws
    painter.drawLine(page.left(), page.top() + line + gap / 2, page.right(),
                     page.top() + line + gap / 2);
    painter.drawLine(page.left(), page.bottom() - line - gap / 2, page.right(),
                     page.bottom() - line - gap / 2);
}

} // namespace

BoardPrintPlan printPlanFor(const BoardController& board, const BoardLook& look, QSizeF page) {
    const PlannerModel& model = board.planner();
    BoardPrintRequest request;
    request.spans = shownSpans(model);
    request.positions = model.positionCount();
    const int rph = rowsPerHour(model.unit());
    request.bandFrom = double(board.activeStart()) / rph;
    request.bandTo = double(board.activeEnd()) / rph;
    request.page = page;
    request.chromeHeight = kChromeHeight;
    request.axisWidth = BoardPainter::kAxisWidth;
    request.minHourHeight = kMinHourHeight;
    const double points = QFontInfo(look.font).pointSizeF();
    request.minScale = points > 0 ? std::min(1.0, kMinTextPoints / points) : 1.0;
    request.minItemWidth = readableItemWidth(board, look.font);
    request.captionHeight = kCaptionHeight + 2;
    return planBoardPrint(request);
}

bool printBoardPages(QPagedPaintDevice& device, const BoardController& board, const BoardLook& look,
                     const QString& header, const QString& footer) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRect page = painter.viewport();
    const int line = QFontMetrics(frameFont(), &device).height();
    const QRect area = boardArea(page, line);
    const BoardPrintPlan plan = printPlanFor(board, look, area.size());
    const PlannerModel& model = board.planner();
    const int rph = rowsPerHour(model.unit());

    BoardPainter boardPainter(board);
    boardPainter.showSelection = false;
    boardPainter.imageFor = look.imageFor;
    for (const BoardPrintPage& p : plan.pages) {
        if (&p != &plan.pages.front() && !device.newPage()) {
            painter.end();
            return false;
        }
        drawPageFrame(painter, page, line, header, footer);
        // The page's days fill the width; its hours start at the top of the grid.
        const double width = area.width() / plan.scale;
        BoardGeometry g;
        g.firstPos = p.firstPos;
        g.positions = p.positions;
        g.unit = model.unit();
        g.rowHeight = plan.hourHeight / rph;
        g.axisWidth = BoardPainter::kAxisWidth;
        g.headerHeight = BoardPainter::kTitleHeight + BoardPainter::kHeaderHeight;
        g.columnWidth = (width - g.axisWidth) / p.positions;
        g.scrollY = p.fromHour * plan.hourHeight;
        const QSize frame(int(std::floor(width)),
                          kChromeHeight +
                              int(std::ceil((p.toHour - p.fromHour) * plan.hourHeight)));

        painter.save();
        painter.translate(area.topLeft());
        painter.scale(plan.scale, plan.scale);
        painter.setClipRect(QRect(QPoint(), frame));
        boardPainter.setFrame(frame, g, look.font);
        boardPainter.paint(painter, QRect(QPoint(), frame), layoutItems(model, g));
        painter.restore();
    }
    return painter.end();
}

} // namespace rtb
