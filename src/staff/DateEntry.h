#pragma once

#include <QDate>
#include <QString>

// Dates as the employee dialog's date boxes take them: month/day/year with "/" between, as
// they are shown. Only the characters of kCharacters can be typed into such a box.
namespace rtb::DateEntry {

inline const QString kCharacters = QStringLiteral("0123456789/");

// "3/14/1990" and "03/14/1990" (month, day, four-digit year), or the eight digits "03141990";
// a null date for anything else, an impossible day included ("2/30/1990").
QDate parse(const QString& text);
// "3/14/1990": the way the boxes show a date.
QString format(QDate date);
// Whether `text` holds only characters a date box takes.
bool typeable(const QString& text);

} // namespace rtb::DateEntry
