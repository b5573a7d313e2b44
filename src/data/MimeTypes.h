#pragma once

#include <QString>

namespace rtb::MimeTypes {

// The private formats of what the program drags and puts on the clipboard, one per kind of
// thing carried, so that the side that writes and the side that reads cannot disagree.
inline const QString kEmployee = QStringLiteral("application/x-rotabeam-employee");
inline const QString kPositionTemplate = QStringLiteral("application/x-rotabeam-position-template");
inline const QString kTemplateSet = QStringLiteral("application/x-rotabeam-template-set");
inline const QString kTag = QStringLiteral("application/x-rotabeam-tag");
inline const QString kBoardItem = QStringLiteral("application/x-rotabeam-board-item");

} // namespace rtb::MimeTypes
