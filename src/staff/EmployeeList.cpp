/*
 * Builds the side panel's employee list by walking the table's current view. Each panel keeps its
 * record's bookmark, so the current record's place can be found again. The file also formats the
 * hours total and computes how many panels fit in a bar.
 */
#include "EmployeeList.h"

#include <algorithm>

namespace rtb::EmployeeList {

QList<EmployeePanel> readPanels(DataSet& CDSEmp) {
    QList<EmployeePanel> panels;
    // The table is read only while browsing. When it is closed, empty or being edited, the list is
    // empty.
    if (!CDSEmp.active() || CDSEmp.state() != DataSet::State::Browse || CDSEmp.isEmpty())
        return panels;
    const DataSet::Bookmark current = CDSEmp.bookmark();
    // The field indexes are looked up once, before the walk.
    const int id = CDSEmp.field(u"ID");
    const int name = CDSEmp.field(u"FLName");
    const int level = CDSEmp.field(u"Level");
    const int hours = CDSEmp.field(u"Hours");
    const int color = CDSEmp.field(u"Color");
    const int canWork = CDSEmp.field(u"CanWork");
    panels.reserve(CDSEmp.recordCount());
    for (CDSEmp.first(); !CDSEmp.eof(); CDSEmp.next()) {
        EmployeePanel p;
        p.bookmark = CDSEmp.bookmark();
        p.id = CDSEmp.value(id).toInt();
        p.name = CDSEmp.value(name).toString();
        p.level = CDSEmp.value(level).toString();
        p.hours = formatHours(CDSEmp.value(hours));
        // A null colour shows kEmptyBarColor. A null CanWork leaves canWork unset rather than
        // false.
        p.barColor = CDSEmp.isNull(color) ? kEmptyBarColor : CDSEmp.value(color).toInt();
        if (!CDSEmp.isNull(canWork))
            p.canWork = CDSEmp.value(canWork).toBool();
        panels.append(p);
    }
    // The bookmark taken before the walk restores the current record. A zero bookmark skips the
    // restore.
    if (current)
        CDSEmp.gotoBookmark(current);
    return panels;
}

int currentPlace(const DataSet& CDSEmp, const QList<EmployeePanel>& panels) {
    if (!CDSEmp.active() || CDSEmp.isEmpty())
        return -1;
    const DataSet::Bookmark current = CDSEmp.bookmark();
    // Panels are matched by bookmark, so they must come from readPanels on the same view.
    for (int i = 0; i < panels.size(); ++i)
        if (panels.at(i).bookmark == current)
            return i;
    return -1;
}

QString formatHours(const QVariant& hours) {
    if (!hours.isValid() || hours.isNull())
        return {};
    // General format with seven significant digits: 37.5 shows "37.5" and 40.0 shows "40".
    return QString::number(hours.toDouble(), 'g', 7);
}

int rowCount(int barHeight) {
    // For example, 400 px gives (400 - 23) / 35 = 10. Any height below 93 px, negative ones
    // included, gives 1.
    return std::clamp((barHeight - 23) / 35, 1, 100);
}

} // namespace rtb::EmployeeList
