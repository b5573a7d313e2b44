#include "BoardPrinting.h"

#include "PlannerWidget.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

namespace rtb {

bool printBoard(QPrinter& printer, PlannerWidget& board, const QString& header,
                const QString& footer) {
    printer.setPageOrientation(QPageLayout::Landscape);
    // The board sizes its fonts for the screen; printing at the screen's resolution keeps them
    // in proportion to the board. The output stays vector text and lines.
    printer.setResolution(board.logicalDpiY());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;

    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8);
    painter.setFont(font);
    const QRect page = painter.viewport();
    const int line = painter.fontMetrics().height();
    const int gap = line / 2;
    QPen hairline(Qt::gray, 0); // width 0: the thinnest line the device draws
    painter.setPen(Qt::black);
    painter.drawText(QRect(page.left(), page.top(), page.width(), line),
                     Qt::AlignLeft | Qt::AlignVCenter, header);
    painter.drawText(QRect(page.left(), page.bottom() - line, page.width(), line),
                     Qt::AlignRight | Qt::AlignVCenter, footer);
    painter.setPen(hairline);
    painter.drawLine(page.left(), page.top() + line + gap / 2, page.right(),
                     page.top() + line + gap / 2);
    painter.drawLine(page.left(), page.bottom() - line - gap / 2, page.right(),
                     page.bottom() - line - gap / 2);

    const QRect area(page.left(), page.top() + line + gap, page.width(),
                     page.height() - 2 * (line + gap));
    const QSize size = board.size();
    if (size.width() > 0 && size.height() > 0) {
        const double scale =
            std::min(double(area.width()) / size.width(), double(area.height()) / size.height());
        painter.save();
        painter.translate(area.left() + (area.width() - size.width() * scale) / 2, area.top());
        painter.scale(scale, scale);
        // The board's own drawing, as vectors and text, without its scroll bar and buttons.
        painter.setClipRect(board.rect());
        board.paintBoard(painter, board.rect());
        painter.restore();
    }
    return painter.end();
}

} // namespace rtb
