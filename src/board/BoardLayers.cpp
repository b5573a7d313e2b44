#include "BoardLayers.h"

#include "PlannerItem.h"

namespace rtb {

QString removeShortcut(const QString& caption) {
    QString out = caption;
    out.remove(u'&');
    return out;
}

int positionLayer(const QStringList& positions, const QString& fLevel) {
    int result = 0;
    int v = 2;
    // Place 0 is the "All" entry, places 1 onward the positions.
    for (int k = 0; k <= positions.size(); ++k) {
        const QString caption =
            k == 0 ? QStringLiteral("All") : removeShortcut(positions.at(k - 1));
        if (caption == fLevel)
            result = k <= 1 ? k : v;
        if (k >= 2)
            v *= 2;
    }
    return result;
}

bool isTemplateItem(const PlannerItem& item) {
    return item.employeeId == -1;
}

bool holdsTags(const QString& tagList) {
    return !tagList.isEmpty() && tagList.at(0) >= u'0' && tagList.at(0) <= u'9';
}

} // namespace rtb
