#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace rtb {

// The board's title and column captions for one week.
struct HeaderTexts {
    QString title;        // "  Planning Schedule for Week Of <b>...</b>"
    QStringList captions; // eight: the empty one above the time axis, then seven days
};

// Title for the week starting on `weekOf`; captions for the board's first shown day plus
// `offset` plus 1 ... 7 (callers pass -1: the first shown day and the six after it).
HeaderTexts updateHeaders(QDate firstShownDay, QDate weekOf, int offset,
                          const QLocale& locale = QLocale());

// "dddd mm/dd/yyyy" with the locale's date separator: "Friday 04/18/2014".
QString headerCaption(QDate day, const QLocale& locale = QLocale());

// What the footer needs of one board item.
struct FooterItem {
    int column; // day column (position) of the item
    int layer;
    int tag; // -1 for a template item
};

// The per-day completion values (0 to 100) of day columns 0 to 6. With a layer mask above 0
// only items whose layer is one of the mask's single bits are counted.
std::array<int, 7> footerAdjust(const std::vector<FooterItem>& items, int layerMask);

} // namespace rtb
