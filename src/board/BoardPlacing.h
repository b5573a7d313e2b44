#pragma once

#include "BoardController.h"
#include "DragSource.h"

#include <QByteArray>
#include <QObject>
#include <functional>
#include <optional>

namespace rtb {

// Placing items on the board: the drag state, the drag-over and drop handlers for every drag
// source, cut, copy and paste of single items, and the availability marks. Logic only; the
// planner widget and the ribbon commands call it.
class BoardPlacing : public QObject {
    Q_OBJECT

public:
    explicit BoardPlacing(BoardController& board, QObject* parent = nullptr);

    // --- drag state ---
    // A drop from the employee list on a cell may create a shift.
    bool CreateNewItem = false;
    // A template set entry has been pressed: the next drop on the board lays out that set.
    bool LoadTemplateSet = false;

    // A press that starts a drag from a source sets the flags its kind sets.
    void dragStarted(const DragSource& source);
    // A press on a template set entry has ended (dropped or not). A set dropped on the board has
    // cleared the flag already; otherwise it would stay and turn the next drop of anything into
    // a set drop, so it is cleared here.
    void templateSetPressEnded() { LoadTemplateSet = false; }

    // The three drag-over handlers, asked in this order; the last answer counts.
    bool dragOver(const DragSource& source) const;
    bool dragOverCell(const DragSource& source);
    bool dragOverItem(const DragSource& source, const PlannerItem* item);
    // Tag -1 is a template item; sets CreateNewItem to false over one, true otherwise.
    bool isTemplateItem(const PlannerItem* item);
    // The board asking all three for the pointer: over a cell (`overCell`), and over `item`
    // when there is one there.
    bool dragOver(const DragSource& source, bool overCell, const PlannerItem* item);

    // The drop on position X, cell Y: steps A (employee), B (template set), C (the rest).
    void dropOnCell(const DragSource& source, int X, int Y);
    // A drop at the pointer: the cell drop, then, when it landed on an item that is still on
    // the board, the item drop (ItemDrops.h).
    void drop(const DragSource& source, int X, int Y, const QString& itemKey);

    // --- cut, copy and paste ---
    bool hasSelection() const { return m_board.planner().selectedItem() != nullptr; }
    // The selected item in the clipboard format; nothing when no item is selected.
    std::optional<QByteArray> copyItem() const;
    // Copies the selected item, deletes it and its row, and takes its hours row away.
    std::optional<QByteArray> cutItem();
    // Pastes a copied item at the first selected cell as a new shift with a new key; false,
    // changing nothing, when the bytes are not a board item.
    bool pasteItem(const QByteArray& clipboardItem);

    // --- availability ---
    void itemClicked(int itemId);
    void checkAvailableEmployees(const PlannerItem& item);
    void checkAvailableItems();
    void cellClicked();

    BoardController& board() { return m_board; }

private:
    PlannerModel& model() { return m_board.planner(); }
    double defaultShiftLength() const;
    bool employeeForDrop(const DragSource& source);
    void dropEmployee(int X, int Y);
    void dropPositionTemplate(const QString& position, int X, int Y);
    void applyTemplateSet(int setId, int X);
    // Runs `visit` over every employee of the list's current view, then puts the current one
    // back.
    template <class F> void forEachListedEmployee(F&& visit);
    void unselectAll();

    BoardController& m_board;
    Schedule& m_schedule;
};

} // namespace rtb
