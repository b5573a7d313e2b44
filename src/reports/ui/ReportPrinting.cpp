/*
 * Fits a prepared report to a printer. preparePrinter sets the paper size and orientation with no
 * margins. printDocument then paints each chosen page at the printer's resolution, one sheet per
 * page.
 */
#include "reports/ui/ReportPrinting.h"

#include "reports/PagePainter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace rtb {

void preparePrinter(QPrinter& printer, const ReportDocument& document) {
    // QPageSize takes the portrait sides, so a landscape size is transposed back, and the
    // orientation turns the sheet.
    const QSizeF portrait = document.landscape ? document.pageSize.transposed() : document.pageSize;
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(
        QPageSize(portrait, QPageSize::Millimeter),
        document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    printer.setDocName(document.title);
}

bool printDocument(QPrinter& printer, const ReportDocument& document) {
    if (document.pages.empty())
        return true;
    int first = 1;
    int last = int(document.pages.size());
    // For example, on a 5-page report, from 2 to 0 prints pages 2 to 5, and from 2 to 9 is capped
    // at 5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    if (first > last)
        return true;
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PagePainter pagePainter;
    // With the full page in use, the painter's origin is the paper's corner.
    const double pixelsPerMm = printer.logicalDpiX() / 25.4;
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        pagePainter.paint(painter, document.pages[size_t(page - 1)], QPointF(0, 0), pixelsPerMm);
    }
    return painter.end();
}

} // namespace rtb
