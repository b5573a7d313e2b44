#pragma once

#include "reports/BandBuilder.h"

#include <memory>
#include <optional>
#include <vector>

namespace rtb {

using Row = std::shared_ptr<const RowValues>;

// One step of the prepared sequence: a filled band, or the start of a group (whose flags
// decide page breaks before it).
struct Entry {
    bool groupStart = false;
    const Band* source = nullptr; // the layout's band; for a group's start, its header
    BandInstance band;
    Row row;        // the master row the band shows
    Row lastRow;    // a row of columns: the last master row in it
    int level = -1; // group starts, headers and footers: the group level, 0 the outermost
    size_t end = 0; // groupStart: the entry after the group's footer
};

// Every band of the report filled, in order. The title is apart since it goes above the first
// page header.
struct FilledBands {
    std::optional<Entry> title;
    std::vector<Entry> entries;
    Row firstRow;         // of the master pipe: what page bands show before the first detail row
    size_t detailEnd = 0; // the entry after the master data's last row and group footers
};

} // namespace rtb
