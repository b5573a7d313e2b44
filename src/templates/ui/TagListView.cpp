/*
 * A list view over the tag model that does its own mouse handling. A press marks the entry as
 * current and remembers where it was pressed. A move past kDragThreshold then starts a drag of
 * that entry's ID and icon, and the board reads that drag. A double click, or Enter on the current
 * entry, emits editRequested with the tag's ID. Reloading the model keeps the scroll position
 * through the reset.
 */
#include "TagListView.h"

#include "TagListDelegate.h"
#include "board/DragSource.h"
#include "templates/TagIcons.h"
#include "templates/TagListModel.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

namespace rtb {

TagListView::TagListView(const DataSet& CDSTags, QWidget* parent)
    : QListView(parent), m_model(new TagListModel(CDSTags, this)) {
    setObjectName(QStringLiteral("TagEntries"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerPixel);
    verticalScrollBar()->setSingleStep(24);
    setUniformItemSizes(true);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setDragEnabled(false); // drags start here, by the threshold above
    viewport()->setCursor(Qt::PointingHandCursor);
    setItemDelegate(new TagListDelegate(this));
    setModel(m_model);
    // Adding or deleting a tag rebuilds the entries; the panel stays where it was scrolled to.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_scrollBeforeReset = verticalScrollBar()->value(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // The layout is forced first, so the scroll bar's range covers the new rows before the
        // saved value is set; otherwise the value would be clamped to the range left after the
        // reset.
        executeDelayedItemsLayout();
        verticalScrollBar()->setValue(m_scrollBeforeReset);
    });
}

void TagListView::refresh() {
    m_model->reload();
}

QRect TagListView::entryRect(int id) const {
    const int row = m_model->rowOf(id);
    // A tag with no row gives an empty rectangle.
    return row < 0 ? QRect() : visualRect(m_model->index(row));
}

void TagListView::showTag(int id) {
    const int row = m_model->rowOf(id);
    // An unknown id leaves the current entry and the scroll position as they were.
    if (row < 0)
        return;
    setCurrentIndex(m_model->index(row));
    scrollTo(m_model->index(row));
}

void TagListView::mousePressEvent(QMouseEvent* event) {
    // The base class's press handling is not called, so this override alone sets the current
    // entry, and QListView starts no drag of its own.
    const QModelIndex entry = indexAt(event->position().toPoint());
    if (entry.isValid())
        setCurrentIndex(entry);
    // Any button starts the watch for a drag.
    m_pressed = entry;
    m_pressPos = event->position().toPoint();
    event->accept();
}

void TagListView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed.isValid() || event->buttons() == Qt::NoButton)
        return;
    // The distance is the Manhattan length: a move of (3, 2) gives 5, which reaches the threshold
    // of 5 and starts the drag.
    if ((event->position().toPoint() - m_pressPos).manhattanLength() < kDragThreshold)
        return;
    const QModelIndex entry = m_pressed;
    // The watch is cleared before the drag runs, so a move during or after the drag cannot start a
    // second one for the same press.
    m_pressed = QPersistentModelIndex();
    dragTag(entry);
}

void TagListView::mouseReleaseEvent(QMouseEvent* event) {
    m_pressed = QPersistentModelIndex();
    event->accept();
}

void TagListView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex entry = indexAt(event->position().toPoint());
    if (entry.isValid())
        Q_EMIT editRequested(entry.data(TagListModel::TagIdRole).toInt());
    event->accept();
}

void TagListView::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && currentIndex().isValid()) {
        Q_EMIT editRequested(currentIndex().data(TagListModel::TagIdRole).toInt());
        event->accept();
        return;
    }
    // Any other key, such as an arrow, gets the list's usual handling.
    QListView::keyPressEvent(event);
}

void TagListView::dragTag(const QModelIndex& entry) {
    const int id = entry.data(TagListModel::TagIdRole).toInt();
    // An icon number below 0 would make the board take the entry for a position entry.
    const int image = std::max(0, entry.data(TagListModel::ImageRole).toInt());
    // The signal goes out before the drag runs, so listeners can set their state before anything
    // is dropped.
    Q_EMIT dragStarted(id, image);
    QMimeData* mime = DragSource::tagEntry(id, image).toMime();
    mime->setText(entry.data(Qt::DisplayRole).toString());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const QPixmap icon = tagIcon(image, 32);
    if (!icon.isNull()) {
        drag->setPixmap(icon);
        // The hot spot is the middle of the 32-pixel icon.
        drag->setHotSpot(QPoint(16, 16));
    }
    // exec blocks until the drag ends, so the drag object is released only afterwards.
    drag->exec(Qt::CopyAction);
    drag->deleteLater();
}

} // namespace rtb
