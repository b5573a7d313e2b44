#pragma once

#include <QStringList>

class QTextStream;

namespace rtb {

// `rotabeam --report <name> --schedule <schedule> [--week <yyyy-mm-dd>] --pdf <file>` (or
// `--html <file>`): one report written to a file without a window, the schedule only read.

// Whether the program's arguments ask for the command-line mode (a report, --help or
// --version) instead of the window. Looked at before any application object exists.
bool wantsCommandLine(int argc, const char* const* argv);

// Exit statuses of the command-line mode.
inline constexpr int kReportWritten = 0;
inline constexpr int kReportFailed = 1; // the schedule, a layout or the output file
inline constexpr int kWrongArguments = 2;

// Runs the command-line mode with the program's arguments (the program's name first). Help and
// version go to `out`; a failure is told in one line on `err`. Needs a QGuiApplication (the
// report's fonts); writes nothing but the output file.
int runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace rtb
