#pragma once

#include <QObject>

class QDropEvent;

namespace rtb {

class BoardPlacing;
class PlannerWidget;

// Qt's drag and drop and the clicks of the planner, handed to the placing logic: while a drag
// moves over the board the three drag-over handlers decide whether it may drop, a drop runs
// the cell drop (and the item drop when it lands on an item), a press on a template item marks
// the employees who can work it and a press on an empty cell clears the marks. The planner's
// own mouse handling goes on unchanged.
class PlannerDropTarget : public QObject {
    Q_OBJECT

public:
    PlannerDropTarget(PlannerWidget& planner, BoardPlacing& placing, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool dragOver(QDropEvent* event);
    void drop(QDropEvent* event);
    void press(QEvent* event);

    PlannerWidget& m_planner;
    BoardPlacing& m_placing;
};

} // namespace rtb
