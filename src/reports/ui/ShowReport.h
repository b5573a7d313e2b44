#pragma once

#include "reports/PipeRegistry.h"

#include <QString>

class QWidget;

namespace rtb {

// Runs a layout from the application folder against the bound pipes and shows the result in
// the modal preview until the user closes it. A layout that cannot be run is reported in a
// message naming the file and the line, and no preview opens; pictures that could not be read
// are reported before the preview. False when the report did not run.
bool showReport(QWidget* parent, const QString& appFolder, const QString& layoutFileName,
                const PipeRegistry& pipes);

} // namespace rtb
