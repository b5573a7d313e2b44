#pragma once

#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "schedule/Schedule.h"

namespace rtb::bench {

// A template set "Busy week" of `items` slots over the seven days, Cooks and Waiters in turn,
// eight hours each from 6:00 to 17:00; its ID.
inline int addTemplateSet(Schedule& schedule, int items) {
    DataSet& sets = schedule.templates();
    sets.append();
    sets.setValue(u"Name", QStringLiteral("Busy week"));
    sets.setValue(u"Description", QStringLiteral("Every slot of a busy week"));
    sets.post();
    const int setId = sets.asInteger(u"ID");
    DataSet& rows = schedule.templateItems();
    const double day = toOleDate(QDate(2014, 1, 6));
    for (int i = 0; i < items; ++i) {
        const double start = day + (6 + i % 12) / 24.0;
        rows.append();
        rows.setValue(u"ID", setId);
        rows.setValue(u"Day", i % 7);
        rows.setValue(u"Position", QString::number(1 + i % 2));
        rows.setValue(u"Text", QStringLiteral("Template Item for Cook Position"));
        rows.setValue(u"Start", start);
        rows.setValue(u"End", start + 8 / 24.0);
        rows.setValue(u"Image", -1);
        rows.setValue(u"Name", QString());
        rows.post();
    }
    return setId;
}

} // namespace rtb::bench
