#pragma once

#include "board/BoardController.h"
#include "board/BoardLayout.h"
#include "board/BoardPainter.h"

#include <QHash>
#include <QPixmap>
#include <QStaticText>
#include <QWidget>
#include <functional>

class QScrollBar;
class QToolButton;

namespace rtb {

class ShiftWarnings;

// The board DBPlanner1: a title, day headers, the time axis, the cells with the shaded working
// hours, the items and the footer with the per-day completion bars. Everything is drawn by one
// paintEvent from the model; mouse and keys go to the controller's handlers. Drags are
// provisional: a ghost follows the pointer and the data changes once, on release.
class PlannerWidget : public QWidget {
    Q_OBJECT

public:
    explicit PlannerWidget(BoardController& board, QWidget* parent = nullptr);

    // Runs the item editor on `values`; true on OK. Tests and the main window may replace it.
    std::function<bool(ItemEditValues& values, QWidget* parent)> runEditor;
    // The picture of an image index (tag images); empty: a drawn badge.
    std::function<QPixmap(int index)> imageFor;

    // Geometry for tests and for the drop handlers to come.
    BoardGeometry boardGeometry() const;
    const std::vector<ItemBox>& boxes() const;
    QRectF boxOf(int itemId) const;
    // The centre of a cell's top edge plus `dy` pixels, in widget coordinates.
    QPoint cellPoint(int pos, int cell, int dy = 2) const;
    // The cell under a widget point: what a drop will ask for.
    Hit hitAt(QPointF p) const;
    int scrollOffset() const { return m_scrollY; }
    // Draws what the board shows into any painter: the screen, a printer, a PDF.
    void paintBoard(QPainter& p, const QRect& exposed);
    void setScrollOffset(int y);
    // The shifts' warnings the board marks and explains in tooltips; none: no marks.
    void setWarnings(const ShiftWarnings* warnings);

    static constexpr int kTitleHeight = BoardPainter::kTitleHeight;
    static constexpr int kHeaderHeight = BoardPainter::kHeaderHeight;
    static constexpr int kFooterHeight = BoardPainter::kFooterHeight;
    static constexpr int kAxisWidth = BoardPainter::kAxisWidth;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    enum class Drag { None, Move, ResizeTop, ResizeBottom, Cells };

    void modelChanged();
    void viewChanged();
    void relayout() const;
    double rowHeight() const;
    int gridTop() const { return kTitleHeight + kHeaderHeight; }
    int gridBottom() const { return height() - kFooterHeight; }
    int maxScroll() const;
    void applyTopRow();
    void updateScrollBar();
    void openEditor(int itemId);
    void selectItem(int itemId);
    void updateGhost(QPointF p);
    void finishDrag(QPointF releasePoint);
    // The warning lines of the shift under a widget point; empty when it has none.
    QString warningTipAt(QPointF p) const;

    BoardController& m_board;
    PlannerModel& m_model;
    QScrollBar* m_vbar;
    QToolButton* m_prev;
    QToolButton* m_next;
    int m_scrollY = 0;
    double m_topMinutes = 0; // the time of day at the top of the visible rows

    mutable std::vector<ItemBox> m_boxes;
    mutable bool m_layoutValid = false;
    BoardPainter m_painter;
    QMetaObject::Connection m_warningsChanged;

    // The drag in progress.
    Drag m_drag = Drag::None;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPoint;
    int m_dragItem = 0;
    double m_grabOffset = 0; // pointer to the item's top, in pixels
    int m_ghostPos = 0, m_ghostBegin = 0, m_ghostEnd = 0;
    QRectF m_ghostRect;
    bool m_openOnRelease = false;
};

} // namespace rtb
