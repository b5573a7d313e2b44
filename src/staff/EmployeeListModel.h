#pragma once

#include "EmployeeList.h"

#include <QAbstractListModel>

namespace rtb {

class DataSet;
class ShiftWarnings;

// The employees of CDSEmp's current view (filter and order applied), one row each, as reload()
// last read them. The model does not watch the table: whoever changes the employees, the filter
// or the order calls reload(), so a paint never walks the table.
class EmployeeListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // Qt::DisplayRole is the name (FLName); Qt::ToolTipRole the hint of the hours total, or for
    // an employee over the weekly limit the warning.
    enum Role {
        PositionRole = Qt::UserRole + 1, // Level
        HoursRole,                       // the hours total as shown
        BarColorRole,                    // int 0x00BBGGRR
        CanWorkRole,                     // bool; null while the employee is not marked
        EmployeeIdRole,                  // ID
        OverLimitRole,                   // bool: the hours total is over the weekly limit
    };

    explicit EmployeeListModel(DataSet& CDSEmp, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QList<EmployeePanel>& panels() const { return m_panels; }
    // The row of CDSEmp's current record as last read or made current, -1 when there is none.
    int currentRow() const { return m_currentRow; }
    // Makes the employee of `row` the current record of CDSEmp. False, and nothing moves, while
    // a record is being edited or when the employee has left the view since the last reload.
    bool makeCurrent(int row);
    // The warnings that mark employees over the weekly limit; none: no marks.
    void setWarnings(const ShiftWarnings* warnings);

public Q_SLOTS:
    // Reads the view again. While a record is being edited the rows stay as they are: walking
    // the table would store the edit half done.
    void reload();

private:
    DataSet& m_emp;
    QList<EmployeePanel> m_panels;
    int m_currentRow = -1;
    const ShiftWarnings* m_warnings = nullptr;
    QMetaObject::Connection m_warningsChanged;
};

} // namespace rtb
