#pragma once

#include "EmployeeIds.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace rtb {

class DataSet;
class PositionFilters;
class PositionTemplates;
class Schedule;
class StaffPrompts;

// What the employee dialog EmployeeDialog does, apart from its widgets: the opening steps of add
// and edit mode, ID allocation and the uniqueness check, the checks when a box loses the focus, the
// pay-type buttons, OK and Add Another. The dialog's boxes write straight into the current CDSEmp
// record through setField().
class EmployeeDialogLogic {
public:
    // A newly entered position gets its filter entry and its template entry; the checks'
    // messages go to `prompts`.
    EmployeeDialogLogic(Schedule& schedule, PositionFilters& filters, StaffPrompts& prompts,
                        PositionTemplates& templates);

    Schedule& schedule() { return m_schedule; }

    // Edit mode while the ID box is read-only.
    bool idReadOnly = false;
    // Set when the dialog is shown again on a record the table refused to store: the pending
    // record is kept instead of a new one being started.
    bool resumePending = false;

    // What the dialog shows.
    QString caption;
    QString idLabel;
    bool addAnotherVisible = true;
    int currentTab = 0;
    bool hourly = true; // the pay-type buttons: "Hourly" or "Yearly Salary"
    int shownColor = 0; // the colour the colour box shows, 0x00BBGGRR
    EmployeeIdList ids; // EmployeeIDs and NextAvailableID

    void prepare();
    void makeIdArray();
    void getNextAvailableId();
    // Puts NextAvailableID into the record; returns it for the ID box.
    int useNextAvailableId();

    // Checks when a box loses the focus; false means the focus goes back to the box.
    bool checkIdOnLeave(const QString& text); // may also empty the record's ID
    bool checkFirstNameOnLeave(const QString& text);
    bool checkLastNameOnLeave(const QString& text);
    bool checkPositionOnLeave(const QString& text);
    // A date box (hire date, birthday) left with `text`: a date, or nothing, is written to
    // `field`; any other text is refused with a message and the field keeps its value.
    bool checkDateOnLeave(const QString& field, const QString& text);

    void chooseHourly();
    void chooseSalary();

    // The messages for empty required fields; the dialog then closes with OK.
    void confirm();
    // Stores the record and starts another; throws DataError when the table refuses.
    void addAnother();

    // Writes a box's value into the current record, putting the record into editing first.
    void setField(const QString& name, const QVariant& value);
    // Hours 0, Terminated False and, while empty, Color from the colour box.
    // The "... is required." message of each empty required box, in the dialog's order.
    void reportMissingNames();
    void completeNewRecord();
    // Posts the pending record. In add mode an ID taken meanwhile is refused first, since
    // the uniqueness check runs only when the ID box loses the focus. Throws DataError.
    void storeRecord();

private:
    void openAddMode();
    bool fieldEmpty(const char* name) const;

    DataSet& m_emp;
    Schedule& m_schedule;
    PositionFilters& m_filters;
    StaffPrompts& m_prompts;
    PositionTemplates& m_templates;
};

} // namespace rtb
