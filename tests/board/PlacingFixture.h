#pragma once

#include "BoardFixture.h"
#include "board/BoardPlacing.h"

namespace rtb::test {

// A board with its placing logic, the template set tables, and the week shown from Monday.
struct PlacingFixture : BoardFixture {
    DataSet& templ = schedule.templates();
    DataSet& tempItems = schedule.templateItems();
    std::unique_ptr<BoardPlacing> placing;

    PlacingFixture() {
        placing = std::make_unique<BoardPlacing>(*board);
        board->startUp();
    }

    // The employee drag from the list: pressed on employee `id` (it becomes current), dragged
    // over cell (pos, cell) and dropped there.
    void dropEmployee(int id, int pos, int cell, const PlannerItem* over = nullptr) {
        emp.locate(u"ID", id);
        const DragSource src = DragSource::employee(id);
        placing->dragStarted(src);
        placing->dragOver(src, true, over);
        placing->dropOnCell(src, pos, cell);
    }
    const PlannerItem* itemOf(int empId) const {
        for (const PlannerItem& item : std::as_const(*board).planner().items())
            if (item.employeeId == empId)
                return &item;
        return nullptr;
    }
    // The board id of the first item of employee `empId`; 0 when there is none.
    int idOf(int empId) const {
        const PlannerItem* item = itemOf(empId);
        return item ? item->id : 0;
    }
    int itemCount() const { return int(board->planner().items().size()); }
};

} // namespace rtb::test
