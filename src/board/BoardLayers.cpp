/*
 * Small helpers for captions, items and tag lists: ampersands stripped, employee id -1 marks a
 * template, a leading digit marks tags.
 */
#include "BoardLayers.h"

#include "PlannerItem.h"

namespace rtb {

QString removeShortcut(const QString& caption) {
    QString out = caption;
    out.remove(u'&');
    return out;
}

bool isTemplateItem(const PlannerItem& item) {
    return item.employeeId == -1;
}

bool holdsTags(const QString& tagList) {
    return !tagList.isEmpty() && tagList.at(0) >= u'0' && tagList.at(0) <= u'9';
}

} // namespace rtb
