#pragma once

#include "Headers.h"
#include "PlannerModel.h"
#include "schedule/Schedule.h"
#include "staff/HoursTotals.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTime>
#include <array>

namespace rtb {

// What the item editor shows and returns.
struct ItemEditValues {
    QString subject;
    QDate date;
    QTime start;
    QTime end;
    int color = -1;
    ItemShape shape = ItemShape::Rectangular;
    QString notes;
};

// The employee an item is a shift of, as its first line names them; empty for an open slot.
// Undo steps carry it.
QString shiftOwner(const PlannerItem& item);

// The board's behaviour apart from any widget: navigation and the planning week, the view
// settings and the handlers of changes made on the board, all changing the schedule; and the
// board's views of the schedule (the items, the hours totals, headers and footer), which
// follow its signals (see followSchedule()). Widgets call the handlers and draw what they are
// told.
class BoardController : public QObject {
    Q_OBJECT

public:
    enum class EditorUse { DblClick, Always };

    explicit BoardController(Schedule& schedule, QObject* parent = nullptr);

    PlannerModel& planner() { return m_model; }
    const PlannerModel& planner() const { return m_model; }
    Schedule& schedule() { return m_schedule; }
    const Schedule& schedule() const { return m_schedule; }

    // --- planning week and navigation ---
    QDateTime workweekStart() const;
    QDateTime pickerValue() const { return m_picker; }
    void setPickerValue(const QDateTime& value) { m_picker = value; }
    // Shows the board from the picker's date and makes headers, totals and footer current.
    void showPickerDate();
    void previousPlanningWeek();
    void nextPlanningWeek();
    void backwardADay() { stepBoard(-1); }
    void forwardADay() { stepBoard(1); }
    void backwardAWeek() { stepBoard(-m_model.numberOfDays()); }
    void forwardAWeek() { stepBoard(m_model.numberOfDays()); }
    // The workweek dialog's OK: stores the values and moves board and week to its start.
    void applyWorkweek(const QString& day, QTime time);
    // Start-up: picker and board to the planning week's start; view settings applied. From
    // then on the board follows a newly opened schedule.
    void startUp();

    // --- view settings (stored in the schedule) ---
    void setDays(int value);
    void setDefaultShiftHours(int value);
    void setDefaultShiftMinutes(int value);
    void setShadingStart(int value);
    void setShadingEnd(int value);
    void setTopRowHour(int value);
    void changeTimeLine(int unit);
    void changeStyle(int style);
    // The shaded band and the top row in rows of the current unit.
    int activeStart() const;
    int activeEnd() const;
    int topRow() const;
    bool scaleToFit() const { return m_model.unit() == 60; }
    int style() const { return m_schedule.view().style; }

    // --- hours ---
    bool hoursByView() const { return m_hoursByView; }
    void setHoursByView(bool checked);
    CountingWindow countingWindow() const;
    // The views the board keeps of the schedule; they run when what they show changes.
    void calculateHours();
    void updateHeaders(int offset);
    void footerAdjust();
    // Makes the employee of the current hours row the current employee of the list.
    void updateHours();
    const HeaderTexts& headers() const { return m_headers; }
    const std::array<int, 7>& footer() const { return m_footer; }

    // --- layers ---
    int positionLayer(const QString& fLevel) const;
    void setLayerMask(int mask); // the employee list's position filter

    // --- changes made on the board ---
    // Items are named by their board id: a handler may take the item off the board (its row
    // left the shown days) or read the board again, so no caller keeps an item across one.
    EditorUse editorUse() const { return m_editorUse; }
    void itemSelected(int itemId);
    void itemUnselected(int itemId);
    void itemDoubleClicked(int itemId);
    // During a drag, when the item reaches a new place (cells [newBegin, newEnd) of newPos).
    void placeUpdate(int itemId, int newBegin, int newEnd, int newPos);
    // The board's own moves and resizes: set the item's place, then run the handlers.
    void moveItem(int itemId, int toPos, int toBeginCell);
    void resizeItem(int itemId, int toBeginCell, int toEndCell);
    void finishMove(int itemId);
    void finishResize(int itemId);
    // The editor's OK: writes the fields to the item (exact times), then ends the edit.
    void editItem(int itemId, const ItemEditValues& values);
    ItemEditValues editValues(const PlannerItem& item) const;
    // The end of an edit, OK or Cancel, of the shift whose row has `key` and whose times were
    // s to e.
    void endItemEdit(const QString& key, double s, double e);
    void deleteItem(int itemId);
    // The Insert key: a blank item over the selected cells; its id.
    int insertBlankItem();

Q_SIGNALS:
    void headersChanged();
    void footerChanged();
    void viewChanged(); // unit, band, top row, style, days
    // The stored top row was applied anew: the board scrolls to it (other view changes keep
    // the board where it is).
    void topRowChanged();
    void pickerChanged();
    void error(const QString& message);
    // The counting window of the totals moved (shown day, planning week or "by view").
    void countingWindowChanged();

private:
    // Every view of the board connected to the schedule's signals, in one place.
    void followSchedule();
    void scheduleOpened();
    void viewSettingsChanged();
    void planningWeekChanged();
    void applyViewSettings();
    void showDay(QDate day);
    void stepBoard(int days);
    bool locateHours(const QString& key);
    bool locateShift(const QString& key);
    // Move and resize of a shift with an hours row: the item's place written, the row's times
    // and length brought in step. False when the item has no hours row.
    bool writePlaceWithHours(int itemId);
    static double hoursBetween(double s, double e);

    Schedule& m_schedule;
    PlannerModel m_model;
    QDateTime m_picker;
    bool m_hoursByView = false;
    HoursTotals m_totals;
    bool m_started = false;
    int m_topRowShown = -1; // the stored top row hour the board last scrolled to
    EditorUse m_editorUse = EditorUse::DblClick;
    HeaderTexts m_headers;
    std::array<int, 7> m_footer{100, 100, 100, 100, 100, 100, 100};
};

} // namespace rtb
