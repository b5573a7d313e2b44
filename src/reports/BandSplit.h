#pragma once

#include "reports/BandBuilder.h"

#include <optional>

namespace rtb {

// A filled band broken in two where a page ends.
struct BandParts {
    BandInstance first; // what stays above the break, as high as the break
    BandInstance rest;  // what lies below it, moved up to start at 0
};

// Breaks a filled band at the height `at` from its top, or higher up where that would cut
// through a line of text, a picture or a text whose page numbers are not known yet. Frames,
// rectangles, gradients and lines that cross the break are cut in two. nullopt when nothing
// would stay above the break; with `force` it then breaks at `at` all the same, cutting what
// lies across (for a band that cannot go anywhere else).
std::optional<BandParts> splitBand(const BandInstance& band, double at, bool force);

} // namespace rtb
