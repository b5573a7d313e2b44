#pragma once

#include "PlannerModel.h"
#include "board/Headers.h"
#include "staff/HoursTotals.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTime>
#include <array>

namespace rtb {

class DataSet;

// Where the board's settings live for the whole run (the workspace owns them); the board
// reads and changes them through these pointers and keeps no copy.
struct BoardSettings {
    QString* WorkweekStartDay = nullptr;
    QTime* WorkweekStartTime = nullptr;
    int* PlanningWeekOffset = nullptr;
    int* DefaultShiftHours = nullptr;
    int* DefaultShiftMinutes = nullptr;
    int* days = nullptr;     // days shown, 1 to 7
    int* timeLine = nullptr; // minutes per row: 15, 30, 60
    int* topRow = nullptr;   // hour at the top, 0 to 18
    int* shadingStarts = nullptr;
    int* shadingEnds = nullptr;
    int* style = nullptr; // 0 Windows, 1 Obsidian, 2 Luna, 3 Silver
    QStringList* PositionList = nullptr;
};

// The tables the board works on.
struct BoardTables {
    DataSet* CDSEmp;
    DataSet* CDSPlan;
    DataSet* CDSHours;
    DataSet* CDSTags;
};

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

// The board's behaviour apart from any widget: navigation and the planning week, the view
// settings, the handlers of changes made on the board, and keeping the hours rows, totals,
// headers and footer in step. Widgets call these and draw what they are told.
class BoardController : public QObject {
    Q_OBJECT

public:
    enum class EditorUse { DblClick, Always };

    BoardController(BoardTables tables, BoardSettings settings, QObject* parent = nullptr);

    PlannerModel& planner() { return m_model; }
    const PlannerModel& planner() const { return m_model; }
    const BoardSettings& settings() const { return m_settings; }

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
    // Start-up: picker and board to the planning week's start; view settings applied.
    void startUp();

    // --- view settings ---
    void setDays(int value);
    void setDefaultShiftHours(int value) { *m_settings.DefaultShiftHours = value; }
    void setDefaultShiftMinutes(int value) { *m_settings.DefaultShiftMinutes = value; }
    void setShadingStart(int value);
    void setShadingEnd(int value);
    void setTopRowHour(int value);
    void changeTimeLine(int unit);
    void changeStyle(int style);
    void applyViewSettings(); // all of the above from the stored values
    // The shaded band and the top row in rows of the current unit.
    int activeStart() const;
    int activeEnd() const;
    int topRow() const;
    bool scaleToFit() const { return m_model.unit() == 60; }
    int style() const { return m_settings.style ? *m_settings.style : 0; }

    // --- hours ---
    bool hoursByView() const { return m_hoursByView; }
    void setHoursByView(bool checked);
    CountingWindow countingWindow() const;
    void calculateHours();
    void updateHours();
    void updateHeaders(int offset);
    void footerAdjust();
    const HeaderTexts& headers() const { return m_headers; }
    const std::array<int, 7>& footer() const { return m_footer; }

    // --- layers ---
    int positionLayer(const QString& fLevel) const;
    void setLayerMask(int mask); // the employee list's position filter

    // --- changes made on the board ---
    EditorUse editorUse() const { return m_editorUse; }
    void itemSelected(PlannerItem* item);
    void itemUnselected(PlannerItem* item);
    void itemDoubleClicked(PlannerItem* item);
    // During a drag, when the item reaches a new place (cells [newBegin, newEnd) of newPos).
    void placeUpdate(PlannerItem* item, int newBegin, int newEnd, int newPos);
    // The board's own moves and resizes: set the item's place, then run the handlers.
    void moveItem(PlannerItem* item, int toPos, int toBeginCell);
    void resizeItem(PlannerItem* item, int toBeginCell, int toEndCell);
    void finishMove(PlannerItem* item);
    void finishResize(PlannerItem* item);
    // The editor's OK: writes the fields to the item (exact times), then ends the edit.
    void editItem(PlannerItem* item, const ItemEditValues& values);
    ItemEditValues editValues(const PlannerItem& item) const;
    void endItemEdit(const QString& key, double s, double e);
    void deleteItem(PlannerItem* item);
    // The Insert key: a blank item over the selected cells.
    PlannerItem* insertBlankItem();

Q_SIGNALS:
    void headersChanged();
    void footerChanged();
    void viewChanged(); // unit, band, top row, style, days
    void pickerChanged();
    void error(const QString& message);

private:
    void stepBoard(int days);
    bool locateHours(const QString& key);
    // Move and resize of a shift with an hours row: the item's place written, the row's times
    // and length brought in step. False when the item has no hours row.
    bool writePlaceWithHours(PlannerItem* item);
    static double hoursBetween(double s, double e);

    BoardTables m_tables;
    BoardSettings m_settings;
    PlannerModel m_model;
    QDateTime m_picker;
    bool m_hoursByView = false;
    EditorUse m_editorUse = EditorUse::DblClick;
    HeaderTexts m_headers;
    std::array<int, 7> m_footer{100, 100, 100, 100, 100, 100, 100};
};

} // namespace rtb
