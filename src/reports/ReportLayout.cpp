/*
 * Derives a layout's page and column geometry, finds the footer of a group level, and looks up
 * page sizes by name; the column width feeds columnPitch, which sets how far apart side-by-side
 * detail rows stand.
 */
#include "reports/ReportLayout.h"

#include <algorithm>

namespace rtb {

QRectF PageSetup::printableRect() const {
    return QRectF(QPointF(0, 0), size()).marginsRemoved(margins);
}

const Band* ReportLayout::groupFooter(int level) const {
    const int innermost = int(groupHeaders.size()) - 1;
    // Footers are stored innermost first while levels count from the outermost, so the index runs
    // backwards: with three group headers, level 0 maps to index 2, and with only two footers that
    // index is out of range, so the outermost group gets none.
    const int index = innermost - level;
    if (index < 0 || index >= int(groupFooters.size()))
        return nullptr;
    return &groupFooters[size_t(index)];
}

double ReportLayout::columnWidth() const {
    if (!masterData)
        return page.printableRect().width();
    if (masterData->columnWidth > 0)
        return masterData->columnWidth;
    const int columns = std::max(masterData->columns, 1);
    // Columns are at least 1, so a zero count cannot divide by zero; for example, 190 mm
    // printable, three columns and a 5 mm gap give (190 − 10) / 3 = 60 mm each.
    return (page.printableRect().width() - (columns - 1) * masterData->columnGap) / columns;
}

double ReportLayout::columnPitch() const {
    return columnWidth() + (masterData ? masterData->columnGap : 0.0);
}

std::optional<QSizeF> namedPageSize(const QString& name) {
    static const struct {
        const char16_t* name;
        double width;
        double height;
    } sizes[] = {
        {u"A3", 297.0, 420.0},         {u"A4", 210.0, 297.0},     {u"A5", 148.0, 210.0},
        {u"B5", 176.0, 250.0},         {u"Letter", 215.9, 279.4}, {u"Legal", 215.9, 355.6},
        {u"Executive", 184.15, 266.7},
    };
    for (const auto& size : sizes) {
        if (name.compare(QStringView(size.name), Qt::CaseInsensitive) == 0)
            return QSizeF(size.width, size.height);
    }
    return std::nullopt;
}

} // namespace rtb
