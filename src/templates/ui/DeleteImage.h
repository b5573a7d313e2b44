#pragma once

#include "board/DragSource.h"

#include <QLabel>

namespace rtb {

// The Delete image of the ribbon: side panel entries dragged onto it are deleted. It takes
// nothing else, so employees and shifts cannot be deleted here by accident.
class DeleteImage : public QLabel {
    Q_OBJECT

public:
    explicit DeleteImage(QWidget* parent = nullptr);

Q_SIGNALS:
    void entryDropped(const rtb::DragSource& source);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setHighlighted(bool on);
};

} // namespace rtb
