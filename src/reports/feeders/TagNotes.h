#pragma once

#include <QString>
#include <QStringView>

namespace rtb {

class ReportTagTable;

// The notes of the tags a shift carries, in list order, for the notes report. Tags of any kind
// count, deleted ones too; tags without a note are skipped. Notes are joined by a line feed and
// a carriage return, except after a first note of a single character, which the next one follows
// directly.
QString tagNotes(QStringView tagList, const ReportTagTable& tags);

} // namespace rtb
