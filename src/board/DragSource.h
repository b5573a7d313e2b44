#pragma once

#include <QString>

class QMimeData;

namespace rtb {

// Where a drag onto the board comes from. Each source has a MIME type of its own (MimeTypes), so
// the board knows the kind from the data alone; panel entries also carry the two attributes the
// drop rules read: their image index (-1 for position template and template set entries) and their
// numeric tag (the set's CDSTemplate.ID, or the tag's CDSTags.ID).
struct DragSource {
    enum class Kind { None, EmployeeList, PositionTemplate, TemplateSet, TagEntry };

    Kind kind = Kind::None;
    int employeeId = 0;  // employee list: the dragged employee
    int imageIndex = -1; // panel entries
    int numericTag = 0;  // panel entries
    QString caption;     // position template entry: the position name

    bool isPanelEntry() const {
        return kind == Kind::PositionTemplate || kind == Kind::TemplateSet ||
               kind == Kind::TagEntry;
    }

    static DragSource employee(int id);
    static DragSource positionTemplate(const QString& position);
    static DragSource templateSet(int setId);
    static DragSource tagEntry(int tagId, int imageIndex);

    // What a drag of this source carries; the caller owns the result.
    QMimeData* toMime() const;
    // The source a drag's data names; Kind::None for data of any other kind or data that does
    // not read (another program's drag, a damaged payload).
    static DragSource fromMime(const QMimeData* mime);
};

} // namespace rtb
