#pragma once

#include "board/DragSource.h"

#include <QListView>
#include <QPersistentModelIndex>
#include <QPoint>
#include <functional>

namespace rtb {

class TemplateEntryDelegate;

// A panel of template entries (position template entries or template set entries), one under
// the other, scrolling when they outgrow the panel. A press on an entry, with any button, tells
// entryPressed(); moving `dragThreshold` pixels with the button held drags what `sourceOf` says
// the entry carries. pressEnded() follows every press that began on an entry, once its button
// is let go: after the drag, wherever it ended, or at once when there was no drag.
class TemplateEntryView : public QListView {
    Q_OBJECT

public:
    TemplateEntryView(QAbstractItemModel* model, int entryHeight, int descriptionRole,
                      int dragThreshold, std::function<DragSource(const QModelIndex&)> sourceOf,
                      QWidget* parent = nullptr);

    int dragThreshold() const { return m_dragThreshold; }

Q_SIGNALS:
    void entryPressed(const rtb::DragSource& source);
    void pressEnded(const rtb::DragSource& source);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void drag(const QModelIndex& index, const DragSource& source);

    int m_dragThreshold;
    std::function<DragSource(const QModelIndex&)> m_sourceOf;
    bool m_watching = false;
    QPersistentModelIndex m_pressed;
    DragSource m_pressedSource;
    QPoint m_pressPos;
};

} // namespace rtb
