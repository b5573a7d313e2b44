#include "BoardLayout.h"

#include "PlannerModel.h"

#include <algorithm>
#include <cmath>

namespace rtb {

namespace {

// Whether `p` lies on the pixels of `r`: its bottom and right edges are the first pixels of
// what follows, such as the next item of a column starting where this one ends.
bool covers(const QRectF& r, QPointF p) {
    return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

// The parts of every shown item (layer mask applied) in the columns [firstPos, endPos): one
// per day the item touches. `boxes`, when given, gets the matching boxes, not yet placed.
std::vector<DaySpan> collectSpans(const PlannerModel& model, int firstPos, int endPos,
                                  std::vector<ItemBox>* boxes) {
    std::vector<DaySpan> spans;
    for (const PlannerItem& item : model.items()) {
        if (!model.isShown(item))
            continue;
        const int itemPos = model.itemPos(item);
        const double end = item.endTime();
        const int lastDay = std::max(0, int(std::floor(end - item.startDay - 1e-9)));
        for (int d = 0; d <= lastDay; ++d) {
            const int pos = itemPos + d;
            if (pos < firstPos || pos >= endPos)
                continue;
            const double from = d == 0 ? item.startTod : 0.0;
            const double to = d == lastDay ? std::max(from, end - item.startDay - d) : 1.0;
            spans.push_back({item.id, pos, from, std::min(1.0, to)});
            if (boxes)
                boxes->push_back({item.id, &item, QRectF(), d == 0, d == lastDay});
        }
    }
    return spans;
}

} // namespace

std::vector<DaySpan> shownSpans(const PlannerModel& model) {
    return collectSpans(model, 0, model.positionCount(), nullptr);
}

std::vector<ItemBox> layoutItems(const PlannerModel& model, const BoardGeometry& g) {
    std::vector<ItemBox> boxes;
    const std::vector<DaySpan> spans = collectSpans(model, g.firstPos, g.endPos(), &boxes);
    // A short item still gets room for its caption.
    const double minimal = (kCaptionHeight + 2) / g.dayHeight();
    const std::vector<SpanPlace> places = layoutSpans(spans, minimal);
    for (size_t i = 0; i < spans.size(); ++i) {
        const DaySpan& s = spans[i];
        const double width = (g.columnWidth - kItemGap) / places[i].subColumns;
        const double x = g.columnX(s.pos) + places[i].subColumn * width;
        const double top = g.todToY(s.from);
        const double bottom = std::max(g.todToY(s.to), top + kCaptionHeight + 2);
        boxes[i].rect = QRectF(x, top, std::max(4.0, width - 1), bottom - top);
    }
    return boxes;
}

QRectF deleteButtonRect(const QRectF& box) {
    return QRectF(box.right() - 15, box.top() + 2, 12, 12);
}

Hit hitTest(const std::vector<ItemBox>& boxes, const BoardGeometry& g, QPointF p, int selectedId,
            double gridTop, double gridBottom) {
    Hit hit;
    if (p.y() < gridTop || p.y() >= gridBottom)
        return hit;
    const int pos = g.xToPos(p.x());
    if (pos < g.firstPos || pos >= g.endPos())
        return hit;
    hit.pos = pos;
    hit.cell = g.yToCell(p.y());
    // Later boxes are drawn on top, so they are hit first.
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
        if (!covers(it->rect, p))
            continue;
        hit.itemId = it->itemId;
        // The delete button is hit only where the painter draws it.
        const bool button =
            it->itemId == selectedId && it->first && it->item && it->item->showDeleteButton;
        if (button && deleteButtonRect(it->rect).contains(p))
            hit.kind = HitKind::DeleteButton;
        else if (it->first && p.y() < it->rect.top() + kEdgeGrip)
            hit.kind = HitKind::ResizeTop;
        else if (it->last && p.y() >= it->rect.bottom() - kEdgeGrip)
            hit.kind = HitKind::ResizeBottom;
        else
            hit.kind = HitKind::Move;
        return hit;
    }
    hit.kind = HitKind::Cell;
    return hit;
}

} // namespace rtb
