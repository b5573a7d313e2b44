#pragma once

#include <QString>

namespace rtb {

class BoardController;
struct DragSource;

// A drop that landed on a board item, after the drop on its cell: an employee from the list
// fills an open slot (the slot becomes the employee's shift with its hours row); a tag entry
// adds its note, its ID and its icon to any item, and for a shift its tag list to the hours
// row. Anything else changes nothing here.
//
// Throws DataError, changing nothing, when the tag would not fit the item's stored tag list.
void dropOnItem(BoardController& board, const DragSource& source, int itemId);

// The tag list `list` with `tagId` appended ("3" + 7 = "3,7"; a list that holds no tags, such
// as the default "PlannerItem0", becomes the ID alone).
QString appendedTagList(const QString& list, int tagId);

} // namespace rtb
