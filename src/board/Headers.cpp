#include "Headers.h"

#include <cfenv>
#include <cmath>

namespace rtb {

namespace {

QChar dateSeparator(const QLocale& locale) {
    // The first punctuation mark of the short date pattern separates its parts. Blanks, marks
    // of writing direction and quotes around literal text are no separators: a pattern with
    // none (the C locale's "d MMM yyyy") gets the slash.
    const QString pattern = locale.dateFormat(QLocale::ShortFormat);
    for (QChar c : pattern)
        if (c.isPunct() && c != u'\'')
            return c;
    return u'/';
}

} // namespace

QString headerCaption(QDate day, const QLocale& locale) {
    const QChar sep = dateSeparator(locale);
    return locale.dayName(day.dayOfWeek(), QLocale::LongFormat) + u' ' +
           QStringLiteral("%1%2%3%4%5")
               .arg(day.month(), 2, 10, QChar(u'0'))
               .arg(sep)
               .arg(day.day(), 2, 10, QChar(u'0'))
               .arg(sep)
               .arg(day.year(), 4, 10, QChar(u'0'));
}

HeaderTexts updateHeaders(QDate firstShownDay, QDate weekOf, int offset, const QLocale& locale) {
    HeaderTexts texts;
    texts.title = QStringLiteral("  Planning Schedule for Week Of <b>") +
                  locale.toString(weekOf, QLocale::LongFormat) + QStringLiteral("</b>");
    texts.captions << QString();
    for (int i = 1; i <= 7; ++i)
        texts.captions << headerCaption(firstShownDay.addDays(offset + i), locale);
    return texts;
}

std::array<int, 7> footerAdjust(const std::vector<FooterItem>& items, int layerMask) {
    std::array<int, 7> total{};
    std::array<int, 7> open{};
    for (const FooterItem& item : items) {
        if (layerMask > 0) {
            // Counted are the mask's single bits 0 to 29; an item of several bits is not one.
            const unsigned layer = static_cast<unsigned>(item.layer);
            const bool singleBit = layer != 0 && (layer & (layer - 1)) == 0 && layer < (1u << 30);
            if (!singleBit || (static_cast<unsigned>(layerMask) & layer) == 0)
                continue;
        }
        if (item.column < 0 || item.column > 6)
            continue;
        ++total[item.column];
        if (item.tag == -1)
            ++open[item.column];
    }
    std::array<int, 7> values{};
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST); // halves go to the even neighbour: 87.5 -> 88, 62.5 -> 62
    for (int c = 0; c < 7; ++c)
        values[c] = total[c] == 0 ? 100
                                  : static_cast<int>(std::nearbyint(
                                        100.0 - double(open[c]) / double(total[c]) * 100.0));
    std::fesetround(mode);
    return values;
}

} // namespace rtb
