#pragma once

#include "PlannerItem.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace rtb {

// One board item on the system clipboard, in the board's own format: every property of the
// item (its length rather than its place, which the paste decides) as a small JSON object
// under a private MIME type (MimeTypes::kBoardItem).
namespace BoardClipboard {

QByteArray encode(const PlannerItem& item);
// The item the bytes describe: times from day 0 keeping the copied time of day and length, no
// key, no identity. Nothing for bytes that are not such an item (another program's data under
// our type, a damaged or hostile payload): every field is checked for type and range.
std::optional<PlannerItem> decode(const QByteArray& bytes);

} // namespace BoardClipboard

} // namespace rtb
