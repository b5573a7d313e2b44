/*
 * A scroll area that stacks the pages in one column. Page n's top is at kGap + n × stride in
 * content pixels, where stride is the page height in pixels plus kGap, and the scroll bar ranges
 * come from the same sums. Zoom turns millimetres into pixels through the logical DPI. A user
 * scroll recomputes the current page. showPage, setZoom and showMatch scroll through scrollToY,
 * which suppresses that recompute, and then set the page themselves. A paint draws only the pages
 * that meet the dirty area, through m_painter, with the match highlight on top.
 */
#include "reports/ui/ReportPageView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace rtb {

namespace {

// These are in pixels and are not scaled by the zoom.
constexpr int kGap = 12;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;

} // namespace

ReportPageView::ReportPageView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("pageView"));
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole dirty area in grey itself, so the viewport needs no background of
    // its own.
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

void ReportPageView::setDocument(const ReportDocument* document) {
    m_document = document;
    // This assigns directly rather than calling setCurrentPage, so no currentPageChanged is sent
    // for the reset.
    m_currentPage = 0;
    clearMatch();
    updateScrollBars();
    scrollToY(0);
    viewport()->update();
}

// For example, at zoom 1.0 on a 96 DPI screen, 96 / 25.4 ≈ 3.78 px per mm, so a 210 mm wide page
// is about 794 px wide.
double ReportPageView::pixelsPerMm() const {
    return m_zoom * logicalDpiY() / 25.4;
}

QSizeF ReportPageView::pageSizePixels() const {
    if (!m_document)
        return {};
    // The page size is in millimetres and is scaled by the current zoom.
    return m_document->pageSize * pixelsPerMm();
}

double ReportPageView::pageStride() const {
    return pageSizePixels().height() + kGap;
}

QPointF ReportPageView::pageOrigin(int index) const {
    const QSizeF page = pageSizePixels();
    const double contentWidth = page.width() + 2 * kGap;
    double x = kGap - horizontalScrollBar()->value();
    // When the page and its two gaps fit, the page is centred and the horizontal scroll is
    // ignored. For example, a 794 px page in a 1000 px viewport needs 818 px, so x = (1000 − 794)
    // / 2 = 103.
    if (contentWidth < viewport()->width())
        x = (viewport()->width() - page.width()) / 2;
    const double y = kGap + index * pageStride() - verticalScrollBar()->value();
    // Rounding to whole pixels keeps the page edges sharp.
    return QPointF(std::round(x), std::round(y));
}

void ReportPageView::updateScrollBars() {
    const int pages = m_document ? int(m_document->pages.size()) : 0;
    const QSizeF page = pageSizePixels();
    // This is one gap on top, then each page with the gap below it. For example, 3 pages of 1123
    // px give 12 + 3 × 1135 = 3417, so an 800 px viewport scrolls from 0 to 2617.
    const double contentHeight = kGap + pages * pageStride();
    const double contentWidth = page.width() + 2 * kGap;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(
        0, std::max(0, int(std::ceil(contentHeight)) - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(
        0, std::max(0, int(std::ceil(contentWidth)) - viewport()->width()));
}

double ReportPageView::pageWidthZoom() const {
    if (!m_document)
        return 1.0;
    const double available = viewport()->width() - 2 * kGap;
    // The pixels per mm here leave out m_zoom, so the result does not depend on the current zoom.
    // It is clamped to the same limits that setZoom applies.
    return std::clamp(available / (m_document->pageSize.width() * logicalDpiY() / 25.4), kMinZoom,
                      kMaxZoom);
}

double ReportPageView::wholePageZoom() const {
    if (!m_document)
        return 1.0;
    const double perMm = logicalDpiY() / 25.4;
    const double byWidth =
        (viewport()->width() - 2 * kGap) / (m_document->pageSize.width() * perMm);
    const double byHeight =
        (viewport()->height() - 2 * kGap) / (m_document->pageSize.height() * perMm);
    // The smaller of the two ratios makes both the width and the height fit.
    return std::clamp(std::min(byWidth, byHeight), kMinZoom, kMaxZoom);
}

void ReportPageView::setZoom(double zoom) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // An unchanged zoom neither rescrolls nor emits zoomChanged. The clamp keeps zoom at 0.1 or
    // more, so the fuzzy compare never sees zero.
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    // Keep the same part of the current page at the top.
    const double stride = pageStride();
    // The position inside the current page is taken as a fraction of the old stride, before m_zoom
    // changes it. For example, with stride 1135, page 2 and scroll 2837, within = 0.5. After
    // doubling the zoom, the stride is 2258 and the new scroll is 2.5 × 2258 = 5645.
    const double within =
        stride > 0 ? (verticalScrollBar()->value() - m_currentPage * stride) / stride : 0;
    const int page = m_currentPage;
    m_zoom = zoom;
    updateScrollBars();
    scrollToY(int(std::round((page + within) * pageStride())));
    // The page is set after the scroll, because scrollToY keeps scrollContentsBy from choosing
    // one.
    setCurrentPage(page);
    viewport()->update();
    Q_EMIT zoomChanged(m_zoom);
}

void ReportPageView::scrollToY(int y) {
    // Setting the scroll bar value calls scrollContentsBy during setValue, and this flag tells it
    // not to recompute the current page. If the value does not change, scrollContentsBy is not
    // called.
    m_scrollingToPage = true;
    verticalScrollBar()->setValue(y);
    m_scrollingToPage = false;
}

void ReportPageView::showPage(int index) {
    if (!m_document || m_document->pages.empty())
        return;
    // The index is clamped to the existing pages. A scroll of index × stride leaves one gap above
    // the page's top.
    index = std::clamp(index, 0, int(m_document->pages.size()) - 1);
    scrollToY(int(std::round(index * pageStride())));
    setCurrentPage(index);
}

void ReportPageView::setCurrentPage(int index) {
    if (index == m_currentPage)
        return;
    m_currentPage = index;
    Q_EMIT currentPageChanged(index);
}

void ReportPageView::showMatch(int page, const QRectF& rect) {
    // The match is stored even without a document, so a later paint can still mark it.
    m_matchPage = page;
    m_matchRect = rect;
    if (!m_document)
        return;
    const double scale = pixelsPerMm();
    const double top = kGap + page * pageStride() + rect.top() * scale;
    const double bottom = kGap + page * pageStride() + rect.bottom() * scale;
    QScrollBar* bar = verticalScrollBar();
    // The view scrolls only when the match is not wholly visible, and it then puts the match's top
    // a third of the way down the viewport.
    if (top < bar->value() || bottom > bar->value() + viewport()->height())
        scrollToY(int(std::round(top - viewport()->height() / 3.0)));
    const double left = kGap + rect.left() * scale;
    const double right = kGap + rect.right() * scale;
    QScrollBar* across = horizontalScrollBar();
    if (left < across->value() || right > across->value() + viewport()->width())
        across->setValue(int(std::round(left - kGap)));
    setCurrentPage(page);
    viewport()->update();
}

void ReportPageView::clearMatch() {
    m_matchPage = -1;
    viewport()->update();
}

void ReportPageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    // The grey is painted before the early return, so an empty document still gets a background.
    painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
    m_lastPainted.clear();
    if (!m_document || m_document->pages.empty())
        return;

    const QSizeF size = pageSizePixels();
    const double stride = pageStride();
    const int scroll = verticalScrollBar()->value();
    // The first and last pages are estimated from the scroll position and the dirty area, and the
    // intersects test then drops any page outside it.
    const int first = std::max(0, int((scroll + event->rect().top() - kGap) / stride));
    const int last = std::min(int(m_document->pages.size()) - 1,
                              int((scroll + event->rect().bottom()) / stride));
    for (int index = first; index <= last; ++index) {
        const QRectF page(pageOrigin(index), size);
        if (!page.intersects(event->rect()))
            continue;
        m_lastPainted.append(index);
        // The shadow is drawn 3 px down and to the right before the white page covers most of it.
        painter.fillRect(page.translated(3, 3), QColor(0x40, 0x40, 0x40));
        painter.fillRect(page, Qt::white);
        painter.save();
        // The clip keeps page content inside the page and the dirty area. save and restore undo
        // the clip before the next page.
        painter.setClipRect(page.intersected(event->rect()));
        m_painter.paint(painter, m_document->pages[size_t(index)], page.topLeft(), pixelsPerMm());
        if (index == m_matchPage) {
            const double scale = pixelsPerMm();
            // The match rectangle is in millimetres and is scaled and placed at the page's origin.
            const QRectF match(page.topLeft() + m_matchRect.topLeft() * scale,
                               m_matchRect.size() * scale);
            painter.fillRect(match, QColor(255, 200, 0, 110));
            painter.setPen(QPen(QColor(230, 140, 0), 1));
            painter.drawRect(match);
        }
        painter.restore();
    }
}

void ReportPageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// dx and dy are ignored. Every page origin is recomputed from the scroll bar values, so the whole
// viewport is repainted.
void ReportPageView::scrollContentsBy(int dx, int dy) {
    Q_UNUSED(dx);
    Q_UNUSED(dy);
    if (!m_scrollingToPage && m_document && !m_document->pages.empty()) {
        const QScrollBar* bar = verticalScrollBar();
        const int last = int(m_document->pages.size()) - 1;
        // The page that fills most of the top of the view; at the very end, the last one.
        const int page = bar->value() >= bar->maximum() && bar->maximum() > 0
                             ? last
                             : int((bar->value() + pageStride() / 2) / pageStride());
        setCurrentPage(std::clamp(page, 0, last));
    }
    viewport()->update();
}

void ReportPageView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // Each 120 units of angleDelta multiplies the zoom by 1.25. A smaller delta gives 0 steps
        // and no zoom, but the event is still accepted.
        const int steps = event->angleDelta().y() / 120;
        if (steps != 0)
            setZoom(m_zoom * std::pow(1.25, steps));
        event->accept();
        return;
    }
    // Without Ctrl the wheel scrolls as usual.
    QAbstractScrollArea::wheelEvent(event);
}

} // namespace rtb
