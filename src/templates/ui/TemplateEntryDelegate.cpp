/*
 * Draws template panel entries: the bold caption on top, with a smaller, word-wrapped description
 * under it. The highlight colour marks the current entry, the panel colour marks the others, and a
 * line runs along the bottom. paint() reads the caption and description from the model roles and
 * calls the static paintEntry, which other code can call without a view.
 */
#include "TemplateEntryDelegate.h"

#include "staff/BgrColor.h"

#include <QPainter>
#include <algorithm>

namespace rtb {

namespace {

const QColor kPanelColor(0xF5, 0xF8, 0xFD);
const QColor kCurrentColor(0xFF, 0xF1, 0xD2);
const QColor kLineColor(0xAA, 0xC1, 0xDE);
constexpr int kMargin = 6;

} // namespace

QColor TemplateEntryDelegate::entryTextColor() {
    return fromBgr(0x000291DD);
}

TemplateEntryDelegate::TemplateEntryDelegate(int entryHeight, int descriptionRole, QObject* parent)
    : QStyledItemDelegate(parent), m_entryHeight(entryHeight), m_descriptionRole(descriptionRole) {}

// The height comes from the constructor, so one delegate class serves both entry heights.
QSize TemplateEntryDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // The list stretches every entry to its width.
    return QSize(0, m_entryHeight);
}

void TemplateEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    paintEntry(*painter, option.rect, option.font, index.data(Qt::DisplayRole).toString(),
               index.data(m_descriptionRole).toString(), entryTextColor(),
               option.state & QStyle::State_Selected);
}

void TemplateEntryDelegate::paintEntry(QPainter& p, const QRect& r, const QFont& font,
                                       const QString& caption, const QString& description,
                                       const QColor& captionColor, bool current) {
    p.save();
    p.fillRect(r, current ? kCurrentColor : kPanelColor);
    p.setPen(kLineColor);
    p.drawLine(r.bottomLeft(), r.bottomRight());

    // The text area is inset by 6 pixels at the sides and 3 at the top and bottom; with an entry
    // 44 pixels high it is 38 pixels tall.
    const QRect text = r.adjusted(kMargin, 3, -kMargin, -3);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    // The caption gets one line the height of the bold font. The description gets the rest: for
    // example, 38 − 16 = 22 pixels when that line is 16 pixels high.
    const int captionHeight = boldMetrics.height();
    p.setFont(bold);
    p.setPen(captionColor);
    p.drawText(QRect(text.left(), text.top(), text.width(), captionHeight),
               Qt::AlignLeft | Qt::AlignVCenter,
               boldMetrics.elidedText(caption, Qt::ElideRight, text.width()));

    QFont small = font;
    // A font sized in pixels reports a point size of -1 and is left as it is. A 9-point font drops
    // to 8 points, and a 7.5-point font goes only to 7 because of the floor.
    if (font.pointSizeF() > 0)
        small.setPointSizeF(std::max(7.0, font.pointSizeF() - 1));
    p.setFont(small);
    p.setPen(entryTextColor());
    const QRect below(text.left(), text.top() + captionHeight, text.width(),
                      text.height() - captionHeight);
    // What does not fit the entry is cut at its last whole line.
    p.setClipRect(below);
    p.drawText(below, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, description);
    // The restore also undoes the clip, the fonts and the pens, so the painter is left as the
    // caller gave it.
    p.restore();
}

} // namespace rtb
