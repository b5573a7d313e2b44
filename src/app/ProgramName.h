#pragma once

#include <QString>

namespace rtb {

// Names the program for the settings, the command line and the window system. No application
// display name is set: Qt would put one after every window title ("Add Employee — Rotabeam"),
// and captions are shown as they are given.
void nameTheProgram(const QString& version);

} // namespace rtb
