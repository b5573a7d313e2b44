#pragma once

#include <QString>
#include <QVariant>

namespace rtb {

// The edit masks of the employee dialog's phone, extension and SSN boxes, written with "0" for
// a required digit and "9" for an optional one; every other character is a literal that the
// stored value keeps. An unfilled place is stored as a blank.
namespace FieldMask {

inline const QString kPhone = QStringLiteral("(999) 000-0000");
inline const QString kExtension = QStringLiteral("x 9999");
inline const QString kSsn = QStringLiteral("000-00-0000");
inline constexpr QChar kBlank = u'_';

enum class Fill { Empty, Partial, Complete };

// The same mask in QLineEdit's notation, "_" showing the blanks.
QString inputMask(const QString& mask);
// How far `text` (the box's text as shown, "_" or blank for unfilled places) fills the mask.
Fill fill(const QString& mask, const QString& text);
// The value stored for `text`: the literals with the digits in their places, blanks for the
// unfilled ones; null when no digit was typed.
QVariant storedValue(const QString& mask, const QString& text);
// The text a box shows for a stored value (blanks for unfilled places).
QString displayText(const QString& mask, const QVariant& stored);
// Where typing goes on in `text`: the first place of the mask still without a digit; -1 when
// every place is filled.
qsizetype firstOpenPlace(const QString& mask, const QString& text);

} // namespace FieldMask

} // namespace rtb
