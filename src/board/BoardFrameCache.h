#pragma once

#include "BoardGeometry.h"
#include "PlannerItem.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QStringList>
#include <vector>

namespace rtb {

// Everything of the board's grid area that is not an item: a change of any of it draws the
// whole area again, but for the shaded cells, which draw again only where they were and are.
struct DrawnFrame {
    QSize size;
    BoardGeometry geometry;
    QFont font;
    int style = 0;
    int activeStart = 0, activeEnd = 0;
    int selPos = -1, selBegin = 0, selEnd = 0; // the shaded cells; -1: none
    bool showSelection = true;
    QPainter::RenderHints hints;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QPoint deviceOffset; // where the board's origin lies on the painted device
    QRect area;          // the grid area, in board coordinates

    bool operator==(const DrawnFrame&) const = default;
    // Every pixel the shaded cells cover; empty when there are none.
    QRect selectionBounds() const;
};

// What one item looked like when drawn.
struct DrawnItem {
    int id = 0;
    int part = 0; // an item over midnight has a box on each day
    QRectF rect;
    QRect bounds; // every pixel its drawing may touch
    bool first = true;
    bool selected = false;
    bool deleteButton = false;
    bool warned = false; // shows the warning sign
    ItemShape shape = ItemShape::Rectangular;
    int color = -1, trackColor = 0, captionBkg = 0, captionBkgTo = 0;
    double start = 0, end = 0;
    int imageId = -1;
    QList<int> images;
    QStringList notes;

    bool operator==(const DrawnItem&) const = default;
};

// A drag's ghost as drawn.
struct DrawnGhost {
    bool active = false;
    QRectF rect;
    double start = 0, end = 0;

    QRect bounds() const { return active ? rect.toAlignedRect().adjusted(-2, -2, 2, 2) : QRect(); }
    bool operator==(const DrawnGhost&) const = default;
};

// The board's grid area as last drawn, kept in an image with what was drawn into it, so that a
// repaint draws again only where something changed and copies the rest: a board of thousands of
// items costs more to draw than to copy.
class BoardFrameCache {
public:
    // Remembers `frame`, `items` (in drawing order) and `ghost` as the image's content and
    // returns the area, in board coordinates, to draw again (cleared to transparent) so that the
    // image shows them: nothing when all is as drawn before, the whole grid area when the frame
    // changed or unchanged items changed their order.
    QRegion update(const DrawnFrame& frame, std::vector<DrawnItem> items, const DrawnGhost& ghost);

    // Device pixels: the board's point (x, y) lies at (x, y) + frame.deviceOffset.
    QImage& image() { return m_image; }
    void clear();
    qsizetype bytes() const { return m_image.sizeInBytes(); }

private:
    QImage m_image;
    bool m_valid = false;
    DrawnFrame m_frame;
    std::vector<DrawnItem> m_items;
    DrawnGhost m_ghost;
};

} // namespace rtb
