#pragma once

class QDateTimeEdit;

namespace rtb {

// A click into a date or time box selects the whole part under the mouse (hour, minutes, day,
// ...), so the digits typed next replace it. Without this the caret lands inside a part that is
// already full and every digit is refused until the part is selected by hand.
void selectSectionOnClick(QDateTimeEdit* edit);

} // namespace rtb
