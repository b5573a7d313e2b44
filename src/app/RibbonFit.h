#pragma once

#include <QList>
#include <array>

namespace rtb {

// How much room a ribbon group takes: its commands as large buttons, as small buttons with
// their captions, as small icons alone, or folded into one drop-down button.
enum class RibbonGroupSize { Large, Medium, Small, Collapsed };

// A group's width at each size, in the order of RibbonGroupSize.
using RibbonGroupWidths = std::array<int, 4>;

// The size of each group of a page `available` pixels wide, groups `spacing` apart. Groups
// shrink one step at a time, the rightmost first, until the page fits; a step that would not
// make a group narrower is passed over. When even folded groups do not fit, all are folded.
QList<RibbonGroupSize> fitRibbonGroups(int available, const QList<RibbonGroupWidths>& widths,
                                       int spacing);

} // namespace rtb
