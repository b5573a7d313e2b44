/*
 * Decides which parts of the cached board image a repaint must draw again. update() compares the
 * new frame, items and ghost with those kept from its last call: a first call, a new image size or
 * a frame change beyond the shaded cells dirties the whole grid area; otherwise the bounds of
 * added, changed or removed items, shaded cells and ghost are gathered. clear() makes the next
 * update redraw everything.
 */
#include "BoardFrameCache.h"

#include <QHash>

namespace rtb {

namespace {

// Beyond this many separate rectangles one bounding rectangle is drawn: each costs a pass over
// every item.
constexpr int kMostDirtyRects = 48;

// Whether two frames differ in more than their shaded cells.
bool sameBesidesSelection(DrawnFrame a, DrawnFrame b) {
    // The parameters are copies, so overwriting the shaded cells here leaves the callers' frames
    // as they were.
    a.selPos = b.selPos;
    a.selBegin = b.selBegin;
    a.selEnd = b.selEnd;
    return a == b;
}

} // namespace

QRect DrawnFrame::selectionBounds() const {
    // No shaded cells give an empty rectangle, which adds nothing to a dirty region.
    if (selPos < 0)
        return {};
    const BoardGeometry& g = geometry;
    return QRectF(g.columnX(selPos), g.cellY(selBegin), g.columnWidth,
                  g.cellY(selEnd) - g.cellY(selBegin))
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

void BoardFrameCache::clear() {
    m_image = QImage();
    m_valid = false;
    m_items.clear();
}

QRegion BoardFrameCache::update(const DrawnFrame& frame, std::vector<DrawnItem> items,
                                const DrawnGhost& ghost) {
    const QSize imageSize(frame.deviceOffset.x() + frame.area.right() + 1,
                          frame.deviceOffset.y() + frame.area.bottom() + 1);
    QHash<int, int> parts;
    // Parts are counted per id in drawing order, so an item with boxes on two days gets parts 0
    // and 1, each matched to its old counterpart.
    for (DrawnItem& item : items)
        item.part = parts[item.id]++;
    const auto keyOf = [](const DrawnItem& item) {
        // Id 5 with part 1 gives the key (5 << 32) | 1.
        return (quint64(quint32(item.id)) << 32) | quint32(item.part);
    };
    QRegion dirty;
    if (!m_valid || !sameBesidesSelection(frame, m_frame) || m_image.size() != imageSize) {
        if (m_image.size() != imageSize)
            m_image = QImage(imageSize, QImage::Format_ARGB32_Premultiplied);
        dirty = frame.area;
    } else {
        std::vector<QRect> changed;
        QHash<quint64, qsizetype> before;
        before.reserve(qsizetype(m_items.size()));
        for (size_t i = 0; i < m_items.size(); ++i)
            before.insert(keyOf(m_items[i]), qsizetype(i));
        std::vector<bool> kept(m_items.size(), false);
        // The old index of the last unchanged item met; unchanged items met at old indices 3 and
        // then 1 mean their drawing order changed.
        qsizetype lastKept = -1;
        bool reordered = false;
        for (const DrawnItem& item : items) {
            const auto old = before.constFind(keyOf(item));
            if (old == before.constEnd()) {
                changed.push_back(item.bounds);
                continue;
            }
            const DrawnItem& was = m_items[size_t(old.value())];
            if (was == item) {
                // Unchanged items drawn in another order may cover each other otherwise.
                if (old.value() < lastKept)
                    reordered = true;
                lastKept = old.value();
                kept[size_t(old.value())] = true;
            } else {
                changed.push_back(item.bounds);
            }
        }
        // Where the items changed, moved or left were.
        for (size_t i = 0; i < m_items.size(); ++i)
            if (!kept[i])
                changed.push_back(m_items[i].bounds);
        // Only the shaded cells can differ in the frame here, so only their old and new rectangles
        // are added.
        if (frame.selPos != m_frame.selPos || frame.selBegin != m_frame.selBegin ||
            frame.selEnd != m_frame.selEnd) {
            changed.push_back(m_frame.selectionBounds());
            changed.push_back(frame.selectionBounds());
        }
        if (!(ghost == m_ghost)) {
            changed.push_back(m_ghost.bounds());
            changed.push_back(ghost.bounds());
        }
        // Many rectangles are drawn as the one around them: a region grows slowly with each.
        if (reordered) {
            dirty = frame.area;
        } else if (changed.size() > kMostDirtyRects) {
            QRect around;
            for (const QRect& r : changed)
                around |= r;
            dirty = around & frame.area;
        } else {
            for (const QRect& r : changed)
                dirty += r & frame.area;
        }
    }
    // The new state is stored even when nothing changed, so the next call compares with this one.
    m_frame = frame;
    m_items = std::move(items);
    m_ghost = ghost;
    m_valid = true;
    return dirty;
}

} // namespace rtb
