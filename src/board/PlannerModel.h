#pragma once

#include "PlannerItem.h"

#include <QDate>
#include <QObject>
#include <memory>
#include <ranges>
#include <vector>

namespace rtb {

class DataSet;

// The board's items bound to CDSPlan: one item per row whose shift lies on the visible days.
// Creating, updating and freeing an item writes its row at once. Geometry: `Day` is the first
// visible date, position p shows Day + p, cells are `unit` minutes long from midnight.
//
// An item is named by its id (or its row by its key) across any call that may take items off
// the board or read them again: updateItem, freeItem, removeItem, readItems, setDay and
// setNumberOfDays. A reference to an item is good only until such a call.
class PlannerModel : public QObject {
    Q_OBJECT

public:
    explicit PlannerModel(DataSet& CDSPlan, QObject* parent = nullptr);
    ~PlannerModel() override;

    // --- geometry ---
    QDate firstDay() const { return m_day; }
    void setDay(QDate day); // re-reads the items
    int numberOfDays() const { return m_numberOfDays; }
    void setNumberOfDays(int n); // 1 to 7; re-reads the items
    int positionCount() const { return m_positions; }
    void setPositions(int n);
    int unit() const { return m_unit; }
    void setUnit(int minutes); // 15, 30 or 60
    double posToDay(int pos) const;
    double cellToTime(int pos, int cell) const;
    int itemPos(const PlannerItem& item) const;

    // --- the layer mask: 0 shows every item, otherwise items sharing a bit with it ---
    int layerMask() const { return m_layer; }
    void setLayer(int mask);
    bool isShown(const PlannerItem& item) const;

    // --- items ---
    // The items in board order, read-only; the non-const overload lets marks and colours be
    // changed in place (the caller repaints).
    auto items() const {
        return m_items |
               std::views::transform(
                   [](const std::unique_ptr<PlannerItem>& p) -> const PlannerItem& { return *p; });
    }
    auto items() {
        return m_items | std::views::transform(
                             [](std::unique_ptr<PlannerItem>& p) -> PlannerItem& { return *p; });
    }
    const PlannerItem* itemById(int id) const;
    PlannerItem* itemById(int id);
    const PlannerItem* itemByKey(const QString& key) const;
    PlannerItem* itemByKey(const QString& key);
    // Re-reads the items from the rows overlapping the visible days.
    void readItems();

    // The cell selection: a position and the cells [selBegin, selEnd), always on the board:
    // it is kept inside the shown days and the day's cells when they change.
    void setCellSelection(int pos, int beginCell, int endCell);
    int selPos() const { return m_selPos; }
    int selBegin() const { return m_selBegin; }
    int selEnd() const { return m_selEnd; }

    // A new item copied from the default item, its row appended and posted with a new key;
    // CDSPlan's current row is put back. Throws DataError "Could not append a new record".
    // The caller gives it its values and then calls updateItem with its id.
    PlannerItem& createItem();
    // The same, placed over the cell selection (its row is stored with those times).
    PlannerItem& createItemAtSelection();
    // Writes the item to its row (found by key) and reads it back; the row becomes current.
    // `exactTimes` writes the times as they are (the item editor); otherwise in whole minutes.
    // An item whose row no longer lies on the visible days leaves the board (returns false);
    // so does an unknown id. Throws DataError "Could not put dataset in edit mode".
    bool updateItem(int id, bool exactTimes = false);
    // Removes the item and deletes its row.
    void freeItem(int id);
    // Removes the item only, its row kept.
    void removeItem(int id);

    // --- selection of one item ---
    int selectedId() const { return m_selectedId; }
    const PlannerItem* selectedItem() const { return itemById(m_selectedId); }
    // Selects the item and makes its row the current CDSPlan row; 0 unselects.
    void selectItem(int id);
    // The id of the newly selected item; 0, the selection kept, past the last or first.
    int selectNext();
    int selectPrevious();

    // --- painting control ---
    void beginUpdate() { ++m_updateDepth; }
    void endUpdate();

    // New keys: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex.
    static QString newKey();

    // The binding's two hooks: the five program columns of a row.
    static void fieldsToItem(const DataSet& plan, PlannerItem& item);
    static void itemToFields(DataSet& plan, const PlannerItem& item);

    DataSet& table() const { return m_plan; }

Q_SIGNALS:
    void changed(); // items, geometry, selection or mask; repaint
    void itemsRead();

private:
    void notify();
    std::unique_ptr<PlannerItem> newDefaultItem();
    void writeRow(const PlannerItem& item, bool exactTimes);
    // The columns an item is read from, found once for a whole read of the shown days.
    struct RowColumns {
        explicit RowColumns(const DataSet& plan);
        int key, start, end, subject, notes, layer, empId, tags, image, trackColor;
    };
    void readRow(PlannerItem& item) const;
    void readRow(PlannerItem& item, const RowColumns& columns) const;
    bool rowOnBoard(double start, double end) const;
    // The view positions of the rows that may lie on the shown days, in the table's order.
    std::vector<int> rowsNearShownDays();
    void leaveCurrentRowAsWalked(int recNo);
    bool locateKey(const QString& key);
    PlannerItem& appendItem(double start, double end);
    int selectAt(std::ptrdiff_t index);
    // Brings the cell selection onto the shown days and the cells of a day.
    void keepSelectionOnBoard();

    DataSet& m_plan;
    QDate m_day;
    int m_numberOfDays = 7;
    int m_positions = 7;
    int m_unit = 30;
    int m_layer = 0;
    int m_selPos = 0, m_selBegin = 0, m_selEnd = 1;
    int m_selectedId = 0;
    int m_nextId = 1;
    int m_updateDepth = 0;
    bool m_dirty = false;
    std::vector<std::unique_ptr<PlannerItem>> m_items;
};

} // namespace rtb
