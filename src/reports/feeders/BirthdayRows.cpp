/*
 * Copies each employee of the list's current view into the work table for the birthday report,
 * with the month taken from the stored date.
 */
#include "reports/feeders/BirthdayRows.h"

#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"

#include <QLocale>

namespace rtb {

void fillBirthdays(DataSet& CDSEmp, DataSet& CDSTemp) {
    // With the employee table closed, no rows are added, but the ordering is still set.
    if (CDSEmp.active()) {
        const QLocale english = QLocale::c();
        const int id = CDSEmp.field(u"ID");
        const int name = CDSEmp.field(u"FLName");
        const int birthDay = CDSEmp.field(u"BirthDay");
        for (CDSEmp.first(); !CDSEmp.eof(); CDSEmp.next()) {
            CDSTemp.append();
            CDSTemp.setValue(u"ID", CDSEmp.value(id));
            CDSTemp.setValue(u"Name", CDSEmp.value(name));
            const QVariant born = CDSEmp.value(birthDay);
            if (!born.isNull()) {
                // The birthday is stored as an OLE date number; the row keeps that number and adds
                // the month found from it.
                const int month = oleDateToDate(born.toDouble()).month();
                CDSTemp.setValue(u"Date", born);
                CDSTemp.setValue(u"MonthNum", month);
                // The C locale gives English month names whatever the user's locale is.
                CDSTemp.setValue(u"Month", english.monthName(month, QLocale::LongFormat));
            } else {
                CDSTemp.setValue(u"Month", QStringLiteral("No Date"));
            }
            CDSTemp.post();
        }
    }
    CDSTemp.setIndexName(QString::fromLatin1(Schemas::kIndxDate));
}

} // namespace rtb
