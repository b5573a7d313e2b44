#pragma once

#include "reports/PagePainter.h"
#include "reports/ReportDocument.h"

#include <QAbstractScrollArea>

namespace rtb {

// Shows the pages one under another. Only the pages in view are drawn, straight from their
// primitives, so a report of hundreds of pages scrolls as lightly as one of a single page.
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ReportPageView(QWidget* parent = nullptr);

    void setDocument(const ReportDocument* document);

    double zoom() const { return m_zoom; } // 1.0 is 100 %: a millimetre is a millimetre
    void setZoom(double zoom);
    double pageWidthZoom() const; // the zoom at which a page fills the width
    double wholePageZoom() const; // the zoom at which a whole page is in view

    int currentPage() const { return m_currentPage; } // from 0
    void showPage(int index);

    // Marks an area of a page (in mm) and scrolls it into view.
    void showMatch(int page, const QRectF& rect);
    void clearMatch();

    // The pages drawn by the last paint, for checking that only those in view are drawn.
    const QList<int>& lastPaintedPages() const { return m_lastPainted; }

Q_SIGNALS:
    void currentPageChanged(int index);
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    double pixelsPerMm() const;
    QSizeF pageSizePixels() const;
    double pageStride() const;           // page height and the gap below it
    QPointF pageOrigin(int index) const; // in viewport coordinates
    void updateScrollBars();
    void setCurrentPage(int index);
    void scrollToY(int y);

    const ReportDocument* m_document = nullptr;
    PagePainter m_painter;
    double m_zoom = 1.0;
    int m_currentPage = 0;
    bool m_scrollingToPage = false;
    int m_matchPage = -1;
    QRectF m_matchRect;
    QList<int> m_lastPainted;
};

} // namespace rtb
