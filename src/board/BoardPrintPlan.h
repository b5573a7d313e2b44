#pragma once

#include "BoardGeometry.h"

#include <QSizeF>
#include <utility>
#include <vector>

namespace rtb {

// What a printed board has to show and the room one page gives it. Lengths are board pixels
// at scale 1, the units the board is drawn in.
struct BoardPrintRequest {
    std::vector<DaySpan> spans; // the parts of the shown items in their day columns
    int positions = 7;          // shown day columns
    double bandFrom = 0;        // the shaded working hours, in hours; an end at or before
    double bandTo = 0;          // the start shades nothing
    QSizeF page;                // room for the board on one page
    double chromeHeight = 0;    // the board's title, day header and footer
    double axisWidth = 0;
    double minHourHeight = 32; // an hour keeps room for a caption and a line of text
    double minScale = 1;       // the smallest scale whose text is still readable
    double minItemWidth = 0;   // the narrowest item whose caption can be read; 0: any width
    double captionHeight = 18; // the least height the board gives an item
};

// One printed page: the day columns [firstPos, firstPos + positions) over the hours
// [fromHour, toHour).
struct BoardPrintPage {
    int firstPos = 0;
    int positions = 0;
    int fromHour = 0;
    int toHour = 24;

    bool operator==(const BoardPrintPage&) const = default;
};

// The printed board: one scale and hour height for every page, pages in reading order (the
// hours of the first days, then those of the next).
struct BoardPrintPlan {
    double scale = 1;
    double hourHeight = 32;
    int fromHour = 0;
    int toHour = 24;
    std::vector<BoardPrintPage> pages;
};

// The whole hours the printout covers: from the earliest item start to the latest item end
// (a short item counted with its least height at `captionHours`), and at least the shaded
// working hours; the whole day when there is neither.
std::pair<int, int> printedHours(const std::vector<DaySpan>& spans, double bandFrom, double bandTo,
                                 double captionHours);

// The page breaks of [from, to) into as few pages of at most `maxHours` as possible, as the
// hours where pages start followed by `to`. A break goes where it cuts the fewest items, and
// above all where it cuts no caption (an item starting less than `captionHours` before it);
// among equal ones the most even split.
std::vector<int> hourBreaks(const std::vector<DaySpan>& spans, int from, int to, int maxHours,
                            double captionHours);

// The days split into as few runs of neighbouring days as possible whose columns, each as wide
// as the run's widest need, fit in `width`; among those the one with the smallest largest run,
// earlier runs the larger. As (first, count) pairs; a day too wide on its own is a run alone.
std::vector<std::pair<int, int>> dayGroups(const std::vector<double>& needs, double width);

// Decides the printed hours, the scale (text as on the screen where the page allows it,
// never below `minScale`), the hour height (the page's height filled) and the pages: the hours
// split where they do not fit at `minScale`, the days split where overlapping items would be
// narrower than `minItemWidth`.
BoardPrintPlan planBoardPrint(const BoardPrintRequest& request);

} // namespace rtb
