#pragma once

#include <QString>

namespace rtb {

// Why a name cannot be given to a new schedule. The name becomes a folder inside the
// application folder, so it must be a valid folder name there and must not take the place of
// anything already there.
struct ScheduleNameCheck {
    enum class Problem {
        None,
        Empty,          // nothing, or only blanks
        DotName,        // "." or ".."
        BadCharacter,   // a path separator or a control character
        TooLong,        // more bytes than a folder name can hold
        ScheduleExists, // a schedule of that name is there (its folder holds rtb.ini)
        NameTaken,      // something else of that name is there
    };
    Problem problem = Problem::None;
    QString message; // for the user; empty when the name can be used

    bool ok() const { return problem == Problem::None; }
};

// A character no schedule name may hold: a path separator or a control character.
bool isForbiddenNameCharacter(QChar c);

// Checks `name`, as typed, for a new schedule in `appFolder` (which ends with '/').
ScheduleNameCheck checkScheduleName(const QString& appFolder, const QString& name);

} // namespace rtb
