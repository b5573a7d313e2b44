/*
 * Shows the employees of the employee data set as a flat Qt list, read from a cached copy of the
 * panels. reload() replaces that copy and the current row inside a model reset, so views drop
 * their old rows first. data() answers each role from the cached copy, and asks the warnings
 * source only for the over-limit mark. setWarnings() links a warnings source whose changes repaint
 * only the tooltip and over-limit roles. makeCurrent() moves the data set's record by the panel's
 * bookmark.
 */
#include "EmployeeListModel.h"

#include "ShiftWarnings.h"
#include "data/DataSet.h"

namespace rtb {

EmployeeListModel::EmployeeListModel(DataSet& CDSEmp, QObject* parent)
    : QAbstractListModel(parent), m_emp(CDSEmp) {}

int EmployeeListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_panels.size());
}

QVariant EmployeeListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const EmployeePanel& panel = m_panels.at(index.row());
    // Without a warnings source, no employee counts as over the limit.
    const auto overLimit = [&] { return m_warnings && m_warnings->overLimit(panel.id); };
    switch (role) {
    case Qt::DisplayRole:
        return panel.name;
    case Qt::ToolTipRole:
        if (overLimit())
            return QStringLiteral("Over the weekly limit of %1 hours.").arg(m_warnings->limit());
        return EmployeeList::kHoursHint;
    case OverLimitRole:
        return overLimit();
    case PositionRole:
        return panel.level;
    case HoursRole:
        return panel.hours;
    case BarColorRole:
        return panel.barColor;
    case CanWorkRole:
        // An unset value gives a null QVariant rather than false, so views can tell "not marked"
        // from "cannot work".
        return panel.canWork ? QVariant(*panel.canWork) : QVariant();
    case EmployeeIdRole:
        return panel.id;
    default:
        return {};
    }
}

void EmployeeListModel::reload() {
    // An inactive table is still read; only an active table outside Browse state is left alone.
    if (m_emp.active() && m_emp.state() != DataSet::State::Browse)
        return;
    beginResetModel();
    m_panels = EmployeeList::readPanels(m_emp);
    m_currentRow = EmployeeList::currentPlace(m_emp, m_panels);
    endResetModel();
}

void EmployeeListModel::setWarnings(const ShiftWarnings* warnings) {
    // The old source must stop reaching this model before it is replaced.
    disconnect(m_warningsChanged);
    m_warnings = warnings;
    const auto marksChanged = [this] {
        if (!m_panels.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_panels.size()) - 1),
                               {Qt::ToolTipRole, OverLimitRole});
    };
    if (warnings)
        m_warningsChanged = connect(warnings, &ShiftWarnings::changed, this, marksChanged);
    // Runs at once, so the existing rows gain the new source's marks or lose the old ones.
    marksChanged();
}

bool EmployeeListModel::makeCurrent(int row) {
    if (row < 0 || row >= m_panels.size() || m_emp.state() != DataSet::State::Browse)
        return false;
    const DataSet::Bookmark mark = m_panels.at(row).bookmark;
    // A panel whose record has left the view fails here and leaves the data set where it was.
    if (!m_emp.bookmarkValid(mark))
        return false;
    m_emp.gotoBookmark(mark);
    m_currentRow = row;
    return true;
}

} // namespace rtb
