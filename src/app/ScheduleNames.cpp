/*
 * Decides whether a typed name can become a new schedule's folder inside the application folder.
 * checkScheduleName runs its tests in order and returns at the first one that fails, with its
 * Problem and a message for the user. A default result means the name can be used.
 */
#include "ScheduleNames.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>

namespace rtb {

namespace {

ScheduleNameCheck refused(ScheduleNameCheck::Problem problem, const QString& message) {
    return {problem, message};
}

} // namespace

bool isForbiddenNameCharacter(QChar c) {
    // A backslash is refused too: the names are shared with schedules made on Windows.
    return c == u'/' || c == u'\\' || c == QChar(0) || c.category() == QChar::Other_Control;
}

ScheduleNameCheck checkScheduleName(const QString& appFolder, const QString& name) {
    using Problem = ScheduleNameCheck::Problem;
    // Only a name of blanks alone counts as empty; a name with leading or trailing blanks is
    // otherwise checked as typed.
    if (name.trimmed().isEmpty())
        return refused(Problem::Empty, QStringLiteral("Please enter a name for the Schedule."));
    if (name == u"." || name == u"..")
        return refused(Problem::DotName,
                       QStringLiteral("\"%1\" cannot be used as a Schedule name.").arg(name));
    if (std::any_of(name.cbegin(), name.cend(), isForbiddenNameCharacter))
        return refused(Problem::BadCharacter,
                       QStringLiteral("A Schedule name cannot contain \"/\", \"\\\" or control "
                                      "characters."));
    // The limit is on the bytes of the name as encoded for the file system, not on its characters,
    // so a letter that takes two bytes counts twice.
    if (QFile::encodeName(name).size() > NAME_MAX)
        return refused(Problem::TooLong,
                       QStringLiteral("The Schedule name is too long: a folder name can hold at "
                                      "most %1 bytes.")
                           .arg(NAME_MAX));
    const QFileInfo entry(appFolder + name);
    // A folder holding rtb.ini is reported as a schedule. This test comes before the next one, so
    // such a folder is never reported merely as a taken name.
    if (entry.isDir() && QFileInfo::exists(appFolder + name + QStringLiteral("/rtb.ini")))
        return refused(Problem::ScheduleExists,
                       QStringLiteral("A Schedule named \"%1\" already exists.").arg(name));
    // isSymLink catches a link whose target is gone, which exists() reports as absent because it
    // follows the link.
    if (entry.exists() || entry.isSymLink())
        return refused(Problem::NameTaken,
                       QStringLiteral("The name \"%1\" is already used by another file or folder "
                                      "in \"%2\". Please choose another name.")
                           .arg(name, appFolder));
    return {};
}

} // namespace rtb
