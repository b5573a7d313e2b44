/*
 * Writes one work-table row for each shift that starts in the period and whose tags yield notes.
 * Each row gets the notes, the employee's name and the day of the shift.
 */
#include "reports/feeders/NotesRows.h"

#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"
#include "reports/feeders/ReportTags.h"
#include "reports/feeders/ShiftRows.h"
#include "reports/feeders/TagNotes.h"

#include <QLocale>

namespace rtb {

void fillWeeklyNotes(DataSet& CDSHours, const DataSet& CDSTags, DataSet& CDSTemp,
                     const CountingWindow& period) {
    const ReportTagTable tags = ReportTagTable::fromTags(CDSTags);
    const QLocale english = QLocale::c();
    for (const ShiftRow& shift : readShiftRows(CDSHours)) {
        // Only shifts that start from WS up to, but not including, WE are used; unlike the hours
        // report, a shift that started earlier does not count.
        if (!(period.WS <= shift.start && shift.start < period.WE) || shift.tags.isEmpty())
            continue;
        const QString notes = tagNotes(shift.tags, tags);
        if (notes.isEmpty())
            continue;
        const QDate day = oleDateToDate(shift.start);
        CDSTemp.append();
        CDSTemp.setValue(u"Notes", notes);
        // A shift with no employee leaves ID unset.
        if (shift.empId)
            CDSTemp.setValue(u"ID", *shift.empId);
        CDSTemp.setValue(u"Name", QString(shift.firstName + u' ' + shift.lastName));
        // The start is cut to its day, so every row of one day has the same Date value for the
        // ordering.
        CDSTemp.setValue(u"Date", toOleDate(day));
        CDSTemp.setValue(u"Day", english.dayName(day.dayOfWeek(), QLocale::LongFormat));
        CDSTemp.post();
    }
    CDSTemp.setIndexName(QString::fromLatin1(Schemas::kIndxDate));
}

} // namespace rtb
