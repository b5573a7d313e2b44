/*
 * Converts one PlannerItem to a compact JSON object and back. encode writes every field plus a
 * format tag and a version; decode accepts only bytes carrying the same tag and version. decode
 * rejects the whole item when any field is missing, has the wrong JSON type or is out of range, so
 * a partly valid payload gives nothing. Times are written absolute, but decode keeps only the
 * start's time of day and the length.
 */
#include "BoardClipboard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>

namespace rtb::BoardClipboard {

namespace {

constexpr auto kFormat = "rotabeam-board-item";
constexpr int kVersion = 1;
constexpr qsizetype kMaxBytes = 1 << 20; // far above any item; a bound for foreign data
// A length of more than a year's days is rejected.
constexpr double kMaxLengthDays = 366;

// JSON numbers are doubles, so a value counts as an int only if it is finite, whole and within
// lo..hi: 42.0 passes, 3.5 and 1e300 fail. A missing key gives an undefined value, which is not a
// double, so it fails. On failure `out` is left unchanged.
bool readInt(const QJsonObject& o, const char* key, int& out, qint64 lo, qint64 hi) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || d < double(lo) || d > double(hi))
        return false;
    out = int(d);
    return true;
}

bool readColor(const QJsonObject& o, const char* key, int& out, bool allowNone = false) {
    // Colors are 24-bit RGB, 0 to 0xFFFFFF; with allowNone, -1 passes as well.
    return readInt(o, key, out, allowNone ? -1 : 0, 0xFFFFFF);
}

bool readText(const QJsonObject& o, const char* key, QString& out) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

} // namespace

QByteArray encode(const PlannerItem& item) {
    QJsonObject o;
    o.insert(QStringLiteral("format"), QLatin1String(kFormat));
    o.insert(QStringLiteral("version"), kVersion);
    o.insert(QStringLiteral("startTime"), item.startTime());
    o.insert(QStringLiteral("endTime"), item.endTime());
    o.insert(QStringLiteral("length"), item.length());
    o.insert(QStringLiteral("text"), QJsonArray::fromStringList(item.notes));
    o.insert(QStringLiteral("captionText"), item.caption);
    // Keys and fields differ here (employeeId under "tag", tagList under "name"); decode reads the
    // same keys, so both sides must change together.
    o.insert(QStringLiteral("tag"), item.employeeId);
    o.insert(QStringLiteral("name"), item.tagList);
    o.insert(QStringLiteral("layer"), item.layer);
    o.insert(QStringLiteral("trackColor"), item.trackColor);
    o.insert(QStringLiteral("imageId"), item.imageId);
    QJsonArray images;
    for (int i : item.imageIndexList)
        images.append(i);
    o.insert(QStringLiteral("imageIndexList"), images);
    o.insert(QStringLiteral("captionBkg"), item.captionBkg);
    o.insert(QStringLiteral("captionBkgTo"), item.captionBkgTo);
    o.insert(QStringLiteral("color"), item.color);
    o.insert(QStringLiteral("shape"), int(item.shape));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<PlannerItem> decode(const QByteArray& bytes) {
    // Empty input or input over 1 MiB is refused before any parsing.
    if (bytes.isEmpty() || bytes.size() > kMaxBytes)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    // toInt(-1) turns a missing or non-integer version into -1, which fails the check.
    if (o.value(QStringLiteral("format")).toString() != QLatin1String(kFormat) ||
        o.value(QStringLiteral("version")).toInt(-1) != kVersion)
        return std::nullopt;

    PlannerItem item;
    const QJsonValue start = o.value(QStringLiteral("startTime"));
    const QJsonValue length = o.value(QStringLiteral("length"));
    if (!start.isDouble() || !length.isDouble())
        return std::nullopt;
    const double s = start.toDouble();
    const double len = length.toDouble();
    if (!std::isfinite(s) || !std::isfinite(len) || len < 0 || len > kMaxLengthDays)
        return std::nullopt;
    // For example, a start of 45000.75 with a length of 0.5 becomes 0.75 to 1.25: 18:00 on day 0
    // to 06:00 on the next day.
    item.setTimes(timeOfDay(s), timeOfDay(s) + len);

    const QJsonValue text = o.value(QStringLiteral("text"));
    if (!text.isArray())
        return std::nullopt;
    // A single non-string line rejects the whole item.
    for (const QJsonValue& line : text.toArray()) {
        if (!line.isString())
            return std::nullopt;
        item.notes.append(line.toString());
    }
    int shape = 0;
    // Checked in order; the first failure stops decoding. Only "color" may be -1, and shape must
    // be 0 to 3 to become an ItemShape.
    if (!readText(o, "captionText", item.caption) || !readText(o, "name", item.tagList) ||
        !readInt(o, "tag", item.employeeId, INT32_MIN, INT32_MAX) ||
        !readInt(o, "layer", item.layer, INT32_MIN, INT32_MAX) ||
        !readColor(o, "trackColor", item.trackColor) ||
        !readInt(o, "imageId", item.imageId, -1, INT32_MAX) ||
        !readColor(o, "captionBkg", item.captionBkg) ||
        !readColor(o, "captionBkgTo", item.captionBkgTo) ||
        !readColor(o, "color", item.color, true) || !readInt(o, "shape", shape, 0, 3))
        return std::nullopt;
    item.shape = ItemShape(shape);
    const QJsonValue images = o.value(QStringLiteral("imageIndexList"));
    if (!images.isArray())
        return std::nullopt;
    for (const QJsonValue& v : images.toArray()) {
        // The -2 default stands for non-numbers; the isDouble test rejects those anyway. Negative
        // indices are refused.
        const double d = v.toDouble(-2);
        if (!v.isDouble() || d != std::floor(d) || d < 0 || d > INT32_MAX)
            return std::nullopt;
        item.imageIndexList.append(int(d));
    }
    return item;
}

} // namespace rtb::BoardClipboard
