#include "EmployeeListModel.h"

#include "data/DataSet.h"

namespace rtb {

EmployeeListModel::EmployeeListModel(DataSet& CDSEmp, QObject* parent)
    : QAbstractListModel(parent), m_emp(CDSEmp) {}

int EmployeeListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_panels.size());
}

QVariant EmployeeListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const EmployeePanel& panel = m_panels.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return panel.name;
    case Qt::ToolTipRole:
        return EmployeeList::kHoursHint;
    case PositionRole:
        return panel.level;
    case HoursRole:
        return panel.hours;
    case BarColorRole:
        return panel.barColor;
    case CanWorkRole:
        return panel.canWork ? QVariant(*panel.canWork) : QVariant();
    case EmployeeIdRole:
        return panel.id;
    default:
        return {};
    }
}

void EmployeeListModel::reload() {
    if (m_emp.active() && m_emp.state() != DataSet::State::Browse)
        return;
    beginResetModel();
    m_panels = EmployeeList::readPanels(m_emp);
    m_currentRow = EmployeeList::currentPlace(m_emp, m_panels);
    endResetModel();
}

bool EmployeeListModel::makeCurrent(int row) {
    if (row < 0 || row >= m_panels.size() || m_emp.state() != DataSet::State::Browse)
        return false;
    const DataSet::Bookmark mark = m_panels.at(row).bookmark;
    if (!m_emp.bookmarkValid(mark))
        return false;
    m_emp.gotoBookmark(mark);
    m_currentRow = row;
    return true;
}

} // namespace rtb
