/*
 * A label that takes drops of side panel entries. Each drag event decodes the mime data into a
 * DragSource and asks deleteImageAccepts whether the entry may land here. An accepted drop emits
 * entryDropped with that source, which leaves the actual deletion to whatever is connected. A box
 * frame is drawn while an acceptable drag hovers.
 */
#include "DeleteImage.h"

#include "shell/ui/CommandIcons.h"
#include "shell/ui/HelpContext.h"
#include "templates/EntryDeletion.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QStyle>

namespace rtb {

namespace {

bool acceptable(const QMimeData* mime) {
    return deleteImageAccepts(DragSource::fromMime(mime));
}

} // namespace

DeleteImage::DeleteImage(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("Image1"));
    setHelpTopic(this, 580);
    setAcceptDrops(true);
    setPixmap(commandIcon(QStringLiteral("delete")).pixmap(40, 40));
    setAlignment(Qt::AlignCenter);
    setMinimumSize(56, 56);
    setToolTip(QStringLiteral("Drag a Template, Position or Tag here to delete it."));
    setFrameShape(QFrame::NoFrame);
}

void DeleteImage::setHighlighted(bool on) {
    // The frame tells the user the entry will go when it is let go here.
    setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
}

void DeleteImage::dragEnterEvent(QDragEnterEvent* event) {
    // A refused drag gets no highlight, so the frame only ever appears for an entry that can be
    // deleted here.
    if (!acceptable(event->mimeData())) {
        event->ignore();
        return;
    }
    setHighlighted(true);
    event->acceptProposedAction();
}

void DeleteImage::dragMoveEvent(QDragMoveEvent* event) {
    // Acceptance is decided again on every move, from the same check as on entering.
    if (acceptable(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DeleteImage::dragLeaveEvent(QDragLeaveEvent* event) {
    // The frame is cleared both on leaving and on dropping, whether or not the drop is taken.
    setHighlighted(false);
    QLabel::dragLeaveEvent(event);
}

void DeleteImage::dropEvent(QDropEvent* event) {
    setHighlighted(false);
    const DragSource source = DragSource::fromMime(event->mimeData());
    // The source is checked once more at the drop, because that check is what decides whether
    // entryDropped is emitted.
    if (!deleteImageAccepts(source)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Q_EMIT entryDropped(source);
}

} // namespace rtb
