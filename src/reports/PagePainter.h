#pragma once

#include "reports/ReportDocument.h"

#include <QPainter>

namespace rtb {

// Draws prepared pages with QPainter, for the preview, the printer and PDF alike.
class PagePainter {
public:
    // Draws the page with its top left corner at origin (device units), at pixelsPerMm.
    void paint(QPainter& painter, const ReportPage& page, QPointF origin, double pixelsPerMm);

private:
    const QFont& fontFor(const ReportFont& font);

    QList<std::pair<ReportFont, QFont>> m_fonts;
};

} // namespace rtb
