/*
 * A list view whose press, move and release handlers form one small state machine for each press.
 * A press on an entry starts a watch, computes the entry's DragSource through m_sourceOf and emits
 * entryPressed. A move past m_dragThreshold with a button held runs the drag. pressEnded is
 * emitted once, either after the drag or when the last button is released without a drag.
 * m_watching makes sure a press has only one watch.
 */
#include "TemplateEntryView.h"

#include "TemplateEntryDelegate.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace rtb {

TemplateEntryView::TemplateEntryView(QAbstractItemModel* model, int entryHeight,
                                     int descriptionRole, int dragThreshold,
                                     std::function<DragSource(const QModelIndex&)> sourceOf,
                                     QWidget* parent)
    : QListView(parent), m_dragThreshold(dragThreshold), m_sourceOf(std::move(sourceOf)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(ScrollPerPixel);
    setUniformItemSizes(true);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setBackgroundRole(QPalette::Base);
    viewport()->setCursor(Qt::PointingHandCursor);
    // The delegate is a child of the view, so it is deleted with the view.
    setItemDelegate(new TemplateEntryDelegate(entryHeight, descriptionRole, this));
    setModel(model);
}

void TemplateEntryView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    event->accept();
    if (!index.isValid() || m_watching)
        return; // a second button of a press already watched
    setCurrentIndex(index);
    m_watching = true;
    m_pressed = index;
    // The source is taken at the press, so the drag still carries it if the entry goes away while
    // the button is held.
    m_pressedSource = m_sourceOf(index);
    m_pressPos = event->position().toPoint();
    Q_EMIT entryPressed(m_pressedSource);
}

void TemplateEntryView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!m_watching || event->buttons() == Qt::NoButton)
        return;
    if ((event->position().toPoint() - m_pressPos).manhattanLength() < m_dragThreshold)
        return;
    m_watching = false;
    // A local copy is kept so pressEnded reports the source this drag used, even if a later press
    // replaces m_pressedSource.
    const DragSource source = m_pressedSource;
    drag(m_pressed, source);
    // The drag has ended, wherever it was let go; the press ends with it.
    Q_EMIT pressEnded(source);
}

void TemplateEntryView::drag(const QModelIndex& index, const DragSource& source) {
    QMimeData* mime = source.toMime();
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // The entry may have gone while the button was held (its set deleted meanwhile); its data
    // is dragged all the same.
    const QRect box = index.isValid() ? visualRect(index) : QRect();
    if (!box.isEmpty()) {
        mime->setText(index.data(Qt::DisplayRole).toString());
        drag->setPixmap(viewport()->grab(box));
        // The hot spot keeps the grabbed picture under the cursor where it was pressed: a press at
        // (40, 100) on an entry whose top-left corner is (0, 88) gives (40, 12).
        drag->setHotSpot(m_pressPos - box.topLeft());
    }
    drag->exec(Qt::CopyAction);
}

void TemplateEntryView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // While another button is still held, the press goes on; it ends only when the last button is
    // released.
    if (!m_watching || event->buttons() != Qt::NoButton)
        return;
    m_watching = false;
    Q_EMIT pressEnded(m_pressedSource);
}

void TemplateEntryView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click is a second press.
    mousePressEvent(event);
}

} // namespace rtb
