/*
 * Draws the board a BoardController describes. setFrame() must run before paint() so that size,
 * geometry and fonts are set. paint() works out which bands the exposed rectangle touches (the
 * grid area, the time axis, the title and header, the footer) and paints only those. The grid area
 * (cells, items, the drag ghost) is drawn one of two ways. It is drawn directly under a clip, or,
 * when keepFrame is on and the painter puts pixels the way a fresh raster painter does, through
 * BoardFrameCache. There every box becomes a DrawnItem, only the region the cache returns is
 * redrawn into its kept image, and the shown part is then copied out. Laid-out texts, picture
 * pixmaps and warning lookups are cached per item between paints.
 */
#include "BoardPainter.h"

#include "BoardStyle.h"
#include "PlannerModel.h"
#include "data/DateTimeUtil.h"
#include "staff/BgrColor.h"
#include "staff/ShiftWarnings.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace rtb {

namespace {

// Width of the coloured bar at an item's left edge; a plain box no wider than this shows only the
// bar.
constexpr double kTrackWidth = 5;
// Side in pixels of the square warning-sign image, which also sets the size of the sign's
// rectangle.
constexpr int kSignSize = 12;
// A box narrower than this shows no warning sign: the caption's times come first.
constexpr double kSignMinWidth = 40;

} // namespace

BoardPainter::BoardPainter(const BoardController& board) : m_board(board) {}

void BoardPainter::setFrame(QSize size, const BoardGeometry& geometry, const QFont& font) {
    m_size = size;
    m_geometry = geometry;
    // A new font changes the badges makeImage() draws and possibly every pixel of the kept frame,
    // so both caches are emptied before the font is stored.
    if (font != m_font) {
        m_imageCache.clear();
        m_frame.clear();
    }
    m_font = font;
    m_boldFont = font;
    m_boldFont.setBold(true);
    m_texts.setFonts(m_font, m_boldFont);
}

void BoardPainter::paint(QPainter& p, const QRect& exposed,
                         const std::vector<ItemBox>& boxes) const {
    p.setFont(m_font);
    // Full width, including the axis column, from the header's bottom to the footer's top: for a
    // size of 800x600 it is (0, 48, 800, 530).
    const QRect grid(0, gridTop(), m_size.width(), gridBottom() - gridTop());
    if (exposed.intersects(grid)) {
        const QRect shown = grid.intersected(exposed);
        // The kept frame is tried first; when it is switched off or declines this painter, the
        // grid area is drawn directly, clipped to its shown part.
        if (!keepFrame || !paintFromFrame(p, shown, boxes)) {
            p.save();
            p.setClipRect(shown);
            // Items off the grid are left out rather than clipped: a PDF keeps clipped text.
            paintGridArea(p, exposed, boxes, [&](size_t i) {
                return boxes[i].rect.toAlignedRect().intersects(shown);
            });
            p.restore();
        }
        // The text cache decides from the box count when a sweep is due; it then keeps only the
        // texts of items that are in this layout.
        if (m_texts.needsSweep(qsizetype(boxes.size()))) {
            QSet<int> shownIds;
            for (const ItemBox& box : boxes)
                shownIds.insert(box.itemId);
            m_texts.keepOnly(shownIds);
        }
        // The axis is painted after the grid area, over it, because both cover x below kAxisWidth;
        // this holds for the copied kept frame too.
        if (exposed.left() < kAxisWidth) {
            p.save();
            p.setClipRect(QRect(0, gridTop(), kAxisWidth, grid.height()));
            paintAxis(p);
            p.restore();
        }
    }
    // QRect::bottom() is top + height - 1, so a rectangle that reaches the footer's first row has
    // a bottom at or past gridBottom().
    if (exposed.top() < gridTop()) {
        paintTitle(p);
        paintHeader(p);
    }
    if (exposed.bottom() >= gridBottom())
        paintFooter(p);
}

void BoardPainter::paintGridArea(QPainter& p, const QRect& exposed,
                                 const std::vector<ItemBox>& boxes,
                                 const std::function<bool(size_t)>& drawn) const {
    paintGrid(p, exposed);
    // Items are matched to the selection by address, so an item counts as selected only while the
    // box points at the model's current object.
    const PlannerItem* selected = showSelection ? m_board.planner().selectedItem() : nullptr;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const ItemBox& box = boxes[i];
        if (box.item && drawn(i))
            paintItem(p, *box.item, box, box.item == selected);
    }
    // The ghost comes last so that it lies over the items it is dragged across.
    paintGhost(p);
}

namespace {

// Whether the painter puts pixels where the kept image holds them: an unscaled raster painter
// at a whole-pixel offset, on a device of the resolution texts are laid out for, blending as a
// fresh painter does. Its offset on the device comes back in `offset`.
bool paintsLikeKeptFrame(const QPainter& p, QPoint& offset) {
    // The resolution a QImage reports, which is what the kept image is drawn at; it is measured
    // once for the process.
    static const int imageDpi = QImage(1, 1, QImage::Format_ARGB32_Premultiplied).logicalDpiY();
    if (!p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster || !p.device())
        return false;
    const QTransform t = p.deviceTransform();
    // Only a pure translation by whole, non-negative pixels is accepted: a scale, or an offset of
    // 10.5, would put pixels somewhere other than the kept image holds them, and the offset is
    // later used to index into that image.
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) ||
        t.dy() != std::floor(t.dy()) || t.dx() < 0 || t.dy() < 0)
        return false;
    if (p.device()->logicalDpiX() != imageDpi || p.device()->logicalDpiY() != imageDpi ||
        p.device()->devicePixelRatio() != 1)
        return false;
    // Any blending state other than a fresh painter's would mix the copied image differently from
    // direct drawing.
    if (p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1 ||
        p.brushOrigin() != QPointF() || p.backgroundMode() != Qt::TransparentMode)
        return false;
    offset = QPoint(int(t.dx()), int(t.dy()));
    return true;
}

} // namespace

// Gathers everything paintItem() reads for one box into a record the frame cache can hold;
// `bounds` is the pixel area its drawing may touch.
DrawnItem BoardPainter::drawnItem(const ItemBox& box, bool selected) const {
    const PlannerItem& item = *box.item;
    DrawnItem d;
    d.id = box.itemId;
    d.rect = box.rect;
    d.first = box.first;
    d.selected = selected;
    d.deleteButton = selected && item.showDeleteButton;
    // Only an item's first part shows a sign, matching paintItem().
    d.warned = box.first && isWarned(item);
    d.shape = item.shape;
    d.color = item.color;
    d.trackColor = item.trackColor;
    d.captionBkg = item.captionBkg;
    d.captionBkgTo = item.captionBkgTo;
    d.start = item.startTime();
    d.end = item.endTime();
    d.imageId = item.imageId;
    d.images = item.imageIndexList;
    d.notes = item.notes;
    // What reaches past the box: the delete button and the pictures of a narrow box, and the
    // outline's pen.
    QRectF reach = box.rect;
    if (box.first && d.deleteButton)
        reach |= deleteButtonRect(box.rect);
    if (box.first && (item.imageId >= 0 || !item.imageIndexList.isEmpty())) {
        // Mirrors paintItem()'s placement: the inset of 0.5, plus 8 to the left, plus the caption
        // and 2 below it. A box at (100, 200) puts its first picture at (108.5, 218.5) and each
        // further one 16 px to the right.
        const QPointF at(box.rect.left() + 0.5 + 8, box.rect.top() + 0.5 + kCaptionHeight + 2);
        double x = at.x();
        const auto addImage = [&](int index) {
            reach |= QRectF(QPointF(x, at.y()), imagePixmap(index).deviceIndependentSize());
            x += 16;
        };
        if (item.imageId >= 0)
            addImage(item.imageId);
        for (int index : item.imageIndexList)
            addImage(index);
    }
    // A margin of 2 px takes in the selected outline's 2-px pen and the antialiased edges of
    // shaped items.
    d.bounds = reach.toAlignedRect().adjusted(-2, -2, 2, 2);
    return d;
}

bool BoardPainter::isWarned(const PlannerItem& item) const {
    // Template items belong to no one and never warn.
    if (!warnings || warnings->isEmpty() || item.employeeId < 0 || item.key.isEmpty())
        return false;
    // The memo starts over when another warnings object is set, when it reports a new generation,
    // or when it grows past 100 000 entries, which keeps its size bounded.
    if (warnings != m_warnedFrom || warnings->generation() != m_warnedGeneration ||
        m_warned.size() > 100'000) {
        m_warned.clear();
        m_warnedFrom = warnings;
        m_warnedGeneration = warnings->generation();
    }
    WarnedMemo& memo = m_warned[item.id];
    // An entry is reused only for the same item object with the same key buffer; a replaced item
    // or a reassigned key asks the warnings again.
    if (memo.item != &item || memo.key != item.key.constData())
        memo = {&item, item.key.constData(), warnings->find(item.key) != nullptr};
    return memo.warned;
}

QRectF BoardPainter::warningSignRect(const QRectF& box, bool deleteButton) {
    // With a delete button the sign moves 15 px left, clear of it.
    const double clear = deleteButton ? 15 : 0; // left of a selected item's delete button
    // For example, a box 50 px wide shows a sign without a delete button (50 >= 40) but none with
    // one (50 < 55).
    if (box.width() < kSignMinWidth + clear)
        return {};
    return QRectF(box.right() - 15 - clear, box.top() + 2, kSignSize, kSignSize);
}

void BoardPainter::paintWarningSign(QPainter& p, const QRectF& r) {
    // Drawn once and copied: a busy week may show a sign on most of its items.
    static const QImage sign = [] {
        QImage image(kSignSize, kSignSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter ip(&image);
        ip.setRenderHint(QPainter::Antialiasing);
        const QRectF b(0.5, 0.5, kSignSize - 1, kSignSize - 1);
        const QPointF tri[] = {QPointF(b.center().x(), b.top()), b.bottomRight(), b.bottomLeft()};
        ip.setPen(QPen(QColor(150, 90, 0), 1));
        ip.setBrush(QColor(255, 200, 40));
        ip.drawPolygon(tri, 3);
        ip.setPen(QPen(QColor(60, 30, 0), 1.5));
        const double x = b.center().x();
        ip.drawLine(QPointF(x, b.top() + 4), QPointF(x, b.bottom() - 4));
        ip.drawPoint(QPointF(x, b.bottom() - 2));
        return image;
    }();
    p.drawImage(r.topLeft(), sign);
}

bool BoardPainter::paintFromFrame(QPainter& p, const QRect& shown,
                                  const std::vector<ItemBox>& boxes) const {
    QPoint offset;
    if (!paintsLikeKeptFrame(p, offset))
        return false;
    const PlannerModel& model = m_board.planner();
    const PlannerItem* selected = showSelection ? model.selectedItem() : nullptr;
    const BoardGeometry& g = m_geometry;
    // Collects the state that the grid area's drawing depends on, besides the items and the ghost,
    // for the cache to take along with them.
    DrawnFrame frame;
    frame.size = m_size;
    frame.geometry = g;
    frame.font = m_font;
    frame.style = m_board.style();
    frame.activeStart = m_board.activeStart();
    frame.activeEnd = m_board.activeEnd();
    frame.showSelection = showSelection;
    // The same test paintGrid() uses, so the selection fields are filled only when a cell
    // selection is actually drawn.
    if (showSelection && !selected && model.selPos() >= g.firstPos && model.selPos() < g.endPos()) {
        frame.selPos = model.selPos();
        frame.selBegin = model.selBegin();
        frame.selEnd = model.selEnd();
    }
    frame.hints = p.renderHints();
    frame.direction = p.layoutDirection();
    frame.deviceOffset = offset;
    frame.area = QRect(0, gridTop(), m_size.width(), gridBottom() - gridTop());

    std::vector<DrawnItem> items;
    items.reserve(boxes.size());
    // Indexed like `boxes`, because the `drawn` predicate below receives box indices; a box
    // without an item keeps an empty rectangle and is skipped in any case.
    std::vector<QRect> bounds(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!boxes[i].item)
            continue;
        items.push_back(drawnItem(boxes[i], boxes[i].item == selected));
        bounds[i] = items.back().bounds;
    }
    const DrawnGhost drawnGhost{ghost.active && !ghost.rect.isNull(), ghost.rect, ghost.start,
                                ghost.end};
    // The region that has to be redrawn into the kept image; when it is empty the image already
    // matches and is only copied.
    const QRegion dirty = m_frame.update(frame, std::move(items), drawnGhost);
    if (!dirty.isEmpty()) {
        QPainter fp(&m_frame.image());
        // The image painter's hints are cleared and then set to the target's, so kept pixels come
        // out as direct painting would draw them.
        fp.setRenderHints(fp.renderHints(), false);
        fp.setRenderHints(frame.hints, true);
        fp.setLayoutDirection(frame.direction);
        // The kept image is laid out in device coordinates; translating by the device offset puts
        // board coordinates where the device has them, matching the source rectangle read in the
        // copy below.
        fp.setTransform(QTransform::fromTranslate(offset.x(), offset.y()));
        fp.setFont(m_font);
        fp.setClipRegion(dirty);
        // Pixels the board leaves alone must keep showing what lies beneath on the device; the
        // whole area drawn with the days from its top leaves none.
        if (dirty != QRegion(frame.area) || !coversGrid()) {
            fp.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect& r : dirty)
                fp.fillRect(r, Qt::transparent);
            fp.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        // Passing the whole size lets paintGrid() cover every row and column, while the clip
        // limits the work to the dirty region. Items are redrawn only where their bounds meet that
        // region.
        paintGridArea(fp, QRect(QPoint(0, 0), m_size), boxes,
                      [&](size_t i) { return dirty.intersects(bounds[i]); });
    }
    p.save();
    p.setClipRect(shown);
    p.drawImage(QRectF(shown), m_frame.image(), QRectF(shown.translated(offset)));
    p.restore();
    return true;
}

bool BoardPainter::coversGrid() const {
    // The background beside and below the days and the cells fill every pixel of the grid
    // area below the days' top.
    const BoardStyle& s = boardStyle(m_board.style());
    // The days must start at or above the grid's top, and the background and both cell colours
    // must be opaque, for paintGrid() to leave no pixel unpainted.
    return m_geometry.cellY(0) <= gridTop() && s.background.alpha() == 255 &&
           s.nonWorkingCell.alpha() == 255 && s.workingCell.alpha() == 255;
}

void BoardPainter::paintGrid(QPainter& p, const QRect& exposed) const {
    const BoardStyle& s = boardStyle(m_board.style());
    const BoardGeometry g = m_geometry;
    const int cells = cellsPerDay(g.unit);
    const int rph = rowsPerHour(g.unit);
    const int bandFrom = m_board.activeStart();
    const int bandTo = m_board.activeEnd(); // an end before the start shades nothing
    const double right = g.columnX(g.endPos());
    // The rows that meet the exposed rectangle, clamped to the day's cells; they bound the
    // horizontal lines drawn below.
    const int firstRow = std::max(0, g.yToCell(exposed.top()));
    const int lastRow = std::min(cells - 1, g.yToCell(exposed.bottom()));
    // Each pixel is filled once: the day as non-working cells around the working band, and
    // the background only beside the columns and below the day.
    const QRectF area(exposed);
    const QRectF days(g.columnX(g.firstPos), g.cellY(0), right - g.columnX(g.firstPos),
                      g.dayHeight());
    if (days.left() > area.left())
        p.fillRect(QRectF(area.left(), area.top(), days.left() - area.left(), area.height()),
                   s.background);
    if (right < area.right())
        p.fillRect(QRectF(right, area.top(), area.right() - right + 1, area.height()),
                   s.background);
    if (days.bottom() < area.bottom())
        p.fillRect(
            QRectF(area.left(), days.bottom(), area.width(), area.bottom() - days.bottom() + 1),
            s.background);
    // With an end at or before the start, both band edges sit at the day's bottom, so the first
    // fill paints the whole day as non-working and the other two fills are empty.
    const double bandTop = bandTo > bandFrom ? g.cellY(bandFrom) : days.bottom();
    const double bandBottom = bandTo > bandFrom ? g.cellY(bandTo) : days.bottom();
    p.fillRect(
        QRectF(days.left(), days.top(), days.width(), bandTop - days.top()).intersected(area),
        s.nonWorkingCell);
    p.fillRect(QRectF(days.left(), bandTop, days.width(), bandBottom - bandTop).intersected(area),
               s.workingCell);
    p.fillRect(
        QRectF(days.left(), bandBottom, days.width(), days.bottom() - bandBottom).intersected(area),
        s.nonWorkingCell);
    // The cell selection.
    const PlannerModel& model = m_board.planner();
    // A cell selection is shown only when no item is selected and the selected column is visible.
    if (showSelection && !model.selectedItem() && model.selPos() >= g.firstPos &&
        model.selPos() < g.endPos())
        p.fillRect(QRectF(g.columnX(model.selPos()), g.cellY(model.selBegin()), g.columnWidth,
                          g.cellY(model.selEnd()) - g.cellY(model.selBegin())),
                   s.cellSelection);
    // The loop goes to lastRow + 1 so that the bottom edge of the last row also gets a line. Rows
    // on a whole hour use the grid pen, the others the half-hour pen; floor + 0.5 keeps each 1-px
    // line on a pixel centre.
    for (int row = firstRow; row <= lastRow + 1; ++row) {
        p.setPen(row % rph == 0 ? s.gridLine : s.halfHourLine);
        const double y = std::floor(g.cellY(row)) + 0.5;
        p.drawLine(QPointF(kAxisWidth, y), QPointF(right, y));
    }
    p.setPen(s.gridLine);
    // The loop runs to endPos() inclusive, which draws the right edge of the last column.
    for (int pos = g.firstPos; pos <= g.endPos(); ++pos) {
        const double x = std::floor(g.columnX(pos)) + 0.5;
        p.drawLine(QPointF(x, gridTop()), QPointF(x, gridBottom()));
    }
}

// Pixmaps are kept by index until the font changes or clearTextCache() runs, because drawnItem()
// and paintItem() both ask for them on every paint.
QPixmap BoardPainter::imagePixmap(int index) const {
    const auto cached = m_imageCache.constFind(index);
    if (cached != m_imageCache.constEnd())
        return cached.value();
    const QPixmap pm = makeImage(index);
    m_imageCache.insert(index, pm);
    return pm;
}

QPixmap BoardPainter::makeImage(int index) const {
    // The imageFor callback wins when it is set and returns a picture; a null pixmap falls through
    // to the badge.
    if (imageFor) {
        const QPixmap pm = imageFor(index);
        if (!pm.isNull())
            return pm;
    }
    // No picture for the index: a small numbered badge shows that the item carries one.
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The hue steps 47 degrees per index: index 3 gives 141.
    p.setBrush(QColor::fromHsv((index * 47) % 360, 150, 210));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    QFont f = m_font;
    f.setPixelSize(9);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 14, 14), Qt::AlignCenter, QString::number(index));
    return pm;
}

// Builds the outline a non-rectangular item is filled, clipped and stroked with.
QPainterPath BoardPainter::shapePath(const QRectF& r, ItemShape shape) {
    QPainterPath path;
    switch (shape) {
    case ItemShape::Rounded:
        path.addRoundedRect(r, 5, 5);
        break;
    case ItemShape::Hexagon: {
        // The hexagon's corner cut is at most 6 px and at most a third of the height: a box 12 px
        // high gets cuts of 4.
        const double c = std::min(6.0, r.height() / 3);
        path.addPolygon(
            QPolygonF({QPointF(r.left() + c, r.top()), QPointF(r.right() - c, r.top()),
                       QPointF(r.right(), r.top() + c), QPointF(r.right(), r.bottom() - c),
                       QPointF(r.right() - c, r.bottom()), QPointF(r.left() + c, r.bottom()),
                       QPointF(r.left(), r.bottom() - c), QPointF(r.left(), r.top() + c),
                       QPointF(r.left() + c, r.top())}));
        break;
    }
    default:
        path.addRect(r);
    }
    return path;
}

void BoardPainter::paintItem(QPainter& p, const PlannerItem& item, const ItemBox& box,
                             bool selected) const {
    const BoardStyle& s = boardStyle(m_board.style());
    // The half-pixel inset puts the 1-px border on pixel centres inside the box.
    const QRectF r = box.rect.adjusted(0.5, 0.5, -0.5, -0.5);
    // A negative colour means the style's default body colour; any other value is read as BGR.
    const QColor body = item.color >= 0 ? fromBgr(item.color) : s.itemBody;
    // Plain rectangles, the usual case, are filled directly; other shapes go through a path.
    const bool plain = item.shape == ItemShape::Rectangular;
    // Below 24 px the box gets no caption text, no notes and no clip.
    const bool roomForText = r.width() >= 24;
    // A narrow plain box sets no clip and no hint, and its outline below sets the pen and brush
    // it changes: the painter's state is kept only for the others.
    const bool keepsState = !plain || roomForText;
    if (keepsState)
        p.save();
    QPainterPath path;
    if (plain) {
        // A box no wider than the track bar shows only the bar: its body is not filled first.
        if (r.width() > kTrackWidth)
            p.fillRect(r, body);
        if (roomForText)
            p.setClipRect(r, Qt::IntersectClip);
    } else {
        p.setRenderHint(QPainter::Antialiasing);
        path = shapePath(r, item.shape);
        p.fillPath(path, body);
        p.setClipPath(path, Qt::IntersectClip);
    }
    // Text wholly under the clip is left out: a PDF would keep it, on a page that hides it.
    const QRectF clip = roomForText && p.hasClipping() ? p.clipBoundingRect() : QRectF();
    auto seen = [&clip](const QRectF& area) { return clip.isNull() || clip.intersects(area); };
    // The track bar in the employee's colour.
    p.fillRect(QRectF(r.left(), r.top(), kTrackWidth, r.height()), fromBgr(item.trackColor));
    // A continuation part has no caption, so its text starts 2 px below its top; the first part's
    // text starts below the caption.
    double textTop = r.top() + 2;
    if (box.first) {
        // The caption starts 5 px in, so the track bar stays visible beside it.
        const QRectF cap(r.left() + 5, r.top(), r.width() - 5, kCaptionHeight);
        if (item.captionBkg == item.captionBkgTo) {
            p.fillRect(cap, fromBgr(item.captionBkg));
        } else {
            QLinearGradient grad(cap.topLeft(), cap.topRight());
            grad.setColorAt(0, fromBgr(item.captionBkg));
            grad.setColorAt(1, fromBgr(item.captionBkgTo));
            p.fillRect(cap, grad);
        }
        if (roomForText && seen(cap)) {
            p.setPen(s.captionText);
            // The caption's laid-out text is cached by item id and rebuilt from the times it is
            // given.
            m_texts.caption(item.id, item.startTime(), item.endTime())
                .draw(p, QPointF(cap.left() + 3, cap.top() + 1), clip);
        }
        textTop = cap.bottom() + 2;
        if (selected && item.showDeleteButton) {
            const QRectF del = deleteButtonRect(box.rect);
            p.setPen(QColor(140, 40, 40));
            p.setBrush(QColor(250, 235, 235));
            p.drawRect(del);
            p.drawLine(del.topLeft() + QPointF(3, 3), del.bottomRight() - QPointF(3, 3));
            p.drawLine(del.topRight() + QPointF(-3, 3), del.bottomLeft() + QPointF(3, -3));
        }
        if (isWarned(item)) {
            const QRectF sign = warningSignRect(box.rect, selected && item.showDeleteButton);
            if (!sign.isNull())
                paintWarningSign(p, sign);
        }
    }
    const double textLeft = r.left() + 8;
    // Pictures appear only on the first part, 16 px apart; they push the notes down by one 16-px
    // row.
    if (box.first && (item.imageId >= 0 || !item.imageIndexList.isEmpty())) {
        double x = textLeft;
        if (item.imageId >= 0) {
            p.drawPixmap(QPointF(x, textTop), imagePixmap(item.imageId));
            x += 16;
        }
        for (int index : item.imageIndexList) {
            p.drawPixmap(QPointF(x, textTop), imagePixmap(index));
            x += 16;
        }
        textTop += 16;
    }
    // Notes are drawn only when their top lies inside the box; the wrap width is at least 10 px.
    if (roomForText && !item.notes.isEmpty() && textTop < r.bottom()) {
        const GlyphText& text =
            m_texts.body(item.id, item.notes, std::max(10.0, r.right() - textLeft - 2));
        if (seen(QRectF(QPointF(textLeft, textTop), text.size()))) {
            p.setPen(s.itemText);
            text.draw(p, QPointF(textLeft, textTop), clip);
        }
    }
    // Restoring here drops the body clip, so the outline drawn below is not cut by it.
    if (keepsState)
        p.restore();
    // A selected item's outline is 2 px wide in the selection colour.
    const QPen border(selected ? s.selection : s.itemBorder, selected ? 2 : 1);
    if (plain) {
        p.setPen(border);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    } else {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(border);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.restore();
    }
}

void BoardPainter::paintGhost(QPainter& p) const {
    if (!ghost.active || ghost.rect.isNull())
        return;
    const BoardStyle& s = boardStyle(m_board.style());
    QColor fill = s.selection;
    // An alpha of 50 keeps the cells and items under the ghost visible.
    fill.setAlpha(50);
    p.fillRect(ghost.rect, fill);
    p.setPen(QPen(s.selection, 1.5, Qt::DashLine));
    p.drawRect(ghost.rect.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(s.captionText);
    p.drawText(ghost.rect.adjusted(8, 1, -2, 0), Qt::AlignTop | Qt::AlignLeft,
               timesCaption(ghost.start, ghost.end));
}

void BoardPainter::paintAxis(QPainter& p) const {
    const BoardStyle& s = boardStyle(m_board.style());
    const BoardGeometry g = m_geometry;
    p.fillRect(QRect(0, gridTop(), kAxisWidth, gridBottom() - gridTop()), s.axisBackground);
    QFont big = m_font;
    big.setPointSizeF(m_font.pointSizeF() * 1.35);
    QFont small = m_font;
    small.setPointSizeF(m_font.pointSizeF() * 0.8);
    // The height of one hour in pixels, used both to skip hours outside the grid and to cap the
    // label's height.
    const double hour = g.rowHeight * rowsPerHour(g.unit);
    for (int h = 0; h < 24; ++h) {
        const double y = g.todToY(h / 24.0);
        // Hours whose band lies wholly above or below the grid area are skipped.
        if (y + hour < gridTop() || y > gridBottom())
            continue;
        p.setPen(s.gridLine);
        p.drawLine(QPointF(6, std::floor(y) + 0.5), QPointF(kAxisWidth - 2, std::floor(y) + 0.5));
        // Maps 0..23 to a 12-hour label: 0 gives 12, 13 gives 1.
        const int twelve = h % 12 == 0 ? 12 : h % 12;
        // 12-hour labels; AM and PM written once, at midnight and at noon.
        const QString suffix = h == 0    ? QStringLiteral("am")
                               : h == 12 ? QStringLiteral("pm")
                                         : QStringLiteral("00");
        p.setPen(s.axisText);
        p.setFont(big);
        const QRectF label(0, y + 1, kAxisWidth - 20, std::min(hour, 22.0));
        p.drawText(label, Qt::AlignRight | Qt::AlignTop, QString::number(twelve));
        p.setFont(small);
        p.drawText(QRectF(kAxisWidth - 19, y + 2, 18, 12), Qt::AlignLeft | Qt::AlignTop, suffix);
    }
    p.setFont(m_font);
    p.setPen(s.headerLine);
    p.drawLine(QPointF(kAxisWidth - 0.5, gridTop()), QPointF(kAxisWidth - 0.5, gridBottom()));
}

void BoardPainter::paintTitle(QPainter& p) const {
    const BoardStyle& s = boardStyle(m_board.style());
    const QRect r(0, 0, m_size.width(), kTitleHeight);
    QLinearGradient grad(r.topLeft(), r.bottomLeft());
    grad.setColorAt(0, s.titleTop);
    grad.setColorAt(1, s.titleBottom);
    p.fillRect(r, grad);
    // The title's part between <b> and </b> is bold; the title is centred.
    const QString title = m_board.headers().title;
    // For "Week <b>12</b>", `plain` is "Week " and `bold` is "12"; without a valid pair of tags
    // the whole title is plain.
    const int open = title.indexOf(QLatin1String("<b>"));
    const int close = title.indexOf(QLatin1String("</b>"));
    QString plain = title, bold;
    if (open >= 0 && close > open) {
        plain = title.left(open);
        bold = title.mid(open + 3, close - open - 3);
    }
    QFont boldFont = m_font;
    boldFont.setBold(true);
    const int w1 = QFontMetrics(m_font).horizontalAdvance(plain);
    const int w2 = QFontMetrics(boldFont).horizontalAdvance(bold);
    // The centring uses the widths of both parts together, so the combined line is centred.
    int x = (m_size.width() - w1 - w2) / 2;
    p.setPen(s.titleText);
    p.setFont(m_font);
    p.drawText(QRect(x, 0, w1, kTitleHeight), Qt::AlignVCenter | Qt::AlignLeft, plain);
    x += w1;
    p.setFont(boldFont);
    p.drawText(QRect(x, 0, w2 + 2, kTitleHeight), Qt::AlignVCenter | Qt::AlignLeft, bold);
    p.setFont(m_font);
}

void BoardPainter::paintHeader(QPainter& p) const {
    const BoardStyle& s = boardStyle(m_board.style());
    const BoardGeometry g = m_geometry;
    const QRect r(0, kTitleHeight, m_size.width(), kHeaderHeight);
    QLinearGradient grad(r.topLeft(), r.bottomLeft());
    grad.setColorAt(0, s.headerTop);
    grad.setColorAt(1, s.headerBottom);
    p.fillRect(r, grad);
    const QStringList& captions = m_board.headers().captions;
    QFont boldFont = m_font;
    boldFont.setBold(true);
    p.setFont(boldFont);
    for (int pos = g.firstPos; pos < g.endPos(); ++pos) {
        const QRectF cell(g.columnX(pos), r.top(), g.columnWidth, r.height());
        p.setPen(s.headerLine);
        p.drawLine(QPointF(std::floor(cell.left()) + 0.5, r.top() + 3),
                   QPointF(std::floor(cell.left()) + 0.5, r.bottom()));
        p.setPen(s.headerText);
        // Column pos takes caption pos + 1; a column with no caption gets an empty one.
        const QString caption = pos + 1 < captions.size() ? captions.at(pos + 1) : QString();
        p.drawText(
            cell.adjusted(2, 0, -2, 0), Qt::AlignCenter,
            QFontMetrics(boldFont).elidedText(caption, Qt::ElideRight, int(cell.width()) - 4));
    }
    p.setFont(m_font);
    p.setPen(s.headerLine);
    p.drawLine(QPointF(0, r.bottom() + 0.5), QPointF(m_size.width(), r.bottom() + 0.5));
}

void BoardPainter::paintFooter(QPainter& p) const {
    const BoardStyle& s = boardStyle(m_board.style());
    const BoardGeometry g = m_geometry;
    const QRect r(0, gridBottom(), m_size.width(), kFooterHeight);
    p.fillRect(r, s.footerBackground);
    const auto& values = m_board.footer();
    // At most seven columns get a bar, and each value is a percentage of the bar's width: 40 fills
    // 40 %.
    for (int pos = g.firstPos; pos < g.endPos() && pos < 7; ++pos) {
        const QRectF bar =
            QRectF(g.columnX(pos), r.top(), g.columnWidth, r.height()).adjusted(4, 4, -4, -4);
        p.fillRect(bar, Qt::white);
        p.fillRect(QRectF(bar.left(), bar.top(), bar.width() * values[pos] / 100.0, bar.height()),
                   s.footerCompletion);
        p.setPen(s.headerLine);
        p.drawRect(bar);
        p.setPen(Qt::black);
        p.drawText(bar, Qt::AlignCenter, QString::asprintf("%d%%", values[pos]));
    }
}

} // namespace rtb
