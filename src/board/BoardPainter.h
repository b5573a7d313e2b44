#pragma once

#include "BoardController.h"
#include "BoardFrameCache.h"
#include "BoardLayout.h"
#include "ItemText.h"
#include "ItemTextCache.h"

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QSize>
#include <functional>

class QPainter;
class QPainterPath;

namespace rtb {

class ShiftWarnings;

// Draws the board: title, day headers, time axis, cells with the working-hours band, items,
// a drag's ghost and the footer's completion bars, limited to the exposed area. Apart from the
// widget so that the same drawing serves the screen, printing and benchmarks.
class BoardPainter {
public:
    static constexpr int kTitleHeight = 26;
    static constexpr int kHeaderHeight = 22;
    static constexpr int kFooterHeight = 22;
    static constexpr int kAxisWidth = 50;

    explicit BoardPainter(const BoardController& board);

    void setFrame(QSize size, const BoardGeometry& geometry, const QFont& font);
    void paint(QPainter& p, const QRect& exposed, const std::vector<ItemBox>& boxes) const;
    // Drops every laid-out text and image; items keep theirs on their own across changes of
    // the model, the view and the size while their text and box width stay.
    void clearTextCache() {
        m_texts.clear();
        m_imageCache.clear();
    }
    const ItemTextCache& textCache() const { return m_texts; }

    struct Ghost {
        bool active = false;
        QRectF rect;
        double start = 0, end = 0;
    } ghost;
    std::function<QPixmap(int index)> imageFor;
    // The shifts' warnings: a marked shift shows a warning sign. None: no signs.
    const ShiftWarnings* warnings = nullptr;
    // Where a box shows its warning sign; null when the box is too narrow for it.
    static QRectF warningSignRect(const QRectF& box, bool deleteButton);
    // Off for printing: no selected cell, no highlighted item, no delete button.
    bool showSelection = true;
    // Keeps the drawn grid area between paints on pixel devices, drawing again only what
    // changed; off, everything is drawn every time.
    bool keepFrame = true;
    // The memory the kept grid area takes.
    qsizetype keptFrameBytes() const { return m_frame.bytes(); }

private:
    int gridTop() const { return kTitleHeight + kHeaderHeight; }
    int gridBottom() const { return m_size.height() - kFooterHeight; }
    void paintGrid(QPainter& p, const QRect& exposed) const;
    // Whether paintGrid() leaves no pixel of the grid area as it was.
    bool coversGrid() const;
    // The grid, the items `drawn` picks by their index in `boxes`, and the ghost.
    void paintGridArea(QPainter& p, const QRect& exposed, const std::vector<ItemBox>& boxes,
                       const std::function<bool(size_t)>& drawn) const;
    // Brings the kept grid area up to date and copies its `shown` part; false, drawing nothing,
    // when the painter does not paint pixels as the kept image holds them.
    bool paintFromFrame(QPainter& p, const QRect& shown, const std::vector<ItemBox>& boxes) const;
    DrawnItem drawnItem(const ItemBox& box, bool selected) const;
    void paintItem(QPainter& p, const PlannerItem& item, const ItemBox& box, bool selected) const;
    bool isWarned(const PlannerItem& item) const;
    static void paintWarningSign(QPainter& p, const QRectF& sign);
    void paintGhost(QPainter& p) const;
    void paintAxis(QPainter& p) const;
    void paintHeader(QPainter& p) const;
    void paintTitle(QPainter& p) const;
    void paintFooter(QPainter& p) const;
    QPixmap imagePixmap(int index) const;
    QPixmap makeImage(int index) const;
    static QPainterPath shapePath(const QRectF& r, ItemShape shape);

    const BoardController& m_board;
    QSize m_size;
    BoardGeometry m_geometry;
    QFont m_font;
    QFont m_boldFont;
    mutable ItemTextCache m_texts;
    mutable QHash<int, QPixmap> m_imageCache;
    mutable BoardFrameCache m_frame;
    // Whether each item is marked, as read from the warnings at their `m_warnedGeneration`: a
    // repaint of unchanged items asks the warnings nothing. An entry holds for the item whose
    // address and key text it names.
    struct WarnedMemo {
        const PlannerItem* item;
        const QChar* key;
        bool warned;
    };
    mutable QHash<int, WarnedMemo> m_warned;
    mutable quint64 m_warnedGeneration = 0;
    mutable const ShiftWarnings* m_warnedFrom = nullptr;
};

} // namespace rtb
