/*
 * Helpers that build an in-memory work table with the report columns and fill notes rows in it for
 * layout tests.
 */
#pragma once

#include "reports/MemoryCursor.h"

#include <QDate>
#include <QLocale>
#include <memory>

// Builds report work tables in memory with the columns of CDSTemp, in its column order.
namespace fixtures {

// 23 columns; notesRow relies on their positions: Name 0, ID 8, Day 18, Date 20 and Notes 21.
inline QList<rtb::MemoryCursor::Column> workTableColumns() {
    using rtb::FieldKind;
    return {
        {"Name", FieldKind::Text},         {"First", FieldKind::Text},
        {"Second", FieldKind::Text},       {"Third", FieldKind::Text},
        {"Fourth", FieldKind::Text},       {"Fifth", FieldKind::Text},
        {"Sixth", FieldKind::Text},        {"Seventh", FieldKind::Text},
        {"ID", FieldKind::Integer},        {"RegHours", FieldKind::Float},
        {"OTHours", FieldKind::Float},     {"Salary", FieldKind::Currency},
        {"Hourly", FieldKind::Currency},   {"BonusHours", FieldKind::Float},
        {"RegPay", FieldKind::Currency},   {"OTPay", FieldKind::Currency},
        {"BonusPay", FieldKind::Currency}, {"Total", FieldKind::Currency},
        {"Day", FieldKind::Text},          {"Month", FieldKind::Text},
        {"Date", FieldKind::Date},         {"Notes", FieldKind::Text},
        {"MonthNum", FieldKind::Integer},
    };
}

inline double days(QDate date) {
    // Whole days since the base date in the code, the day count that OLE automation dates use; the
    // base itself gives 0, and the day after it gives 1.
    return double(QDate(1899, 12, 30).daysTo(date));
}

// A notes row: Name, ID, Date, Day and Notes filled, the rest empty.
inline QVariantList notesRow(const QString& name, int id, QDate date, const QString& notes) {
    // Sized from the column list, so the cells left unset stay null.
    QVariantList row(workTableColumns().size());
    row[0] = name;
    row[8] = id;
    // English day name, whatever the default locale.
    row[18] = QLocale(QLocale::English).dayName(date.dayOfWeek());
    row[20] = days(date);
    row[21] = notes;
    return row;
}

// Shared, so that one table can be bound to a PipeRegistry and still be read by the test.
inline std::shared_ptr<rtb::MemoryCursor> workTable() {
    return std::make_shared<rtb::MemoryCursor>(workTableColumns());
}

} // namespace fixtures
