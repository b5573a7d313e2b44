#include "BoardGeometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace rtb {

namespace {

// The row or column at `v` rows or columns: an edge computed from the same geometry may come
// out a rounding error short of its whole number and still belongs to the row it starts.
int indexAt(double v) {
    return static_cast<int>(std::floor(v + 1e-9));
}

} // namespace

int BoardGeometry::xToPos(double x) const {
    if (x < axisWidth)
        return firstPos - 1;
    return firstPos + std::min(indexAt((x - axisWidth) / columnWidth), positions);
}

int BoardGeometry::yToCell(double y) const {
    return indexAt((y - headerHeight + scrollY) / rowHeight);
}

std::vector<SpanPlace> layoutSpans(const std::vector<DaySpan>& spans, double minimalLength) {
    std::vector<SpanPlace> places(spans.size());
    std::vector<size_t> order(spans.size());
    std::iota(order.begin(), order.end(), size_t(0));
    auto endOf = [&](size_t i) { return std::max(spans[i].to, spans[i].from + minimalLength); };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (spans[a].pos != spans[b].pos)
            return spans[a].pos < spans[b].pos;
        if (spans[a].from != spans[b].from)
            return spans[a].from < spans[b].from;
        return endOf(a) > endOf(b);
    });

    // Walk each column's spans by start; a cluster ends where no open span reaches.
    size_t i = 0;
    while (i < order.size()) {
        std::vector<double> columnEnds; // end of the last span in each sub-column
        std::vector<size_t> cluster;
        double clusterEnd = -1;
        const int pos = spans[order[i]].pos;
        while (i < order.size() && spans[order[i]].pos == pos &&
               (cluster.empty() || spans[order[i]].from < clusterEnd)) {
            const size_t s = order[i];
            size_t sub = 0;
            while (sub < columnEnds.size() && columnEnds[sub] > spans[s].from)
                ++sub;
            if (sub == columnEnds.size())
                columnEnds.push_back(endOf(s));
            else
                columnEnds[sub] = endOf(s);
            places[s].subColumn = static_cast<int>(sub);
            cluster.push_back(s);
            clusterEnd = std::max(clusterEnd, endOf(s));
            ++i;
        }
        for (size_t s : cluster)
            places[s].subColumns = static_cast<int>(columnEnds.size());
    }
    return places;
}

} // namespace rtb
