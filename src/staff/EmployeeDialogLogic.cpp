/*
 * Drives the employee dialog apart from its widgets. prepare picks edit mode when idReadOnly is
 * set; otherwise it starts a new record in add mode, or resumes a refused one. The focus-leave
 * checks validate a box's text and write it into the current CDSEmp record through setField.
 * storeRecord posts that record. In add mode the existing IDs are collected before the record is
 * appended, so the next free ID can be offered and a duplicate refused twice: when the ID box is
 * left, and again when the record is posted. A position typed in for the first time is registered
 * with the schedule, the filters and the templates. Every message goes through the prompts.
 */
#include "EmployeeDialogLogic.h"

#include "DateEntry.h"
#include "PositionFilters.h"
#include "PositionTemplates.h"
#include "StaffPrompts.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "schedule/Schedule.h"

namespace rtb {

namespace {

const QString kNotUnique = QStringLiteral("Employee ID must be unique. Please enter a new value.");

} // namespace

EmployeeDialogLogic::EmployeeDialogLogic(Schedule& schedule, PositionFilters& filters,
                                         StaffPrompts& prompts, PositionTemplates& templates)
    : m_emp(schedule.employees()), m_schedule(schedule), m_filters(filters), m_prompts(prompts),
      m_templates(templates) {}

bool EmployeeDialogLogic::fieldEmpty(const char* name) const {
    return m_emp.asString(QString::fromLatin1(name)).isEmpty();
}

void EmployeeDialogLogic::setField(const QString& name, const QVariant& value) {
    // Only a browsing record is put into editing. A record already in Insert or Edit keeps its
    // state, so a pending new record stays new.
    if (m_emp.state() == DataSet::State::Browse)
        m_emp.edit();
    m_emp.setValue(name, value);
}

void EmployeeDialogLogic::prepare() {
    if (!m_emp.active())
        return;
    // Each opening of the dialog starts on the first tab.
    currentTab = 0;
    if (idReadOnly) {
        caption = QStringLiteral("Editing ") + m_emp.asString(u"FLName");
        addAnotherVisible = false;
        idLabel = QStringLiteral("Note: Employee ID is not editable.");
        // The buttons show the record's own pay type.
        hourly = m_emp.isNull(u"Hourly") || m_emp.asBoolean(u"Hourly");
        if (!m_emp.isNull(u"Color"))
            shownColor = m_emp.asInteger(u"Color");
        return;
    }
    caption = QStringLiteral("Add Employee");
    addAnotherVisible = true;
    // A refused post keeps its pending Insert record. The ID list from the last collect is kept
    // too, so the same NextAvailableID is shown again.
    if (resumePending && m_emp.state() == DataSet::State::Insert) {
        idLabel = QStringLiteral("The Next Available Employee ID is ") +
                  QString::number(ids.NextAvailableID);
        return;
    }
    openAddMode();
}

void EmployeeDialogLogic::openAddMode() {
    // The IDs are collected before append(), so the walk over the table happens before the new
    // record exists.
    makeIdArray();
    getNextAvailableId();
    m_emp.append();
    // The hire date is stored as an OLE date number.
    m_emp.setValue(u"DateHired", toOleDate(Clock::today()));
    hourly = true;
    shownColor = 0;
}

void EmployeeDialogLogic::makeIdArray() {
    // This only empties and sizes the list. getNextAvailableId then replaces ids as a whole.
    ids.EmployeeIDs.clear();
    ids.EmployeeIDs.reserve(m_emp.recordCount());
}

void EmployeeDialogLogic::getNextAvailableId() {
    // This replaces both the list and NextAvailableID. For example, IDs 3, 7 and 5 give 8.
    ids = EmployeeIdList::collect(m_emp);
    idLabel =
        QStringLiteral("The Next Available Employee ID is ") + QString::number(ids.NextAvailableID);
}

int EmployeeDialogLogic::useNextAvailableId() {
    // Going through setField puts a browsing record into editing first.
    setField(QStringLiteral("ID"), ids.NextAvailableID);
    return ids.NextAvailableID;
}

bool EmployeeDialogLogic::checkIdOnLeave(const QString& text) {
    // In edit mode the ID cannot change, so any text passes.
    if (idReadOnly || !m_emp.active())
        return true;
    bool number = false;
    const int id = text.toInt(&number);
    // -1 marks a template item in the shift table, so IDs start at 1.
    if (!text.isEmpty() && (!number || id < 1)) {
        m_prompts.showMessage(QStringLiteral(
            "Employee ID must be a whole number greater than 0. Please enter a new value."));
        setField(QStringLiteral("ID"), QVariant());
        return false;
    }
    // The text is compared with the decimal form of each collected ID.
    if (ids.contains(text)) {
        m_prompts.showMessage(kNotUnique);
        // A refused ID is also cleared from the record, not only from the box.
        setField(QStringLiteral("ID"), QVariant());
        return false;
    }
    setField(QStringLiteral("ID"), text.isEmpty() ? QVariant() : QVariant(id));
    return true;
}

bool EmployeeDialogLogic::checkFirstNameOnLeave(const QString& text) {
    if (!text.isEmpty())
        return true;
    m_prompts.showMessage(
        QStringLiteral("First Name must have a value. Please enter a First Name."));
    return false;
}

bool EmployeeDialogLogic::checkLastNameOnLeave(const QString& text) {
    if (!text.isEmpty())
        return true;
    m_prompts.showMessage(QStringLiteral("Last Name must have a value. Please enter a Last Name."));
    return false;
}

bool EmployeeDialogLogic::checkPositionOnLeave(const QString& text) {
    // A known position passes with no further work.
    if (m_schedule.positions().contains(text)) // exact, letter case included
        return true;
    if (text.isEmpty()) {
        m_prompts.showMessage(
            QStringLiteral("Position / Employment Level must have a value. Please enter a "
                           "Position / Employment Level"));
        return false;
    }
    // A quote would break the list's filter and "&" would turn into a ribbon accelerator.
    if (text.contains(u'\'') || text.contains(u'&')) {
        m_prompts.showMessage(
            QStringLiteral("Position / Employment Level may not contain ' or &. Please "
                           "enter another name."));
        return false;
    }
    // A new position is registered in this order: the schedule's list, a filter entry, then a
    // template item.
    m_schedule.addPosition(text);
    m_filters.addFilter(text);
    m_templates.addTemplateItem(text);
    return true;
}

bool EmployeeDialogLogic::checkDateOnLeave(const QString& field, const QString& text) {
    QVariant value;
    // Text that is only spaces counts as empty and clears the field.
    if (!text.trimmed().isEmpty()) {
        const QDate date = DateEntry::parse(text);
        if (!date.isValid()) {
            m_prompts.showMessage(QStringLiteral("'%1' is not a valid date. Please type it as "
                                                 "month/day/year, for example 3/14/1990.")
                                      .arg(text.trimmed()));
            return false;
        }
        value = toOleDate(date);
    }
    // An unchanged box leaves the record as it is.
    const QVariant stored = m_emp.value(field);
    // The box counts as unchanged when both sides are null, or both hold the same OLE number.
    // Retyping the stored date writes nothing, so a browsing record is not put into editing.
    const bool same = value.isValid() ? (stored.isValid() && !stored.isNull() &&
                                         stored.toDouble() == value.toDouble())
                                      : (!stored.isValid() || stored.isNull());
    if (!same)
        setField(field, value);
    return true;
}

void EmployeeDialogLogic::chooseHourly() {
    // Both the buttons' state and the record's field change.
    hourly = true;
    setField(QStringLiteral("Hourly"), true);
}

void EmployeeDialogLogic::chooseSalary() {
    hourly = false;
    setField(QStringLiteral("Hourly"), false);
}

void EmployeeDialogLogic::confirm() {
    if (!m_emp.active())
        return;
    reportMissingNames();
}

void EmployeeDialogLogic::reportMissingNames() {
    // The checks read the record, not the boxes, so each message reflects what setField has
    // already written.
    if (fieldEmpty("LName"))
        m_prompts.showMessage(QStringLiteral("Last Name is required."));
    if (fieldEmpty("FName"))
        m_prompts.showMessage(QStringLiteral("First Name is required."));
    if (fieldEmpty("ID"))
        m_prompts.showMessage(QStringLiteral("Employee ID is required."));
    if (fieldEmpty("Level"))
        m_prompts.showMessage(QStringLiteral("Position / Employment Level is required."));
}

void EmployeeDialogLogic::completeNewRecord() {
    // Color is filled only while it is null, so a colour already in the record is kept.
    setField(QStringLiteral("Hours"), 0);
    setField(QStringLiteral("Terminated"), false);
    if (m_emp.isNull(u"Color"))
        setField(QStringLiteral("Color"), shownColor);
}

void EmployeeDialogLogic::storeRecord() {
    // Only a new record with an ID is checked, against the list from the last collect. An edited
    // record, or a null ID, goes straight to post.
    if (m_emp.state() == DataSet::State::Insert && !m_emp.isNull(u"ID") &&
        ids.contains(m_emp.asString(u"ID")))
        throw DataError(kNotUnique);
    m_emp.post();
}

void EmployeeDialogLogic::addAnother() {
    // Without a last name nothing is stored here.
    if (m_emp.active() && !fieldEmpty("LName")) {
        completeNewRecord();
        reportMissingNames(); // the last name is known to be there
        // If storeRecord throws, the tab reset and openAddMode are skipped, and the DataError
        // reaches the caller.
        storeRecord();
        currentTab = 0;
    }
    // Starting the next record posts a pending one first; one the table refuses ends here.
    openAddMode();
}

} // namespace rtb
