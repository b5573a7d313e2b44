/*
 * Paints one tag entry into a rectangle. It fills the background (a highlight colour for the
 * current entry), draws a divider along the bottom and places the icon, centred vertically, at the
 * left. Beside the icon it draws a bold, elided caption above a word-wrapped description, the pair
 * centred vertically in the text area. The painter's state is saved and restored around all of it.
 */
#include "TagEntryPainter.h"

#include "templates/TagIcons.h"

#include <QFontMetrics>
#include <QPainter>

namespace rtb {

namespace {

const QColor kEntryColor(0xF5, 0xF8, 0xFD);
const QColor kCurrentColor(0xFF, 0xE8, 0xA6);
const QColor kLineColor(0xAA, 0xC1, 0xDE);
const QColor kCaptionColor(Qt::blue);
const QColor kDescriptionColor(0x00, 0x00, 0x80); // navy

} // namespace

void paintTagEntry(QPainter& p, const QRect& r, const QFont& font, const TagEntryLook& entry) {
    p.save();
    p.fillRect(r, entry.current ? kCurrentColor : kEntryColor);
    p.setPen(kLineColor);
    p.drawLine(r.bottomLeft(), r.bottomRight());

    constexpr int margin = 8;
    const QPixmap icon = tagIcon(entry.image, TagEntryLook::kIconSize);
    // In a 72-pixel-high rectangle the icon's top is r.top() + (72 − 32) / 2 = r.top() + 20.
    const QRect iconBox(r.left() + margin, r.top() + (r.height() - TagEntryLook::kIconSize) / 2,
                        TagEntryLook::kIconSize, TagEntryLook::kIconSize);
    // A missing icon leaves its space blank; the text still starts after it.
    if (!icon.isNull())
        p.drawPixmap(iconBox.topLeft(), icon);

    const QRect text(iconBox.right() + 1 + margin, r.top() + 4,
                     r.right() - iconBox.right() - 2 * margin, r.height() - 8);
    QFont captionFont = font;
    captionFont.setBold(true);
    const QFontMetrics captionMetrics(captionFont);
    const QFontMetrics descriptionMetrics(font);
    const int captionHeight = captionMetrics.height();
    // The description gets at most two lines, and less in a short entry. With a text height of 64,
    // a caption of 16 and a line spacing of 16, it gets min(64 − 16 − 2, 32) = 32.
    const int descriptionHeight =
        std::min(text.height() - captionHeight - 2, 2 * descriptionMetrics.lineSpacing());
    // Centres the caption, the 2-pixel gap and the description as one block: (64 − 16 − 2 − 32) /
    // 2 = 7 pixels below the text top.
    const int top = text.top() + (text.height() - captionHeight - 2 - descriptionHeight) / 2;

    p.setFont(captionFont);
    p.setPen(kCaptionColor);
    p.drawText(QRect(text.left(), top, text.width(), captionHeight),
               Qt::AlignLeft | Qt::AlignVCenter,
               captionMetrics.elidedText(entry.caption, Qt::ElideRight, text.width()));
    p.setFont(font);
    p.setPen(kDescriptionColor);
    // The description wraps at words and is clipped to its box, so text beyond the two lines is
    // not drawn.
    p.drawText(QRect(text.left(), top + captionHeight + 2, text.width(), descriptionHeight),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, entry.description);
    p.restore();
}

} // namespace rtb
