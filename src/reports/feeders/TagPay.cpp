/*
 * Walks the tags a shift's list names, in list order, and folds the amounts of the dollar
 * adjustments into one running total.
 */
#include "reports/feeders/TagPay.h"

#include "reports/feeders/ReportTags.h"

namespace rtb {

int tagPayAdjustment(QStringView tagList, double start, double end, const CountingWindow& period,
                     const ReportTagTable& tags) {
    int total = 0;
    for (const ReportTag* tag : tags.tagsOf(tagList)) {
        // Notes and minute adjustments add nothing.
        if (!tag->adjustment || tag->unit != QLatin1String("Dollars"))
            continue;
        // An operation other than these three adds nothing. For example, with "Add 5" and
        // "Subtract 2" on a shift ending by WE, the total is 3.
        if (tag->operation == QLatin1String("Add")) {
            if (end <= period.WE)
                total += tag->amount;
        } else if (tag->operation == QLatin1String("Subtract")) {
            if (end <= period.WE)
                total -= tag->amount;
        } else if (tag->operation == QLatin1String("Equals")) {
            if (period.WS <= start && start <= period.WE)
                total += tag->amount;
        }
    }
    return total;
}

} // namespace rtb
