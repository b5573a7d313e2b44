#include "PositionLayers.h"

namespace rtb {

int positionLayer(const QStringList& positions, const QString& fLevel) {
    int result = 0;
    int v = 2;
    // Place 0 is the "All" entry, places 1 onward the positions.
    for (int k = 0; k <= positions.size(); ++k) {
        const QString caption =
            k == 0 ? QStringLiteral("All") : QString(positions.at(k - 1)).remove(u'&');
        if (caption == fLevel)
            result = k <= 1 ? k : v;
        if (k >= 2)
            v *= 2;
    }
    return result;
}

} // namespace rtb
