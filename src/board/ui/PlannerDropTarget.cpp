/*
 * Hooks into the planner widget's events through an event filter and turns drags, drops and left
 * presses into calls on BoardPlacing. dragOver decides acceptance from three things: the drag's
 * source, whether the pointer is over the grid, and the item under it. drop repeats that check
 * before placing. Drag events are consumed here, while presses are passed on after handling so the
 * planner's own selection and dragging still run.
 */
#include "PlannerDropTarget.h"

#include "PlannerWidget.h"
#include "board/BoardPlacing.h"
#include "shell/ui/RunHandler.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

namespace rtb {

PlannerDropTarget::PlannerDropTarget(PlannerWidget& planner, BoardPlacing& placing, QObject* parent)
    : QObject(parent), m_planner(planner), m_placing(placing) {
    // Qt delivers drag events only to a widget that accepts drops.
    m_planner.setAcceptDrops(true);
    m_planner.installEventFilter(this);
}

bool PlannerDropTarget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_planner)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter: {
        // Qt sends the moves only to a widget that took the enter: any drag of ours is taken,
        // and each move then says whether it may drop where the pointer is.
        auto* enter = static_cast<QDragEnterEvent*>(event);
        const bool ours = DragSource::fromMime(enter->mimeData()).kind != DragSource::Kind::None;
        if (!dragOver(enter) && ours) {
            enter->setDropAction(Qt::IgnoreAction);
            enter->accept();
        }
        // Returning true keeps the planner itself from seeing any drag enter.
        return true;
    }
    case QEvent::DragMove:
        dragOver(static_cast<QDropEvent*>(event));
        return true;
    case QEvent::Drop:
        drop(static_cast<QDropEvent*>(event));
        return true;
    case QEvent::MouseButtonPress:
        press(event);
        return false; // the planner selects, drags and edits as before
    default:
        return false;
    }
}

bool PlannerDropTarget::dragOver(QDropEvent* event) {
    const DragSource source = DragSource::fromMime(event->mimeData());
    const Hit hit = m_planner.hitAt(event->position());
    bool accept = false;
    if (source.kind != DragSource::Kind::None) {
        const PlannerItem* item =
            hit.itemId ? std::as_const(m_placing.board().planner()).itemById(hit.itemId) : nullptr;
        // The verdict rests on the source, on whether the pointer is inside the cells, and on the
        // item under it, if any.
        accept = m_placing.dragOver(source, hit.kind != HitKind::None, item);
    }
    if (accept) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
    return accept;
}

void PlannerDropTarget::drop(QDropEvent* event) {
    // The drop repeats the move check, so a refused place never receives a drop.
    if (!dragOver(event))
        return;
    const Hit hit = m_planner.hitAt(event->position());
    if (hit.kind == HitKind::None)
        return; // outside the cells: no cell to drop on
    const DragSource source = DragSource::fromMime(event->mimeData());
    const PlannerModel& model = m_placing.board().planner();
    const PlannerItem* item = hit.itemId ? model.itemById(hit.itemId) : nullptr;
    // An empty key means the drop lands on a bare cell.
    const QString key = item ? item->key : QString();
    // A hit past the last cell is pulled back to index cellsPerDay(unit) - 1.
    const int cell = std::clamp(hit.cell, 0, cellsPerDay(model.unit()) - 1);
    runHandler(&m_planner, [&] { m_placing.drop(source, hit.pos, cell, key); });
    // Focus goes to the planner, so keys act on the board after the drop.
    m_planner.setFocus(Qt::OtherFocusReason);
}

void PlannerDropTarget::press(QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The filter sees the press before the planner does, so the placing logic reacts first.
    if (mouse->button() != Qt::LeftButton)
        return;
    const Hit hit = m_planner.hitAt(mouse->position());
    runHandler(&m_planner, [&] {
        switch (hit.kind) {
        case HitKind::Cell:
            m_placing.cellClicked();
            break;
        case HitKind::Move:
        case HitKind::ResizeTop:
        case HitKind::ResizeBottom:
            m_placing.itemClicked(hit.itemId);
            break;
        default:
            break;
        }
    });
}

} // namespace rtb
