#include "PlannerWidget.h"

#include "ItemEditorDialog.h"
#include "board/BoardStyle.h"
#include "data/DataError.h"
#include "data/DateTimeUtil.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>

namespace rtb {

namespace {

int beginCellOf(const PlannerItem& item, int unit) {
    return static_cast<int>(std::floor(item.startTod * 1440.0 / unit + 1e-6));
}

int lengthCellsOf(const PlannerItem& item, int unit) {
    return std::max(1, static_cast<int>(std::ceil(item.length() * 1440.0 / unit - 1e-6)));
}

QString timesCaption(double s, double e) {
    return formatHourMinuteAmPm(fromOleDateTime(s).time()) + QStringLiteral(" - ") +
           formatHourMinuteAmPm(fromOleDateTime(e).time());
}

} // namespace

PlannerWidget::PlannerWidget(BoardController& board, QWidget* parent)
    : QWidget(parent), m_board(board), m_model(board.planner()) {
    setObjectName(QStringLiteral("DBPlanner1"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setMinimumSize(320, 240);
    runEditor = [](ItemEditValues& values, QWidget* parent) {
        ItemEditorDialog dialog(parent);
        dialog.setValues(values);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        values = dialog.values();
        return true;
    };

    m_vbar = new QScrollBar(Qt::Vertical, this);
    m_vbar->setObjectName(QStringLiteral("PlannerScrollBar"));
    connect(m_vbar, &QScrollBar::valueChanged, this, [this](int v) {
        m_scrollY = v;
        m_layoutValid = false;
        update();
    });
    m_prev = new QToolButton(this);
    m_prev->setObjectName(QStringLiteral("PlannerPrevButton"));
    m_prev->setArrowType(Qt::LeftArrow);
    m_prev->setAutoRaise(true);
    m_prev->setToolTip(QStringLiteral("Backward Calendar 1 Day"));
    m_next = new QToolButton(this);
    m_next->setObjectName(QStringLiteral("PlannerNextButton"));
    m_next->setArrowType(Qt::RightArrow);
    m_next->setAutoRaise(true);
    m_next->setToolTip(QStringLiteral("Forward Calendar 1 Day"));
    connect(m_prev, &QToolButton::clicked, this,
            [this] { guarded([this] { m_board.DBPlanner1PlannerPrev(); }); });
    connect(m_next, &QToolButton::clicked, this,
            [this] { guarded([this] { m_board.DBPlanner1PlannerNext(); }); });

    connect(&m_model, &PlannerModel::changed, this, &PlannerWidget::modelChanged);
    connect(&m_board, &BoardController::viewChanged, this, &PlannerWidget::viewChanged);
    connect(&m_board, &BoardController::headersChanged, this,
            [this] { update(0, 0, width(), gridTop()); });
    connect(&m_board, &BoardController::footerChanged, this,
            [this] { update(0, gridBottom(), width(), kFooterHeight); });
}

template <class F> void PlannerWidget::guarded(F&& f) {
    try {
        f();
    } catch (const DataError& e) {
        QMessageBox::warning(this, QApplication::applicationName(), e.message());
    }
}

// ---- geometry ------------------------------------------------------------------------------

double PlannerWidget::rowHeight() const {
    const int cells = cellsPerDay(m_model.unit());
    if (m_board.scaleToFit())
        return std::max(8.0, double(gridBottom() - gridTop()) / cells);
    return m_model.unit() == 15 ? 18.0 : 20.0;
}

BoardGeometry PlannerWidget::geometry() const {
    BoardGeometry g;
    g.positions = m_model.Positions();
    g.unit = m_model.unit();
    g.rowHeight = rowHeight();
    g.axisWidth = kAxisWidth;
    g.headerHeight = gridTop();
    const int usable = width() - kAxisWidth - (m_vbar->isVisible() ? m_vbar->width() : 0);
    g.columnWidth = std::max(10.0, double(usable) / g.positions);
    g.scrollY = m_scrollY;
    return g;
}

void PlannerWidget::relayout() const {
    if (m_layoutValid)
        return;
    m_boxes = layoutItems(m_model, geometry());
    m_layoutValid = true;
}

const std::vector<ItemBox>& PlannerWidget::boxes() const {
    relayout();
    return m_boxes;
}

QRectF PlannerWidget::boxOf(int itemId) const {
    for (const ItemBox& b : boxes())
        if (b.itemId == itemId && b.first)
            return b.rect;
    return {};
}

QPoint PlannerWidget::cellPoint(int pos, int cell, int dy) const {
    const BoardGeometry g = geometry();
    return QPoint(int(g.columnX(pos) + g.columnWidth / 2), int(g.cellY(cell)) + dy);
}

Hit PlannerWidget::hitAt(QPointF p) const {
    const PlannerItem* selected = m_model.selectedItem();
    return hitTest(boxes(), geometry(), p, selected ? selected->id : 0, gridTop(), gridBottom());
}

int PlannerWidget::maxScroll() const {
    const double day = rowHeight() * cellsPerDay(m_model.unit());
    return std::max(0, int(std::ceil(day - (gridBottom() - gridTop()))));
}

void PlannerWidget::setScrollOffset(int y) {
    updateScrollBar();
    m_vbar->setValue(std::clamp(y, 0, maxScroll()));
    m_scrollY = m_vbar->value();
    m_layoutValid = false;
    update();
}

void PlannerWidget::updateScrollBar() {
    const int sb = m_vbar->sizeHint().width();
    m_vbar->setGeometry(width() - sb, gridTop(), sb, std::max(0, gridBottom() - gridTop()));
    m_vbar->setRange(0, maxScroll());
    m_vbar->setPageStep(std::max(1, gridBottom() - gridTop()));
    m_vbar->setSingleStep(int(rowHeight()));
    m_vbar->setVisible(maxScroll() > 0);
    m_prev->setGeometry(4, 3, 20, kTitleHeight - 6);
    m_next->setGeometry(width() - 24, 3, 20, kTitleHeight - 6);
}

void PlannerWidget::applyTopRow() {
    // The top row, clamped so that the last page of rows is full.
    setScrollOffset(int(m_board.topRow() * rowHeight()));
}

void PlannerWidget::modelChanged() {
    m_layoutValid = false;
    m_textCache.clear();
    update();
}

void PlannerWidget::viewChanged() {
    m_layoutValid = false;
    m_textCache.clear();
    updateScrollBar();
    applyTopRow();
    update();
}

void PlannerWidget::resizeEvent(QResizeEvent*) {
    m_layoutValid = false;
    m_textCache.clear();
    updateScrollBar();
    m_vbar->setValue(std::min(m_scrollY, maxScroll()));
}

// ---- painting ------------------------------------------------------------------------------

void PlannerWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect exposed = event->rect();
    const QRect grid(0, gridTop(), width(), gridBottom() - gridTop());
    if (exposed.intersects(grid)) {
        p.save();
        p.setClipRect(grid.intersected(exposed));
        paintGrid(p, exposed);
        relayout();
        for (const ItemBox& box : m_boxes) {
            if (!box.rect.toAlignedRect().intersects(exposed))
                continue;
            if (const PlannerItem* item = m_model.itemById(box.itemId))
                paintItem(p, *item, box);
        }
        paintGhost(p);
        p.restore();
        if (exposed.left() < kAxisWidth) {
            p.save();
            p.setClipRect(QRect(0, gridTop(), kAxisWidth, grid.height()));
            paintAxis(p);
            p.restore();
        }
    }
    if (exposed.top() < gridTop()) {
        paintTitle(p);
        paintHeader(p);
    }
    if (exposed.bottom() >= gridBottom())
        paintFooter(p);
}

void PlannerWidget::paintGrid(QPainter& p, const QRect& exposed) const {
    const BoardStyle& s = boardStyle(m_board.style());
    const BoardGeometry g = geometry();
    p.fillRect(exposed, s.background);
    const int cells = cellsPerDay(g.unit);
    const int rph = rowsPerHour(g.unit);
    const int bandFrom = m_board.activeStart();
    const int bandTo = m_board.activeEnd(); // an end before the start shades nothing
    const double right = g.columnX(g.positions);
    const int firstRow = std::max(0, g.yToCell(exposed.top()));
    const int lastRow = std::min(cells - 1, g.yToCell(exposed.bottom()));
    for (int pos = 0; pos < g.positions; ++pos) {
        const double x = g.columnX(pos);
        p.fillRect(QRectF(x, g.cellY(0), g.columnWidth, g.dayHeight()), s.nonWorkingCell);
        if (bandTo > bandFrom)
            p.fillRect(
                QRectF(x, g.cellY(bandFrom), g.columnWidth, g.cellY(bandTo) - g.cellY(bandFrom)),
                s.workingCell);
    }
    // The cell selection.
    if (!m_model.selectedItem() && m_model.selPos() >= 0 && m_model.selPos() < g.positions)
        p.fillRect(QRectF(g.columnX(m_model.selPos()), g.cellY(m_model.selBegin()), g.columnWidth,
                          g.cellY(m_model.selEnd()) - g.cellY(m_model.selBegin())),
                   s.cellSelection);
    for (int row = firstRow; row <= lastRow + 1; ++row) {
        p.setPen(row % rph == 0 ? s.gridLine : s.halfHourLine);
        const double y = std::floor(g.cellY(row)) + 0.5;
        p.drawLine(QPointF(kAxisWidth, y), QPointF(right, y));
    }
    p.setPen(s.gridLine);
    for (int pos = 0; pos <= g.positions; ++pos) {
        const double x = std::floor(g.columnX(pos)) + 0.5;
        p.drawLine(QPointF(x, gridTop()), QPointF(x, gridBottom()));
    }
    // Below the last row (a day shorter than the view).
    const double dayEnd = g.cellY(cells);
    if (dayEnd < gridBottom())
        p.fillRect(QRectF(kAxisWidth, dayEnd, width(), gridBottom() - dayEnd), s.background);
}

const QStaticText& PlannerWidget::bodyText(const PlannerItem& item, double width) const {
    auto it = m_textCache.find(item.id);
    if (it == m_textCache.end() || it->textWidth() != width) {
        QStaticText text(item.Text.join(u'\n').toHtmlEscaped().replace(u'\n', "<br>"));
        text.setTextFormat(Qt::RichText);
        text.setTextWidth(width);
        it = m_textCache.insert(item.id, text);
    }
    return it.value();
}

QPixmap PlannerWidget::imagePixmap(int index) const {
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
    p.setBrush(QColor::fromHsv((index * 47) % 360, 150, 210));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 14, 14), Qt::AlignCenter, QString::number(index));
    return pm;
}

void PlannerWidget::paintItem(QPainter& p, const PlannerItem& item, const ItemBox& box) const {
    const BoardStyle& s = boardStyle(m_board.style());
    const QRectF r = box.rect.adjusted(0.5, 0.5, -0.5, -0.5);
    const bool selected = m_model.selectedItem() == &item;
    const QColor body = item.Color >= 0 ? fromBgr(item.Color) : s.itemBody;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, item.Shape != ItemShape::Rectangular);
    QPainterPath path;
    switch (item.Shape) {
    case ItemShape::Rounded:
        path.addRoundedRect(r, 5, 5);
        break;
    case ItemShape::Hexagon: {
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
    p.fillPath(path, body);
    p.setClipPath(path, Qt::IntersectClip);
    // The track bar in the employee's colour.
    p.fillRect(QRectF(r.left(), r.top(), 5, r.height()), fromBgr(item.TrackColor));
    double textTop = r.top() + 2;
    if (box.first) {
        const QRectF cap(r.left() + 5, r.top(), r.width() - 5, kCaptionHeight);
        QLinearGradient grad(cap.topLeft(), cap.topRight());
        grad.setColorAt(0, fromBgr(item.CaptionBkg));
        grad.setColorAt(1, fromBgr(item.CaptionBkgTo));
        p.fillRect(cap, grad);
        p.setPen(s.captionText);
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        const double deleteRoom = selected && item.ShowDeleteButton ? 16 : 0;
        p.drawText(cap.adjusted(3, 0, -deleteRoom, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   timesCaption(item.ItemStartTime(), item.ItemEndTime()));
        p.setFont(font());
        textTop = cap.bottom() + 2;
        if (selected && item.ShowDeleteButton) {
            const QRectF del = deleteButtonRect(box.rect);
            p.setPen(QColor(140, 40, 40));
            p.setBrush(QColor(250, 235, 235));
            p.drawRect(del);
            p.drawLine(del.topLeft() + QPointF(3, 3), del.bottomRight() - QPointF(3, 3));
            p.drawLine(del.topRight() + QPointF(-3, 3), del.bottomLeft() + QPointF(3, -3));
        }
    }
    double textLeft = r.left() + 8;
    if (box.first && (item.ImageID >= 0 || !item.ImageIndexList.isEmpty())) {
        double x = textLeft;
        if (item.ImageID >= 0) {
            p.drawPixmap(QPointF(x, textTop), imagePixmap(item.ImageID));
            x += 16;
        }
        for (int index : item.ImageIndexList) {
            p.drawPixmap(QPointF(x, textTop), imagePixmap(index));
            x += 16;
        }
        textTop += 16;
    }
    if (!item.Text.isEmpty() && textTop < r.bottom()) {
        p.setPen(s.itemText);
        p.drawStaticText(QPointF(textLeft, textTop),
                         bodyText(item, std::max(10.0, r.right() - textLeft - 2)));
    }
    p.restore();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, item.Shape != ItemShape::Rectangular);
    p.setPen(QPen(selected ? s.selection : s.itemBorder, selected ? 2 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void PlannerWidget::paintGhost(QPainter& p) const {
    if (!m_dragging || m_drag == Drag::Cells || m_ghostRect.isNull())
        return;
    const BoardStyle& s = boardStyle(m_board.style());
    QColor fill = s.selection;
    fill.setAlpha(50);
    p.fillRect(m_ghostRect, fill);
    p.setPen(QPen(s.selection, 1.5, Qt::DashLine));
    p.drawRect(m_ghostRect.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(s.captionText);
    p.drawText(m_ghostRect.adjusted(8, 1, -2, 0), Qt::AlignTop | Qt::AlignLeft,
               timesCaption(m_model.CellToTime(m_ghostPos, m_ghostBegin),
                            m_model.CellToTime(m_ghostPos, m_ghostEnd)));
}

void PlannerWidget::paintAxis(QPainter& p) const {
    const BoardStyle& s = boardStyle(m_board.style());
    const BoardGeometry g = geometry();
    p.fillRect(QRect(0, gridTop(), kAxisWidth, gridBottom() - gridTop()), s.axisBackground);
    QFont big = font();
    big.setPointSizeF(font().pointSizeF() * 1.35);
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.8);
    const double hour = g.rowHeight * rowsPerHour(g.unit);
    for (int h = 0; h < 24; ++h) {
        const double y = g.todToY(h / 24.0);
        if (y + hour < gridTop() || y > gridBottom())
            continue;
        p.setPen(s.gridLine);
        p.drawLine(QPointF(6, std::floor(y) + 0.5), QPointF(kAxisWidth - 2, std::floor(y) + 0.5));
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
    p.setFont(font());
    p.setPen(s.headerLine);
    p.drawLine(QPointF(kAxisWidth - 0.5, gridTop()), QPointF(kAxisWidth - 0.5, gridBottom()));
}

void PlannerWidget::paintTitle(QPainter& p) const {
    const BoardStyle& s = boardStyle(m_board.style());
    const QRect r(0, 0, width(), kTitleHeight);
    QLinearGradient grad(r.topLeft(), r.bottomLeft());
    grad.setColorAt(0, s.titleTop);
    grad.setColorAt(1, s.titleBottom);
    p.fillRect(r, grad);
    // The title's part between <b> and </b> is bold; the title is centred.
    const QString title = m_board.headers().title;
    const int open = title.indexOf(QLatin1String("<b>"));
    const int close = title.indexOf(QLatin1String("</b>"));
    QString plain = title, bold;
    if (open >= 0 && close > open) {
        plain = title.left(open);
        bold = title.mid(open + 3, close - open - 3);
    }
    QFont boldFont = font();
    boldFont.setBold(true);
    const int w1 = QFontMetrics(font()).horizontalAdvance(plain);
    const int w2 = QFontMetrics(boldFont).horizontalAdvance(bold);
    int x = (width() - w1 - w2) / 2;
    p.setPen(s.titleText);
    p.setFont(font());
    p.drawText(QRect(x, 0, w1, kTitleHeight), Qt::AlignVCenter | Qt::AlignLeft, plain);
    x += w1;
    p.setFont(boldFont);
    p.drawText(QRect(x, 0, w2 + 2, kTitleHeight), Qt::AlignVCenter | Qt::AlignLeft, bold);
    p.setFont(font());
}

void PlannerWidget::paintHeader(QPainter& p) const {
    const BoardStyle& s = boardStyle(m_board.style());
    const BoardGeometry g = geometry();
    const QRect r(0, kTitleHeight, width(), kHeaderHeight);
    QLinearGradient grad(r.topLeft(), r.bottomLeft());
    grad.setColorAt(0, s.headerTop);
    grad.setColorAt(1, s.headerBottom);
    p.fillRect(r, grad);
    const QStringList& captions = m_board.headers().captions;
    QFont boldFont = font();
    boldFont.setBold(true);
    p.setFont(boldFont);
    for (int pos = 0; pos < g.positions; ++pos) {
        const QRectF cell(g.columnX(pos), r.top(), g.columnWidth, r.height());
        p.setPen(s.headerLine);
        p.drawLine(QPointF(std::floor(cell.left()) + 0.5, r.top() + 3),
                   QPointF(std::floor(cell.left()) + 0.5, r.bottom()));
        p.setPen(s.headerText);
        const QString caption = pos + 1 < captions.size() ? captions.at(pos + 1) : QString();
        p.drawText(
            cell.adjusted(2, 0, -2, 0), Qt::AlignCenter,
            QFontMetrics(boldFont).elidedText(caption, Qt::ElideRight, int(cell.width()) - 4));
    }
    p.setFont(font());
    p.setPen(s.headerLine);
    p.drawLine(QPointF(0, r.bottom() + 0.5), QPointF(width(), r.bottom() + 0.5));
}

void PlannerWidget::paintFooter(QPainter& p) const {
    const BoardStyle& s = boardStyle(m_board.style());
    const BoardGeometry g = geometry();
    const QRect r(0, gridBottom(), width(), kFooterHeight);
    p.fillRect(r, s.footerBackground);
    const auto& values = m_board.footer();
    for (int pos = 0; pos < g.positions && pos < 7; ++pos) {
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

// ---- mouse and keys ------------------------------------------------------------------------

void PlannerWidget::selectItem(PlannerItem* item) {
    PlannerItem* old = m_model.selectedItem();
    if (old == item)
        return;
    if (old)
        m_board.ItemUnSelect(old);
    if (item)
        m_board.ItemSelect(item);
    update();
}

void PlannerWidget::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const Hit hit = hitAt(event->position());
    m_pressed = true;
    m_dragging = false;
    m_pressPoint = event->position();
    m_openOnRelease = false;
    m_drag = Drag::None;
    if (hit.kind == HitKind::None)
        return;
    if (hit.kind == HitKind::Cell) {
        selectItem(nullptr);
        m_model.setCellSelection(hit.pos, hit.cell, hit.cell + 1);
        m_drag = Drag::Cells;
        m_ghostPos = hit.pos;
        m_ghostBegin = hit.cell;
        return;
    }
    PlannerItem* item = m_model.itemById(hit.itemId);
    if (!item)
        return;
    if (hit.kind == HitKind::DeleteButton) {
        m_pressed = false;
        guarded([&] { m_board.ItemDelete(item); });
        return;
    }
    const bool wasSelected = m_model.selectedItem() == item;
    selectItem(item);
    m_openOnRelease = wasSelected && m_board.editorUse() == BoardController::EditorUse::Always;
    m_dragItem = item->id;
    m_drag = hit.kind == HitKind::ResizeTop      ? Drag::ResizeTop
             : hit.kind == HitKind::ResizeBottom ? Drag::ResizeBottom
                                                 : Drag::Move;
    // Where the pointer holds the item: from its start, across any part after midnight.
    const BoardGeometry g = geometry();
    const int dayOffset = hit.pos - m_model.ItemPos(*item);
    m_grabOffset = event->position().y() - g.todToY(item->startTod) + dayOffset * g.dayHeight();
}

void PlannerWidget::updateGhost(QPointF pt) {
    const BoardGeometry g = geometry();
    const int unit = g.unit;
    const int cells = cellsPerDay(unit);
    auto cellAt = [&](double y) {
        return int(std::lround((y - gridTop() + m_scrollY) / g.rowHeight));
    };
    QRectF old = m_ghostRect;
    if (m_drag == Drag::Cells) {
        const int cell = std::clamp(g.yToCell(pt.y()), 0, cells - 1);
        m_model.setCellSelection(m_ghostPos, m_ghostBegin, cell + 1);
        if (cell < m_ghostBegin)
            m_model.setCellSelection(m_ghostPos, cell, m_ghostBegin + 1);
        return;
    }
    PlannerItem* item = m_model.itemById(m_dragItem);
    if (!item)
        return;
    const int itemPos = m_model.ItemPos(*item);
    const int begin = beginCellOf(*item, unit);
    const int length = lengthCellsOf(*item, unit);
    const int pointerPos = std::clamp(g.xToPos(pt.x()), 0, g.positions - 1);
    if (m_drag == Drag::Move) {
        m_ghostPos = pointerPos;
        m_ghostBegin = std::clamp(
            int(std::lround((pt.y() - m_grabOffset - g.todToY(0)) / g.rowHeight)), 0, cells - 1);
        m_ghostEnd = m_ghostBegin + length;
    } else {
        m_ghostPos = itemPos;
        const int pointerCell = (pointerPos - itemPos) * cells + cellAt(pt.y());
        if (m_drag == Drag::ResizeBottom) {
            m_ghostBegin = begin;
            m_ghostEnd = std::clamp(pointerCell, begin + 1, 2 * cells);
        } else {
            m_ghostEnd = begin + length;
            m_ghostBegin = std::clamp(pointerCell, 0, m_ghostEnd - 1);
        }
    }
    // The ghost in the target column (a part past midnight is drawn in the same column).
    const double top = g.cellY(m_ghostBegin);
    m_ghostRect = QRectF(g.columnX(m_ghostPos), top, g.columnWidth - kItemGap,
                         std::max(g.cellY(m_ghostEnd) - top, kCaptionHeight + 2));
    update(old.toAlignedRect()
               .adjusted(-2, -2, 2, 2)
               .united(m_ghostRect.toAlignedRect().adjusted(-2, -2, 2, 2)));
}

void PlannerWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed) {
        const Hit hit = hitAt(event->position());
        setCursor(hit.kind == HitKind::ResizeTop || hit.kind == HitKind::ResizeBottom
                      ? Qt::SizeVerCursor
                      : Qt::ArrowCursor);
        return;
    }
    if (m_drag == Drag::None)
        return;
    if (!m_dragging &&
        (event->position() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    m_openOnRelease = false;
    updateGhost(event->position());
}

void PlannerWidget::finishDrag() {
    PlannerItem* item = m_model.itemById(m_dragItem);
    const QRectF ghost = m_ghostRect;
    m_ghostRect = QRectF();
    update(ghost.toAlignedRect().adjusted(-2, -2, 2, 2));
    if (!item || m_drag == Drag::Cells)
        return;
    const int unit = m_model.unit();
    const int begin = beginCellOf(*item, unit);
    const int end = begin + lengthCellsOf(*item, unit);
    const int pos = m_model.ItemPos(*item);
    guarded([&] {
        if (m_drag == Drag::Move) {
            if (m_ghostPos != pos || m_ghostBegin != begin)
                m_board.moveItem(item, m_ghostPos, m_ghostBegin);
        } else if (m_ghostBegin != begin || m_ghostEnd != end) {
            m_board.resizeItem(item, m_ghostBegin, m_ghostEnd);
        }
    });
}

void PlannerWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (m_dragging) {
        if (m_drag != Drag::Cells)
            updateGhost(event->position());
        finishDrag();
    } else if (m_openOnRelease) {
        if (PlannerItem* item = m_model.itemById(m_dragItem))
            openEditor(item);
    }
    m_dragging = false;
    m_drag = Drag::None;
}

void PlannerWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    const Hit hit = hitAt(event->position());
    PlannerItem* item = m_model.itemById(hit.itemId);
    if (!item || hit.kind == HitKind::DeleteButton)
        return; // a double click on an empty cell does nothing
    selectItem(item);
    const QString key = item->DBKey;
    openEditor(item);
    if (PlannerItem* still = m_model.itemByKey(key))
        m_board.ItemDblClick(still);
    else
        m_board.ItemDblClick(nullptr);
}

void PlannerWidget::openEditor(PlannerItem* item) {
    ItemEditValues values = m_board.editValues(*item);
    const QString key = item->DBKey;
    const double s = item->ItemStartTime();
    const double e = item->ItemEndTime();
    const int id = item->id;
    const bool ok = runEditor && runEditor(values, this);
    guarded([&] {
        PlannerItem* still = m_model.itemById(id);
        if (ok && still)
            m_board.editItem(still, values);
        else
            m_board.ItemEndEdit(key, s, e);
    });
}

void PlannerWidget::keyPressEvent(QKeyEvent* event) {
    PlannerItem* selected = m_model.selectedItem();
    switch (event->key()) {
    case Qt::Key_Insert:
        guarded([&] {
            if (PlannerItem* item = m_board.insertBlankItem())
                selectItem(item);
        });
        return;
    case Qt::Key_Delete:
        if (selected && !(event->modifiers() & Qt::ShiftModifier))
            guarded([&] { m_board.ItemDelete(selected); });
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_F2:
        if (selected && m_board.editorUse() == BoardController::EditorUse::Always)
            openEditor(selected);
        return;
    case Qt::Key_PageDown:
        setScrollOffset(m_scrollY + (gridBottom() - gridTop()));
        return;
    case Qt::Key_PageUp:
        setScrollOffset(m_scrollY - (gridBottom() - gridTop()));
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PlannerWidget::wheelEvent(QWheelEvent* event) {
    setScrollOffset(m_scrollY - event->angleDelta().y() / 2);
}

} // namespace rtb
