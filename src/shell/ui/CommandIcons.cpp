#include "CommandIcons.h"

// Resources of a static library are registered by hand.
static void initIconResource() {
    Q_INIT_RESOURCE(icons);
}

namespace rtb {

QIcon commandIcon(const QString& name) {
    static const bool registered = (initIconResource(), true);
    Q_UNUSED(registered);
    return QIcon(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"));
}

} // namespace rtb
