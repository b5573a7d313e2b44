/*
 * Gives a position name's board layer bit from its place among the first fifteen positions.
 */
#include "PositionLayers.h"

#include <algorithm>

namespace rtb {

int positionLayer(const QStringList& positions, const QString& level) {
    const qsizetype places = std::min<qsizetype>(positions.size(), kPositionFilterEntries);
    // Searching backward lets a repeated name take its last place: places 2 and 5 give 1 << 4 =
    // 16.
    for (qsizetype k = places; k >= 1; --k)
        if (positions.at(k - 1) == level)
            return 1 << (k - 1);
    return 0;
}

} // namespace rtb
