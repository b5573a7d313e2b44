#pragma once

#include <QRectF>
#include <vector>

namespace rtb {

// Rows per hour for a display unit of 15, 30 or 60 minutes.
inline int rowsPerHour(int unit) {
    return 60 / (unit > 0 ? unit : 30);
}
// Cells of one day.
inline int cellsPerDay(int unit) {
    return 24 * rowsPerHour(unit);
}

// Where things are on the board, in pixels of its scrolled content: a header band, the time
// axis on the left, then one column per position; rows of `rowHeight` from midnight.
struct BoardGeometry {
    int firstPos = 0;      // the leftmost column: a printed page may start at a later day
    int positions = 7;     // columns shown from `firstPos`
    int unit = 30;         // minutes per row
    double rowHeight = 20; // pixels per row
    double axisWidth = 50; // time axis
    double headerHeight = 40;
    double columnWidth = 100;
    double scrollY = 0; // content pixels scrolled off above the rows

    bool operator==(const BoardGeometry&) const = default;

    int endPos() const { return firstPos + positions; }
    double dayHeight() const { return rowHeight * cellsPerDay(unit); }
    double columnX(int pos) const { return axisWidth + (pos - firstPos) * columnWidth; }
    // Fraction of a day to y in the widget, and back.
    double todToY(double tod) const { return headerHeight - scrollY + tod * dayHeight(); }
    double yToTod(double y) const { return (y - headerHeight + scrollY) / dayHeight(); }
    // The position under x, `firstPos` - 1 left of the columns, endPos() right of them.
    int xToPos(double x) const;
    // The cell under y (may be below 0 or past the day's last cell).
    int yToCell(double y) const;
    // Counted in whole rows, so that rows of whole pixels start on whole pixels.
    double cellY(int cell) const { return headerHeight - scrollY + cell * rowHeight; }
};

// The day column of one item part, with its time span as fractions of a day.
struct DaySpan {
    int key = 0;     // caller's identity of the item
    int pos = 0;     // day column
    double from = 0; // 0 .. 1
    double to = 0;   // 0 .. 1, at least `from`
};

// How overlapping spans of one column share it: each span's sub-column and the number of
// sub-columns of its cluster of overlapping spans.
struct SpanPlace {
    int subColumn = 0;
    int subColumns = 1;
};

// Lays out the spans of every column: spans that overlap sit side by side; a span takes the
// leftmost free sub-column. Spans of zero length take one minimal row to be seen.
std::vector<SpanPlace> layoutSpans(const std::vector<DaySpan>& spans, double minimalLength);

} // namespace rtb
