/*
 * Builds the schema of each table of a schedule and of the report work table. Each function
 * returns a new Schema with its name and ordered fields; employee() also adds a calculated field
 * and named orderings, and temp() adds one ordering. The helpers start from a plain optional
 * column, then mark it required with an optional label or give it a default. Each helper takes the
 * FieldDef by value and returns the changed copy, so the calls nest. The employee schema looks up
 * field positions only after its field list is complete, so its calculated name depends on the
 * field order set above it.
 */
#include "Schemas.h"

namespace rtb::Schemas {

namespace {

using T = FieldType;

// A column that is not required and has no label and no default; only String columns pass a size
// here, so all other types keep 0.
FieldDef col(const char* name, T type, int size = 0) {
    return FieldDef{QString::fromLatin1(name), type, size, false, QString(), QVariant()};
}

// A null label keeps the empty label that col() gave, as for the Name and Description of templates
// and tags.
FieldDef required(FieldDef f, const char* label = nullptr) {
    f.required = true;
    if (label)
        f.label = QString::fromLatin1(label);
    return f;
}

// Employee is the only caller: 0.0 for Salary, true for Hourly and the AllDay flags, false for
// CanWork.
FieldDef withDefault(FieldDef f, QVariant value) {
    f.defaultValue = std::move(value);
    return f;
}

} // namespace

// The initializer list holds 23 fields, FName at 0 through HPhone at 22; the loops below append
// after them, so their positions follow from this count.
Schema employee() {
    Schema s;
    s.name = QStringLiteral("CDSEmp");
    s.fields = {
        required(col("FName", T::String, 30), "First Name"),
        required(col("LName", T::String, 30), "Last Name"),
        required(col("Level", T::String, 30), "Position / Employment Level"),
        col("Hours", T::Single),
        col("Phone", T::String, 15),
        withDefault(col("Salary", T::Currency), 0.0),
        col("eMail", T::String, 50),
        col("Address", T::String, 50),
        col("Address2", T::String, 50),
        col("City", T::String, 30),
        col("State", T::String, 15),
        col("Zip", T::String, 10),
        required(col("ID", T::Integer), "Employee ID"),
        col("DateHired", T::Date),
        col("Color", T::Integer),
        col("Terminated", T::Boolean),
        col("TermDate", T::Date),
        col("TermNotes", T::Memo),
        col("SSN", T::String, 11),
        col("BirthDay", T::Date),
        withDefault(col("Hourly", T::Boolean), true),
        col("Extension", T::String, 6),
        col("HPhone", T::String, 15),
    };
    // The day names are composed, so FieldDef is spelled out in place of col(): MonAllDay lands at
    // 23 and SunAllDay at 29, each defaulting to true.
    for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"})
        s.fields.append(withDefault(
            FieldDef{
                QString::fromLatin1(day) + QLatin1String("AllDay"), T::Boolean, 0, false, {}, {}},
            true));
    // From and To alternate within each day, MonFrom at 30 and MonTo at 31, through SunTo at 43.
    for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}) {
        s.fields.append(
            FieldDef{QString::fromLatin1(day) + QLatin1String("From"), T::Time, 0, false, {}, {}});
        s.fields.append(
            FieldDef{QString::fromLatin1(day) + QLatin1String("To"), T::Time, 0, false, {}, {}});
    }
    // CanWork comes last, at 44, making 45 stored fields.
    s.fields.append(withDefault(col("CanWork", T::Boolean), false));

    // The lambda captures these positions as plain integers (0 and 1 here), so they must be read
    // after every field is in place.
    const int fname = s.fieldIndex(u"FName");
    const int lname = s.fieldIndex(u"LName");
    // The display name keeps the blank even when a part is empty.
    s.calcFields = {CalcFieldDef{
        QStringLiteral("FLName"), 60, [fname, lname](std::span<const QVariant> row) -> QVariant {
            // FName "Ann" with an empty LName gives "Ann " with a trailing blank, and an empty
            // FName gives a leading one.
            return QString(row[fname].toString() + u' ' + row[lname].toString());
        }}};

    // Each key list backs two orderings that differ only in the last flag, matching the Dec names;
    // last name, then first name, breaks ties in every list.
    const QStringList name{QStringLiteral("LName"), QStringLiteral("FName")};
    const QStringList level{QStringLiteral("Level"), QStringLiteral("LName"),
                            QStringLiteral("FName")};
    const QStringList seniority{QStringLiteral("DateHired"), QStringLiteral("LName"),
                                QStringLiteral("FName")};
    // Unlike the six sort orderings, the TermDate ordering is built with its third flag false and
    // orders on that single column.
    s.indexes = {
        {QString::fromLatin1(kIndxName), name, true, false},
        {QString::fromLatin1(kIndxNameDec), name, true, true},
        {QString::fromLatin1(kIndxLevel), level, true, false},
        {QString::fromLatin1(kIndxLevelDec), level, true, true},
        {QString::fromLatin1(kIndxSeniority), seniority, true, false},
        {QString::fromLatin1(kIndxSeniorityDec), seniority, true, true},
        {QString::fromLatin1(kIndxTerminate), {QStringLiteral("TermDate")}, false, true},
    };
    return s;
}

// No field is required here and there is no named ordering, unlike employee.
Schema plan() {
    Schema s;
    s.name = QStringLiteral("CDSPlan");
    s.fields = {
        col("StartTime", T::DateTime), col("EndTime", T::DateTime),   col("Key", T::String, 40),
        col("Notes", T::Memo),         col("Subject", T::String, 30), col("Layer", T::Integer),
        col("EmpID", T::Integer),      col("TrackColor", T::Integer), col("Tags", T::String, 8),
        col("Name", T::String, 8),     col("Image", T::Integer),
    };
    return s;
}

Schema hours() {
    Schema s;
    s.name = QStringLiteral("CDSHours");
    s.fields = {
        col("Key", T::String, 40),   col("FName", T::String, 30), col("LName", T::String, 20),
        col("Hours", T::Single),     col("Date", T::DateTime),    col("EmpID", T::Integer),
        col("DateEnd", T::DateTime), col("Tags", T::String, 8),
    };
    return s;
}

// Only the ID is AutoInc; Name and Description are required with no label.
Schema templates() {
    Schema s;
    s.name = QStringLiteral("CDSTemplate");
    s.fields = {
        col("ID", T::AutoInc),
        required(col("Name", T::String, 30)),
        required(col("Description", T::String, 75)),
    };
    return s;
}

Schema tempItems() {
    Schema s;
    s.name = QStringLiteral("CDSTempItems");
    s.fields = {
        col("ID", T::Integer),       col("Day", T::Integer),    col("Position", T::String, 50),
        col("Text", T::String, 255), col("Start", T::DateTime), col("End", T::DateTime),
        col("Image", T::Integer),    col("Name", T::String, 8),
    };
    return s;
}

// Only Type carries a label among the four required fields; ID is AutoInc as in templates.
Schema tags() {
    Schema s;
    s.name = QStringLiteral("CDSTags");
    s.fields = {
        required(col("Name", T::String, 30)),
        required(col("Description", T::String, 60)),
        required(col("Image", T::Integer)),
        required(col("Type", T::Boolean), "Tag Type"),
        col("Note", T::String, 255),
        col("Adjustment1", T::String, 20),
        col("Adjustment2", T::Integer),
        col("Adjustment3", T::String, 20),
        col("ID", T::AutoInc),
        col("Deleted", T::Boolean),
    };
    return s;
}

// This table is built for reports and never written to a file; its seven day columns each hold one
// day's text.
Schema temp() {
    Schema s;
    s.name = QStringLiteral("CDSTemp");
    // A weekly schedule's day holds every shift of that day, one time range a line.
    constexpr int kDayColumn = 200;
    s.fields = {
        col("Name", T::String, 30),
        col("First", T::String, kDayColumn),
        col("Second", T::String, kDayColumn),
        col("Third", T::String, kDayColumn),
        col("Fourth", T::String, kDayColumn),
        col("Fifth", T::String, kDayColumn),
        col("Sixth", T::String, kDayColumn),
        col("Seventh", T::String, kDayColumn),
        col("ID", T::Integer),
        col("RegHours", T::Float),
        col("OTHours", T::Float),
        col("Salary", T::Currency),
        col("Hourly", T::Currency),
        col("BonusHours", T::Float),
        col("RegPay", T::Currency),
        col("OTPay", T::Currency),
        col("BonusPay", T::Currency),
        col("Total", T::Currency),
        col("Day", T::String, 10),
        col("Month", T::String, 12),
        col("Date", T::Date),
        col("Notes", T::String, 300),
        col("MonthNum", T::Integer),
    };
    // The single ordering sorts on MonthNum, then Month, then Date, with both flags false.
    s.indexes = {{QString::fromLatin1(kIndxDate),
                  {QStringLiteral("MonthNum"), QStringLiteral("Month"), QStringLiteral("Date")},
                  false,
                  false}};
    return s;
}

} // namespace rtb::Schemas
