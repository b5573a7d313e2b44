#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace rtb {

// Colours are 0x00BBGGRR, as the tables store them.
inline constexpr int kDefaultTrackColor = 0x00FCDBC1;
inline constexpr int kDefaultCaptionColor = 0x00F5D089;
inline constexpr int kTemplateColor = 0x0031B6FD;
inline constexpr auto kDefaultItemName = "PlannerItem0";
inline constexpr auto kDefaultCaptionText = "Replaced by Start and End time";

enum class ItemShape { Rectangular, Rounded, Hexagon, Custom };

// One item of the board: a shift or a template item, mirroring one CDSPlan row.
// Times are stored date-times (days since 1899-12-30). The start lies on `startDay`; the end
// lies `endDays` days later, or on the next day when it is earlier in the day than the start.
struct PlannerItem {
    int id = 0; // identity on the board, stable while the item lives

    double startDay = 0; // whole day
    double startTod = 0; // fraction of a day
    double endTod = 0;
    int endDays = 0;

    QStringList notes; // the item's text lines
    QString caption = QString::fromLatin1(kDefaultCaptionText);
    int employeeId = 0; // -1 for a template item
    QString tagList = QString::fromLatin1(kDefaultItemName);
    int layer = 0;
    int trackColor = kDefaultTrackColor;
    int imageId = -1;
    QList<int> imageIndexList;
    int captionBkg = kDefaultCaptionColor;
    int captionBkgTo = kDefaultCaptionColor;
    int color = -1; // body colour chosen in the editor; -1: the style's own
    ItemShape shape = ItemShape::Rectangular;
    bool showDeleteButton = false;
    QString key;

    double startTime() const { return startDay + startTod; }
    double endTime() const {
        const int days = endDays > 0 ? endDays : (endTod < startTod ? 1 : 0);
        return startDay + days + endTod;
    }
    // Sets the start keeping the day; the end keeps its own time of day.
    void setStartTod(double tod) { startTod = tod; }
    // Takes only the time of day of `t`, unless its date is later than the start's.
    void setEndTime(double t);
    // Places the item at start `s` and end `e` (both whole date-times).
    void setTimes(double s, double e);
    // The length in days (never negative).
    double length() const { return endTime() - startTime(); }
};

// The time of day of a stored date-time, as a fraction.
double timeOfDay(double t);
double dayOf(double t);
// Rounded to whole minutes.
double roundToMinutes(double t);

} // namespace rtb
