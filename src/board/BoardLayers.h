#pragma once

#include "staff/PositionLayers.h"

#include <QString>

namespace rtb {

struct PlannerItem;

// A caption without its accelerator marks: every ampersand removed.
QString removeShortcut(const QString& caption);

// A template item (an open slot no employee fills yet) has Tag -1.
bool isTemplateItem(const PlannerItem& item);

// A tag list holds tags only when its first character is a decimal digit.
bool holdsTags(const QString& tagList);

} // namespace rtb
