#pragma once

#include "BoardGeometry.h"

#include <QPointF>
#include <QRectF>
#include <vector>

namespace rtb {

class PlannerModel;
struct PlannerItem;

// Where one item is drawn in one day column. A shift past midnight has a second part in the
// next column; `first` holds its start and caption, `last` its end.
struct ItemBox {
    int itemId = 0;
    const PlannerItem* item = nullptr; // valid until the model changes
    QRectF rect;
    bool first = true;
    bool last = true;
};

inline constexpr double kItemGap = 5; // free pixels beside the items of a column
inline constexpr double kCaptionHeight = 16;
inline constexpr double kEdgeGrip = 4; // height of the resize grips

// The day parts of every shown item (layer mask applied) in all shown columns; `key` is the
// item's id.
std::vector<DaySpan> shownSpans(const PlannerModel& model);

// The boxes of every shown item (layer mask applied) in the visible columns, overlapping
// items side by side.
std::vector<ItemBox> layoutItems(const PlannerModel& model, const BoardGeometry& g);

// The delete button of a selected item's box.
QRectF deleteButtonRect(const QRectF& box);

enum class HitKind { None, Cell, Move, ResizeTop, ResizeBottom, DeleteButton };

struct Hit {
    HitKind kind = HitKind::None;
    int itemId = 0;
    int pos = -1;
    int cell = -1;
};

// What lies under a point: the topmost item part (its grips, its delete button when it is the
// selected one and shows it) or else the cell. A box holds its top and left edges, not its
// bottom and right ones.
Hit hitTest(const std::vector<ItemBox>& boxes, const BoardGeometry& g, QPointF p, int selectedId,
            double gridTop, double gridBottom);

} // namespace rtb
