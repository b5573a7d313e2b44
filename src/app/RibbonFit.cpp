/*
 * Shrinks ribbon groups in rounds until their total width fits. Every group starts Large, and each
 * round offers one smaller size to the groups from right to left.
 */
#include "RibbonFit.h"

namespace rtb {

QList<RibbonGroupSize> fitRibbonGroups(int available, const QList<RibbonGroupWidths>& widths,
                                       int spacing) {
    QList<RibbonGroupSize> sizes(widths.size(), RibbonGroupSize::Large);
    const auto widthOf = [&](qsizetype g) { return widths.at(g)[int(sizes.at(g))]; };
    // Spacing counts only between groups, so three groups 10 apart add 20.
    int total = widths.isEmpty() ? 0 : spacing * int(widths.size() - 1);
    for (qsizetype g = 0; g < widths.size(); ++g)
        total += widthOf(g);
    for (const RibbonGroupSize step :
         {RibbonGroupSize::Medium, RibbonGroupSize::Small, RibbonGroupSize::Collapsed}) {
        // Within a round, groups go right to left and stop as soon as the total fits. Example:
        // three groups of 100 at spacing 10 total 320. In 250 with a Medium width of 80, all three
        // go Medium (260); then the rightmost goes Small at 50 (230) and the others stay Medium.
        for (qsizetype g = widths.size() - 1; g >= 0 && total > available; --g) {
            const int now = widthOf(g);
            const int then = widths.at(g)[int(step)];
            // A size no narrower than the current one is skipped, so a group never widens.
            if (then >= now)
                continue;
            sizes[g] = step;
            total -= now - then;
        }
    }
    return sizes;
}

} // namespace rtb
