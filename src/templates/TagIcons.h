#pragma once

#include <QPixmap>
#include <QString>

namespace rtb {

// The eleven tag icons, numbers 22 to 32 (what a tag's Image holds): a coloured rounded
// square with a white sign, drawn at any size so that the board's 16-pixel images, the
// panel's 32-pixel entries and the dialog's picker show the same pictures.

// The icon `image` `size` pixels square; a null pixmap for a number that is no tag icon.
QPixmap tagIcon(int image, int size);
// What the icon shows, for the picker's items ("Note", "Clock", ...); empty for other numbers.
QString tagIconName(int image);

} // namespace rtb
