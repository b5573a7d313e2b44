#include "reports/feeders/TagNotes.h"

#include "reports/feeders/ReportTags.h"

namespace rtb {

QString tagNotes(QStringView tagList, const ReportTagTable& tags) {
    QString text;
    for (const ReportTag* tag : tags.tagsOf(tagList)) {
        if (tag->note.isEmpty())
            continue;
        // The printed notes have always been separated this way, and only once the text
        // is longer than one character.
        if (text.length() > 1)
            text += u"\n\r";
        text += tag->note;
    }
    return text;
}

} // namespace rtb
