#pragma once

#include <QIcon>
#include <QString>

namespace rtb {

// One icon of the program's own set (":/icons/<name>.svg"): flat drawings with one outline
// colour and weight, sharp at every size.
QIcon commandIcon(const QString& name);

} // namespace rtb
