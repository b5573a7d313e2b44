#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace rtb {

// Draws one tag entry the way the Schedule Tags panel shows it: the tag's 32-pixel icon on the
// left, the caption in blue above the description in navy. The panel's entries and the tag
// dialog's preview share it, so the preview shows exactly what the entry will look like.
struct TagEntryLook {
    static constexpr int kHeight = 72;
    static constexpr int kIconSize = 32;

    QString caption;
    QString description;
    int image = 0;
    bool current = false; // the entry under the keyboard's focus
};

void paintTagEntry(QPainter& p, const QRect& r, const QFont& font, const TagEntryLook& entry);

} // namespace rtb
