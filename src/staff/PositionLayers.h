#pragma once

#include <QString>
#include <QStringList>

namespace rtb {

// Only the first fifteen positions get a filter entry in the employee list.
inline constexpr int kPositionFilterEntries = 15;

// The layer bit of a position, shared by the employee list's position filter and the board so
// that both show the same people: 2^(k-1) for the position at place k (1 to 15) of
// `positions`, names compared exactly as stored (an ampersand is part of a name). When a name
// stands at several of those places the last one decides. A name at no such place (no
// position, "All", or only past the fifteenth) gives 0: its shifts show only while no position
// filter is active.
int positionLayer(const QStringList& positions, const QString& level);

// With mask 0 every item shows; otherwise only items sharing a bit with the mask.
inline bool layerVisible(int layer, int mask) {
    return mask == 0 || (layer & mask) != 0;
}

} // namespace rtb
