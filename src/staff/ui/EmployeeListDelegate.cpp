/*
 * Draws each employee row as a panel of the height the list view sets, filled with the view's
 * panel or current colour, with a colour bar on the left and a bottom rule. The name goes in the
 * upper half of the text area and the position and hours in the lower half. All of it is read from
 * EmployeeListModel roles. sizeHint answers with that fixed height, and the width is left to the
 * list. The painter is saved and restored around the drawing, so the pen, brush, font and
 * antialiasing set here do not carry over to the next row.
 */
#include "EmployeeListDelegate.h"

#include "EmployeeListView.h"
#include "staff/BgrColor.h"
#include "staff/EmployeeListModel.h"

#include <QPainter>
#include <algorithm>

namespace rtb {

namespace {

constexpr int kBarWidth = 5;
const QColor kOverLimitColor(200, 0, 0);

} // namespace

QSize EmployeeListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // The list stretches every panel to its width.
    return QSize(0, m_panelHeight);
}

void EmployeeListDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const QRect r = option.rect;
    // The unchecked cast requires that this delegate only ever paints for an EmployeeListView,
    // whose colour properties it reads.
    const auto* view = static_cast<const EmployeeListView*>(option.widget);
    p->save();
    p->fillRect(r,
                option.state & QStyle::State_Selected ? view->currentColor() : view->panelColor());
    // The model gives the bar colour as a BGR integer, which fromBgr turns into a QColor.
    p->fillRect(QRect(r.left(), r.top(), kBarWidth, r.height()),
                fromBgr(index.data(EmployeeListModel::BarColorRole).toInt()));
    p->setPen(view->lineColor());
    p->drawLine(r.bottomLeft(), r.bottomRight());

    // Example: a 200×40 panel at the origin gives a text area from x 10 to 195 and y 2 to 38, so
    // 36 px high and half is 18.
    const QRect text = r.adjusted(kBarWidth + 5, 2, -5, -2);
    const int half = text.height() / 2;
    p->setPen(option.palette.color(QPalette::Text));
    QFont name = option.font;
    name.setBold(index.data(EmployeeListModel::CanWorkRole).toBool());
    p->setFont(name);
    p->drawText(QRect(text.left(), text.top(), text.width(), half),
                Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
    p->setFont(option.font);
    // With an odd height the second line takes the extra pixel, since it is text.height() minus
    // half.
    const QRect second(text.left(), text.top() + half, text.width(), text.height() - half);
    p->drawText(second, Qt::AlignLeft | Qt::AlignVCenter,
                index.data(EmployeeListModel::PositionRole).toString());
    const QString hours = index.data(EmployeeListModel::HoursRole).toString();
    if (index.data(EmployeeListModel::OverLimitRole).toBool()) {
        // Over the weekly limit: the total in red after a small warning sign.
        p->setPen(kOverLimitColor);
        QRect hoursRect;
        // The last argument receives where the right-aligned total actually landed, and the
        // warning sign is placed 3 px to its left.
        p->drawText(second, Qt::AlignRight | Qt::AlignVCenter, hours, &hoursRect);
        // The sign is at most 10 px square and shrinks on a short second line; it is centred on
        // that line.
        const int size = std::min(10, second.height());
        const QRectF sign(hoursRect.left() - size - 3, second.center().y() - size / 2.0, size,
                          size);
        p->setRenderHint(QPainter::Antialiasing);
        p->setBrush(kOverLimitColor);
        const QPointF tri[] = {QPointF(sign.center().x(), sign.top()), sign.bottomRight(),
                               sign.bottomLeft()};
        p->drawPolygon(tri, 3);
    } else {
        p->drawText(second, Qt::AlignRight | Qt::AlignVCenter, hours);
    }
    p->restore();
}

} // namespace rtb
