#pragma once

#include "data/DataSet.h"

#include <QList>
#include <QString>
#include <optional>

namespace rtb {

// One panel of the employee list, read from a row of the list's view.
struct EmployeePanel {
    DataSet::Bookmark bookmark = 0;
    int id = 0;       // ID
    QString name;     // FLName
    QString level;    // the position
    QString hours;    // the total as shown
    int barColor = 0; // 0x00BBGGRR
    std::optional<bool> canWork;
};

namespace EmployeeList {

// The bar colour of an employee without a colour (a light blue).
inline constexpr int kEmptyBarColor = 0xFCDBC1;
// The hint of the hours total.
inline const QString kHoursHint = QStringLiteral("Total Hours by Week or View");

// The panels of the current view of CDSEmp (filter and order applied), in view order. The
// current record is the same afterwards.
QList<EmployeePanel> readPanels(DataSet& CDSEmp);
// The view place of the current record, -1 when there is none.
int currentPlace(const DataSet& CDSEmp, const QList<EmployeePanel>& panels);

// Hours in general number format with at most seven significant digits; empty for null.
QString formatHours(const QVariant& hours);
// Visible panels for a side panel bar `barHeight` pixels high: (height - 23) div 35, kept
// between 1 and 100.
int rowCount(int barHeight);

} // namespace EmployeeList

} // namespace rtb
