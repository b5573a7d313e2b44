/*
 * Draws the day planner grid and handles its scrolling, selection, item dragging and editing over
 * a PlannerModel and a BoardController. Item boxes are laid out from the model and the current
 * BoardGeometry. They are cached until a scroll, a model change, a view change or a resize clears
 * m_layoutValid. A left press records a drag kind, and moving past the drag distance turns it into
 * a ghost rectangle tracked in cells. The release either commits a move or resize through the
 * board or opens the editor for a click on an already selected item. Painting is delegated to the
 * board painter.
 */
#include "PlannerWidget.h"

#include "FrameTiming.h"

#include "ItemEditorDialog.h"
#include "board/BoardPainter.h"
#include "board/BoardStyle.h"
#include "board/ShiftWarningText.h"
#include "data/DateTimeUtil.h"
#include "shell/ui/RunHandler.h"
#include "staff/ShiftWarnings.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <cmath>
#include <utility>

namespace rtb {

namespace {

int beginCellOf(const PlannerItem& item, int unit) {
    // startTod is a fraction of a day: times 1440 gives minutes, and divided by the unit gives the
    // cell. The epsilon keeps 9:00 (0.375) at unit 15 on cell 36 despite rounding error.
    return static_cast<int>(std::floor(item.startTod * 1440.0 / unit + 1e-6));
}

int lengthCellsOf(const PlannerItem& item, int unit) {
    // Rounds the length up to whole cells, at least one: 90 minutes at unit 30 is 3 cells, and 10
    // minutes at unit 15 is 1.
    return std::max(1, static_cast<int>(std::ceil(item.length() * 1440.0 / unit - 1e-6)));
}

} // namespace

PlannerWidget::PlannerWidget(BoardController& board, QWidget* parent)
    : QWidget(parent), m_board(board), m_model(board.planner()), m_painter(board) {
    setObjectName(QStringLiteral("DBPlanner1"));
    setFocusPolicy(Qt::StrongFocus);
    // The painter fills the whole widget, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves arrive with no button held, which the resize cursor needs.
    setMouseTracking(true);
    setMinimumSize(320, 240);
    // The default editor runs ItemEditorDialog modally and writes the values back only on OK.
    runEditor = [](ItemEditValues& values, QWidget* parent) {
        ItemEditorDialog dialog(parent);
        dialog.setValues(values);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        values = dialog.values();
        return true;
    };

    m_vbar = new QScrollBar(Qt::Vertical, this);
    m_vbar->setObjectName(QStringLiteral("PlannerScrollBar"));
    connect(m_vbar, &QScrollBar::valueChanged, this, [this](int v) {
        m_scrollY = v;
        // The pixel offset is also kept as a time for viewChanged: 180 px at 18 px rows and unit
        // 15 is 150 minutes.
        m_topMinutes = v / rowHeight() * m_model.unit();
        m_layoutValid = false;
        update();
    });
    m_prev = new QToolButton(this);
    m_prev->setObjectName(QStringLiteral("PlannerPrevButton"));
    m_prev->setArrowType(Qt::LeftArrow);
    m_prev->setAutoRaise(true);
    m_prev->setToolTip(QStringLiteral("Backward Calendar 1 Day"));
    m_next = new QToolButton(this);
    m_next->setObjectName(QStringLiteral("PlannerNextButton"));
    m_next->setArrowType(Qt::RightArrow);
    m_next->setAutoRaise(true);
    m_next->setToolTip(QStringLiteral("Forward Calendar 1 Day"));
    connect(m_prev, &QToolButton::clicked, this,
            [this] { runHandler(this, [this] { m_board.backwardADay(); }); });
    connect(m_next, &QToolButton::clicked, this,
            [this] { runHandler(this, [this] { m_board.forwardADay(); }); });

    connect(&m_model, &PlannerModel::changed, this, &PlannerWidget::modelChanged);
    connect(&m_board, &BoardController::viewChanged, this, &PlannerWidget::viewChanged);
    connect(&m_board, &BoardController::topRowChanged, this, &PlannerWidget::applyTopRow);
    connect(&m_board, &BoardController::headersChanged, this,
            [this] { update(0, 0, width(), gridTop()); });
    connect(&m_board, &BoardController::footerChanged, this,
            [this] { update(0, gridBottom(), width(), kFooterHeight); });
}

// ---- geometry ------------------------------------------------------------------------------

double PlannerWidget::rowHeight() const {
    const int cells = cellsPerDay(m_model.unit());
    // Scaled to fit, the day fills the grid height with rows of at least 8 pixels: a 480-pixel
    // grid over 48 cells gives 10.
    if (m_board.scaleToFit())
        return std::max(8.0, double(gridBottom() - gridTop()) / cells);
    return m_model.unit() == 15 ? 18.0 : 20.0;
}

BoardGeometry PlannerWidget::boardGeometry() const {
    BoardGeometry g;
    g.positions = m_model.positionCount();
    g.unit = m_model.unit();
    g.rowHeight = rowHeight();
    g.axisWidth = kAxisWidth;
    g.headerHeight = gridTop();
    // Columns share the width left after the time axis and, when shown, the scroll bar; each
    // column is at least 10 pixels.
    const int usable = width() - kAxisWidth - (m_vbar->isVisible() ? m_vbar->width() : 0);
    g.columnWidth = std::max(10.0, double(usable) / g.positions);
    g.scrollY = m_scrollY;
    return g;
}

void PlannerWidget::relayout() const {
    // Laid out lazily, then reused until something clears m_layoutValid.
    if (m_layoutValid)
        return;
    m_boxes = layoutItems(m_model, boardGeometry());
    m_layoutValid = true;
}

const std::vector<ItemBox>& PlannerWidget::boxes() const {
    relayout();
    return m_boxes;
}

QRectF PlannerWidget::boxOf(int itemId) const {
    for (const ItemBox& b : boxes())
        if (b.itemId == itemId && b.first)
            return b.rect;
    return {};
}

QPoint PlannerWidget::cellPoint(int pos, int cell, int dy) const {
    const BoardGeometry g = boardGeometry();
    // The point is the centre of the column, at the top edge of the cell, plus dy.
    return QPoint(int(g.columnX(pos) + g.columnWidth / 2), int(g.cellY(cell)) + dy);
}

void PlannerWidget::setWarnings(const ShiftWarnings* warnings) {
    // The old warnings' signal is cut first so it stops repainting this widget; a null pointer
    // turns warnings off.
    disconnect(m_warningsChanged);
    m_painter.warnings = warnings;
    if (warnings)
        m_warningsChanged =
            connect(warnings, &ShiftWarnings::changed, this, qOverload<>(&PlannerWidget::update));
    update();
}

QString PlannerWidget::warningTipAt(QPointF p) const {
    const ShiftWarnings* warnings = m_painter.warnings;
    const Hit hit = hitAt(p);
    if (!warnings || hit.kind == HitKind::None || hit.kind == HitKind::Cell)
        return {};
    const PlannerItem* item = m_model.itemById(hit.itemId);
    // Only items assigned to an employee and carrying a key can have a warning.
    if (!item || item->employeeId < 0 || item->key.isEmpty())
        return {};
    const ShiftWarning* w = warnings->find(item->key);
    if (!w)
        return {};
    return shiftWarningLines(*w, warnings->employeeName(w->empId), warnings->limit()).join(u'\n');
}

bool PlannerWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = warningTipAt(help->pos());
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        // Handled in every case, so the base class never shows a tooltip of its own.
        return true;
    }
    return QWidget::event(event);
}

Hit PlannerWidget::hitAt(QPointF p) const {
    const PlannerItem* selected = m_model.selectedItem();
    // Passes the selected item's id, or 0 with no selection, to the hit test.
    return hitTest(boxes(), boardGeometry(), p, selected ? selected->id : 0, gridTop(),
                   gridBottom());
}

int PlannerWidget::maxScroll() const {
    const double day = rowHeight() * cellsPerDay(m_model.unit());
    // The day's full height less the visible grid, rounded up and never negative: 48 rows of 20
    // pixels in a 400-pixel grid allow 560.
    return std::max(0, int(std::ceil(day - (gridBottom() - gridTop()))));
}

void PlannerWidget::setScrollOffset(int y) {
    // The range is updated before the value is clamped against it.
    updateScrollBar();
    m_vbar->setValue(std::clamp(y, 0, maxScroll()));
    // Read back from the bar, because setValue emits nothing when the value is unchanged.
    m_scrollY = m_vbar->value();
    m_layoutValid = false;
    update();
}

void PlannerWidget::updateScrollBar() {
    const int sb = m_vbar->sizeHint().width();
    m_vbar->setGeometry(width() - sb, gridTop(), sb, std::max(0, gridBottom() - gridTop()));
    m_vbar->setRange(0, maxScroll());
    m_vbar->setPageStep(std::max(1, gridBottom() - gridTop()));
    m_vbar->setSingleStep(int(rowHeight()));
    // The bar shows only when the day does not fit.
    m_vbar->setVisible(maxScroll() > 0);
    m_prev->setGeometry(4, 3, 20, kTitleHeight - 6);
    m_next->setGeometry(width() - 24, 3, 20, kTitleHeight - 6);
}

void PlannerWidget::applyTopRow() {
    // The top row, clamped so that the last page of rows is full.
    setScrollOffset(int(m_board.topRow() * rowHeight()));
}

void PlannerWidget::modelChanged() {
    // Items keep their laid-out texts: the painter lays out again only what changed.
    m_layoutValid = false;
    update();
}

void PlannerWidget::viewChanged() {
    // The time at the top stays there, in rows of the new unit; only the top row command
    // scrolls (applyTopRow). Taken first: the new range may clamp the scroll bar.
    const double topMinutes = m_topMinutes;
    m_layoutValid = false;
    updateScrollBar();
    setScrollOffset(int(std::lround(topMinutes / m_model.unit() * rowHeight())));
    // Restored because the scroll bar's signal rewrote it from the rounded offset: 120 minutes at
    // unit 15 with 18-pixel rows lands at 144 pixels.
    m_topMinutes = topMinutes;
    update();
}

void PlannerWidget::resizeEvent(QResizeEvent*) {
    m_layoutValid = false;
    updateScrollBar();
    // Pulls the scroll position within the new maximum when the widget grows.
    m_vbar->setValue(std::min(m_scrollY, maxScroll()));
}

// ---- painting ------------------------------------------------------------------------------

void PlannerWidget::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        paintBoard(p, event->rect());
    }
    // The painter is closed before the frame is counted.
    FrameTiming::framePainted();
}

void PlannerWidget::paintBoard(QPainter& p, const QRect& exposed) {
    m_painter.setFrame(size(), boardGeometry(), font());
    // The ghost shows only while an item is dragged, not during a cell selection.
    m_painter.ghost.active = m_dragging && m_drag != Drag::Cells;
    m_painter.ghost.rect = m_ghostRect;
    m_painter.ghost.start = m_model.cellToTime(m_ghostPos, m_ghostBegin);
    m_painter.ghost.end = m_model.cellToTime(m_ghostPos, m_ghostEnd);
    m_painter.imageFor = imageFor;
    m_painter.paint(p, exposed, boxes());
}

// ---- mouse and keys ------------------------------------------------------------------------

void PlannerWidget::selectItem(int itemId) {
    const int old = m_model.selectedId();
    if (old == itemId)
        return;
    // Id 0 means no item; the old item is unselected before the new one is selected.
    if (old)
        m_board.itemUnselected(old);
    if (itemId)
        m_board.itemSelected(itemId);
    update();
}

void PlannerWidget::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const Hit hit = hitAt(event->position());
    // Each left press resets the drag state; a press outside the grid leaves it at Drag::None.
    m_pressed = true;
    m_dragging = false;
    m_pressPoint = event->position();
    m_openOnRelease = false;
    m_drag = Drag::None;
    if (hit.kind == HitKind::None)
        return;
    if (hit.kind == HitKind::Cell) {
        selectItem(0);
        // A cell press starts a one-cell selection, which later moves extend.
        m_model.setCellSelection(hit.pos, hit.cell, hit.cell + 1);
        m_drag = Drag::Cells;
        m_ghostPos = hit.pos;
        m_ghostBegin = hit.cell;
        return;
    }
    const int id = hit.itemId;
    if (!m_model.itemById(id))
        return;
    if (hit.kind == HitKind::DeleteButton) {
        // Cleared so the following release does nothing more.
        m_pressed = false;
        runHandler(this, [&] { m_board.deleteItem(id); });
        return;
    }
    const bool wasSelected = m_model.selectedId() == id;
    selectItem(id);
    // The editor opens on release only for a click on an item that was already selected, and only
    // when the board always uses the editor.
    m_openOnRelease = wasSelected && m_board.editorUse() == BoardController::EditorUse::Always;
    m_dragItem = id;
    m_drag = hit.kind == HitKind::ResizeTop      ? Drag::ResizeTop
             : hit.kind == HitKind::ResizeBottom ? Drag::ResizeBottom
                                                 : Drag::Move;
    // Where the pointer holds the item: from its start, across any part after midnight.
    const PlannerItem* item = std::as_const(m_model).itemById(id);
    if (!item)
        return;
    const BoardGeometry g = boardGeometry();
    const int dayOffset = hit.pos - m_model.itemPos(*item);
    // A press 30 pixels below the item's start in its own column gives 30; one position to the
    // right adds a day's height.
    m_grabOffset = event->position().y() - g.todToY(item->startTod) + dayOffset * g.dayHeight();
}

void PlannerWidget::updateGhost(QPointF pt) {
    const BoardGeometry g = boardGeometry();
    const int unit = g.unit;
    const int cells = cellsPerDay(unit);
    auto cellAt = [&](double y) {
        return int(std::lround((y - gridTop() + m_scrollY) / g.rowHeight));
    };
    QRectF old = m_ghostRect;
    if (m_drag == Drag::Cells) {
        // Selects from the first cell to the pointer's cell, inclusive, in either direction: begin
        // 5 and pointer 2 end as cells 2 to 5 (end 6).
        const int cell = std::clamp(g.yToCell(pt.y()), 0, cells - 1);
        m_model.setCellSelection(m_ghostPos, m_ghostBegin, cell + 1);
        if (cell < m_ghostBegin)
            m_model.setCellSelection(m_ghostPos, cell, m_ghostBegin + 1);
        return;
    }
    const PlannerItem* item = std::as_const(m_model).itemById(m_dragItem);
    if (!item)
        return;
    if (hitAt(pt).kind == HitKind::None) {
        // Off the cells a release cancels the drag: no ghost offers a place there.
        m_ghostRect = QRectF();
        update(old.toAlignedRect().adjusted(-2, -2, 2, 2));
        return;
    }
    const int itemPos = m_model.itemPos(*item);
    const int begin = beginCellOf(*item, unit);
    const int length = lengthCellsOf(*item, unit);
    const int pointerPos = std::clamp(g.xToPos(pt.x()), 0, g.positions - 1);
    if (m_drag == Drag::Move) {
        m_ghostPos = pointerPos;
        m_ghostBegin = std::clamp(
            int(std::lround((pt.y() - m_grabOffset - g.todToY(0)) / g.rowHeight)), 0, cells - 1);
        m_ghostEnd = m_ghostBegin + length;
    } else {
        m_ghostPos = itemPos;
        // Counted from the item's column, so a pointer one position to the right adds a day: with
        // 96 cells, cell 4 there is 100.
        const int pointerCell = (pointerPos - itemPos) * cells + cellAt(pt.y());
        if (m_drag == Drag::ResizeBottom) {
            m_ghostBegin = begin;
            // The end stays at least one cell past the start and goes no further than the end of
            // the next day.
            m_ghostEnd = std::clamp(pointerCell, begin + 1, 2 * cells);
        } else {
            m_ghostEnd = begin + length;
            // The start stays at least one cell before the end and no earlier than the day's first
            // cell.
            m_ghostBegin = std::clamp(pointerCell, 0, m_ghostEnd - 1);
        }
    }
    // The ghost in the target column (a part past midnight is drawn in the same column).
    const double top = g.cellY(m_ghostBegin);
    // The ghost is never shorter than a caption plus 2 pixels.
    m_ghostRect = QRectF(g.columnX(m_ghostPos), top, g.columnWidth - kItemGap,
                         std::max(g.cellY(m_ghostEnd) - top, kCaptionHeight + 2));
    // Repaints only the old and new ghost areas, with a 2-pixel margin.
    update(old.toAlignedRect()
               .adjusted(-2, -2, 2, 2)
               .united(m_ghostRect.toAlignedRect().adjusted(-2, -2, 2, 2)));
}

void PlannerWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed) {
        const Hit hit = hitAt(event->position());
        setCursor(hit.kind == HitKind::ResizeTop || hit.kind == HitKind::ResizeBottom
                      ? Qt::SizeVerCursor
                      : Qt::ArrowCursor);
        return;
    }
    if (m_drag == Drag::None)
        return;
    // A move within the platform's drag distance still counts as a click.
    if (!m_dragging &&
        (event->position() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    // A real drag never opens the editor on release.
    m_openOnRelease = false;
    updateGhost(event->position());
}

void PlannerWidget::finishDrag(QPointF releasePoint) {
    const PlannerItem* item = std::as_const(m_model).itemById(m_dragItem);
    const QRectF ghost = m_ghostRect;
    m_ghostRect = QRectF();
    update(ghost.toAlignedRect().adjusted(-2, -2, 2, 2));
    // Cell selections were applied while moving, so there is nothing to commit.
    if (!item || m_drag == Drag::Cells)
        return;
    // Let go off the cells (the ribbon, the headers, the time axis): the drag is cancelled.
    if (hitAt(releasePoint).kind == HitKind::None)
        return;
    const int unit = m_model.unit();
    const int begin = beginCellOf(*item, unit);
    const int end = begin + lengthCellsOf(*item, unit);
    const int pos = m_model.itemPos(*item);
    // The item's current place is compared with the ghost, so an unchanged place makes no board
    // call.
    const int id = m_dragItem;
    runHandler(this, [&] {
        if (m_drag == Drag::Move) {
            if (m_ghostPos != pos || m_ghostBegin != begin)
                m_board.moveItem(id, m_ghostPos, m_ghostBegin);
        } else if (m_ghostBegin != begin || m_ghostEnd != end) {
            m_board.resizeItem(id, m_ghostBegin, m_ghostEnd);
        }
    });
}

void PlannerWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (m_dragging) {
        if (m_drag != Drag::Cells)
            updateGhost(event->position());
        finishDrag(event->position());
    } else if (m_openOnRelease) {
        if (m_model.itemById(m_dragItem))
            openEditor(m_dragItem);
    }
    m_dragging = false;
    m_drag = Drag::None;
}

void PlannerWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The release after a double click must not finish a drag or open the editor again.
    m_pressed = false;
    const Hit hit = hitAt(event->position());
    const int id = hit.itemId;
    if (!m_model.itemById(id) || hit.kind == HitKind::DeleteButton)
        return; // a double click on an empty cell does nothing
    selectItem(id);
    openEditor(id);
    // The edit may have taken the item off the board.
    m_board.itemDoubleClicked(m_model.itemById(id) ? id : 0);
}

void PlannerWidget::openEditor(int itemId) {
    const PlannerItem* item = std::as_const(m_model).itemById(itemId);
    if (!item)
        return;
    ItemEditValues values = m_board.editValues(*item);
    // Key and times are copied before the dialog opens, because the item pointer may not survive
    // it.
    const QString key = item->key;
    const double s = item->startTime();
    const double e = item->endTime();
    // An empty runEditor counts as a cancel.
    const bool ok = runEditor && runEditor(values, this);
    // The board may have been read again while the dialog was open: the item is found anew.
    runHandler(this, [&] {
        if (ok && m_model.itemById(itemId))
            m_board.editItem(itemId, values);
        else
            m_board.endItemEdit(key, s, e);
    });
}

void PlannerWidget::keyPressEvent(QKeyEvent* event) {
    const int selected = m_model.selectedId();
    switch (event->key()) {
    case Qt::Key_Insert:
        runHandler(this, [&] {
            // An id of 0 means nothing was inserted, and the selection is left alone.
            if (const int id = m_board.insertBlankItem())
                selectItem(id);
        });
        return;
    case Qt::Key_Delete:
        // Shift+Delete does not delete.
        if (selected && !(event->modifiers() & Qt::ShiftModifier))
            runHandler(this, [&] { m_board.deleteItem(selected); });
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_F2:
        // These keys open the editor only in the Always editor mode, as clicks do.
        if (selected && m_board.editorUse() == BoardController::EditorUse::Always)
            openEditor(selected);
        return;
    case Qt::Key_PageDown:
        // A page is the visible grid height; setScrollOffset clamps the result.
        setScrollOffset(m_scrollY + (gridBottom() - gridTop()));
        return;
    case Qt::Key_PageUp:
        setScrollOffset(m_scrollY - (gridBottom() - gridTop()));
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PlannerWidget::wheelEvent(QWheelEvent* event) {
    // Scrolls half the wheel delta in pixels: one 120-unit notch moves 60 pixels, and wheel up
    // scrolls up.
    setScrollOffset(m_scrollY - event->angleDelta().y() / 2);
}

} // namespace rtb
