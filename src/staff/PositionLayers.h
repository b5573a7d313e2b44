#pragma once

#include <QString>
#include <QStringList>

namespace rtb {

// The layer bit of a position: 0 for "All", then 1, 2, 4, 8 ... by the place of its filter
// entry. `positions` are the position filter entries after "All" in their order. When several
// match, the last one decides; a name that matches none gives 0 (its items then show only
// while no position filter is active).
int positionLayer(const QStringList& positions, const QString& fLevel);

// With mask 0 every item shows; otherwise only items sharing a bit with the mask.
inline bool layerVisible(int layer, int mask) {
    return mask == 0 || (layer & mask) != 0;
}

} // namespace rtb
