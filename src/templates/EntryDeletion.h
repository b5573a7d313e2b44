#pragma once

#include "board/DragSource.h"

#include <QString>

namespace rtb {

class BoardPlacing;
class Schedule;

// What dropping a side panel entry on the Delete image does.
struct EntryDeletion {
    enum class Outcome {
        Refused,         // not a panel entry: nothing happens
        TagDeleted,      // the tag is marked deleted; its entry goes
        SetDeleted,      // the template set and its items are gone
        PositionInUse,   // `message` says why the position stays
        PositionRemoved, // the position left the list; the schedule is to be saved and reopened
    };
    Outcome outcome = Outcome::Refused;
    QString message;
};

// The Delete image takes panel entries only: employees and shifts cannot be deleted on it.
bool deleteImageAccepts(const DragSource& source);

// An entry dropped on the Delete image: a tag entry deletes its tag, a template set entry its set
// (and ends the set press), a position entry its position unless an employee of the list's
// current view holds it.
EntryDeletion deleteDroppedEntry(Schedule& schedule, BoardPlacing& placing,
                                 const DragSource& source);

} // namespace rtb
