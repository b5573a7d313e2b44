#pragma once

#include <QString>
#include <QStringList>

namespace rtb {

struct PlannerItem;

// A caption without its accelerator marks: every ampersand removed.
QString removeShortcut(const QString& caption);

// The layer bit of a position: 0 for "All", then 1, 2, 4, 8 ... by the place of its filter
// entry. `positions` are the position filter entries after "All" in their order. When several
// match, the last one decides; a name that matches none gives 0 (its items then show only
// while no position filter is active).
int positionLayer(const QStringList& positions, const QString& fLevel);

// A template item (an open slot no employee fills yet) has Tag -1.
bool isTemplateItem(const PlannerItem& item);

// A tag list holds tags only when its first character is a decimal digit.
bool holdsTags(const QString& tagList);

// With mask 0 every item shows; otherwise only items sharing a bit with the mask.
inline bool layerVisible(int layer, int mask) {
    return mask == 0 || (layer & mask) != 0;
}

} // namespace rtb
