#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace rtb {

// Adds entries to a finished PDF's document information dictionary and its catalog by
// appending an incremental update, so the bytes written before stay untouched. nullopt when
// the file is not laid out as expected (a cross-reference table and a trailer naming /Root).
std::optional<QByteArray> appendPdfUpdate(const QByteArray& pdf,
                                          const QList<std::pair<QByteArray, QString>>& info,
                                          const QByteArray& catalogEntries);

} // namespace rtb
