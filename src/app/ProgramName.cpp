/*
 * Sets the fixed program name and the given version on QCoreApplication, where Qt's settings and
 * command-line code read them.
 */
#include "ProgramName.h"

#include <QCoreApplication>

namespace rtb {

void nameTheProgram(const QString& version) {
    QCoreApplication::setApplicationName(QStringLiteral("Rotabeam"));
    QCoreApplication::setApplicationVersion(version);
}

} // namespace rtb
