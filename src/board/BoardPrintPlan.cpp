#include "BoardPrintPlan.h"

#include "BoardLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace rtb {

namespace {

// Times computed from stored date-times come out a rounding error off their whole hour.
constexpr double kEps = 1e-6;

double startHour(const DaySpan& s) {
    return s.from * 24;
}
// A short item is drawn with its least height and takes that room on the page.
double endHour(const DaySpan& s, double captionHours) {
    return std::max(s.to * 24, startHour(s) + captionHours);
}

} // namespace

std::pair<int, int> printedHours(const std::vector<DaySpan>& spans, double bandFrom, double bandTo,
                                 double captionHours) {
    double lo = 24, hi = 0;
    for (const DaySpan& s : spans) {
        lo = std::min(lo, startHour(s));
        hi = std::max(hi, endHour(s, captionHours));
    }
    if (bandTo > bandFrom) {
        lo = std::min(lo, bandFrom);
        hi = std::max(hi, bandTo);
    }
    if (hi <= lo)
        return {0, 24};
    const int from = std::clamp(int(std::floor(lo + kEps)), 0, 23);
    const int to = std::clamp(int(std::ceil(hi - kEps)), from + 1, 24);
    return {from, to};
}

std::vector<int> hourBreaks(const std::vector<DaySpan>& spans, int from, int to, int maxHours,
                            double captionHours) {
    maxHours = std::max(1, maxHours);
    const int pages = std::max(1, (to - from + maxHours - 1) / maxHours);
    // An item cut in two is still read from its caption; a cut caption is not read at all.
    auto cost = [&](int at) {
        double c = 0;
        for (const DaySpan& s : spans) {
            const double start = startHour(s);
            if (start < at - kEps && endHour(s, captionHours) > at + kEps)
                c += at - start < captionHours - kEps ? 1000 : 1;
        }
        return c;
    };
    std::vector<int> breaks{from};
    int at = from;
    for (int left = pages; left > 1; --left) {
        // Every page after this one still holds at least one hour and at most maxHours.
        const int lo = std::max(at + 1, to - (left - 1) * maxHours);
        const int hi = std::min(at + maxHours, to - (left - 1));
        const double even = at + double(to - at) / left;
        int best = lo;
        double bestCost = std::numeric_limits<double>::max();
        for (int b = lo; b <= hi; ++b) {
            const double c = cost(b);
            if (c < bestCost || (c == bestCost && std::abs(b - even) < std::abs(best - even))) {
                best = b;
                bestCost = c;
            }
        }
        breaks.push_back(best);
        at = best;
    }
    breaks.push_back(to);
    return breaks;
}

std::vector<std::pair<int, int>> dayGroups(const std::vector<double>& needs, double width) {
    const int n = int(needs.size());
    // A run of days fits when its columns are as wide as its widest need; one day always fits.
    auto fits = [&](int first, int end) {
        return end - first == 1 ||
               (end - first) * *std::max_element(needs.begin() + first, needs.begin() + end) <=
                   width;
    };
    // best[i]: the fewest runs over days [0, i), then the smallest largest run; later runs
    // no larger than earlier ones where that ties.
    struct Best {
        int runs = std::numeric_limits<int>::max();
        int largest = 0;
        int start = 0; // where the last run starts
    };
    std::vector<Best> best(n + 1);
    best[0] = {0, 0, 0};
    for (int end = 1; end <= n; ++end)
        for (int first = 0; first < end; ++first) {
            if (best[first].runs == std::numeric_limits<int>::max() || !fits(first, end))
                continue;
            const Best candidate{best[first].runs + 1, std::max(best[first].largest, end - first),
                                 first};
            if (std::tie(candidate.runs, candidate.largest) <=
                std::tie(best[end].runs, best[end].largest))
                best[end] = candidate;
        }
    std::vector<std::pair<int, int>> groups;
    for (int end = n; end > 0; end = best[end].start)
        groups.emplace_back(best[end].start, end - best[end].start);
    std::reverse(groups.begin(), groups.end());
    return groups;
}

BoardPrintPlan planBoardPrint(const BoardPrintRequest& r) {
    BoardPrintPlan plan;
    const double minHour = std::max(1.0, r.minHourHeight);
    const double captionHours = r.captionHeight / minHour;
    const auto [from, to] = printedHours(r.spans, r.bandFrom, r.bandTo, captionHours);
    plan.fromHour = from;
    plan.toHour = to;

    // Text as large as on the screen, smaller only as far as it stays readable; below that the
    // hours go over several pages.
    const double minScale = std::clamp(r.minScale, 0.01, 1.0);
    const double whole = r.page.height() / (r.chromeHeight + (to - from) * minHour);
    std::vector<int> breaks{from, to};
    if (whole >= minScale) {
        plan.scale = std::min(1.0, whole);
    } else {
        const int maxHours =
            int(std::floor((r.page.height() / minScale - r.chromeHeight) / minHour));
        // A page too small for one hour at a readable size still gets one hour per page.
        plan.scale = maxHours >= 1 ? minScale : r.page.height() / (r.chromeHeight + minHour);
        breaks = hourBreaks(r.spans, from, to, maxHours, captionHours);
    }

    // Overlapping items share their day's column; a day whose items would be too narrow to read
    // takes a wider column, and the days go over several pages: as few as readable text allows,
    // then the text as large as those pages allow.
    const int positions = std::max(1, r.positions);
    std::vector<double> needs(positions, 0.0);
    const std::vector<SpanPlace> places = layoutSpans(r.spans, captionHours / 24);
    for (size_t i = 0; i < r.spans.size(); ++i) {
        const int pos = r.spans[i].pos;
        if (pos >= 0 && pos < positions)
            needs[pos] =
                std::max(needs[pos], places[i].subColumns * (r.minItemWidth + 1) + kItemGap);
    }
    const auto groups = dayGroups(needs, r.page.width() / minScale - r.axisWidth);
    double widest = 0;
    for (const auto& [first, count] : groups)
        widest = std::max(widest, count * *std::max_element(needs.begin() + first,
                                                            needs.begin() + first + count));
    if (widest > 0)
        plan.scale =
            std::min(plan.scale, std::max(minScale, r.page.width() / (widest + r.axisWidth)));

    // The page's height filled by the longest run of hours.
    int longest = 1;
    for (size_t i = 0; i + 1 < breaks.size(); ++i)
        longest = std::max(longest, breaks[i + 1] - breaks[i]);
    plan.hourHeight = std::max(
        minHour, std::floor((r.page.height() / plan.scale - r.chromeHeight) / longest + kEps));
    for (const auto& [first, count] : groups)
        for (size_t i = 0; i + 1 < breaks.size(); ++i)
            plan.pages.push_back({first, count, breaks[i], breaks[i + 1]});
    return plan;
}

} // namespace rtb
