/*
 * Sends each report kind to the steps that prepare its data and then calls the show callback with
 * the kind's layout file name and a pipe registry. The weekly schedule, weekly notes, hours report
 * and birthday kinds fill the context's work table inside a WorkTableScope before showing. The
 * weekly notes, hours report and birthday kinds also hold a KeepCurrentRow on the data set their
 * feeder walks. The list kinds only choose a sort order and show straight from the employees.
 * runReport holds the schedule's change object for the whole run, around whichever path the kind
 * takes.
 */
#include "data/DataSet.h"
#include "reports/ProgramPipes.h"
#include "reports/WorkTable.h"
#include "reports/feeders/BirthdayRows.h"
#include "reports/feeders/HoursReportRows.h"
#include "reports/feeders/KeepCurrentRow.h"
#include "reports/feeders/ListReportOrder.h"
#include "reports/feeders/NotesRows.h"
#include "reports/feeders/ReportFeeders.h"
#include "reports/feeders/WeeklyScheduleRows.h"
#include "schedule/Schedule.h"

namespace rtb {

namespace {

// Each path calls this last, after any fill, so the work table is already filled when show runs;
// the pipes are built from the schedule's employees and hours and from the work table.
void showWith(ReportKind kind, ReportContext& context, const ShowReportFn& show) {
    Schedule& schedule = context.schedule;
    const PipeRegistry pipes =
        programPipes(schedule.employees(), schedule.hours(), context.workTable);
    show(layoutFileName(kind), pipes);
}

void weeklySchedule(ReportContext& context, const ShowReportFn& show) {
    DataSet& emp = context.schedule.employees();
    // The scope object lives until the function returns, so it covers both the fill and the show.
    WorkTableScope work(context.workTable);
    // The name sort is chosen only when the employee set is open; fillWeeklySchedule still writes
    // its heading row when it is not.
    if (emp.active())
        context.chooseSort(kSortByName);
    fillWeeklySchedule(emp, context.schedule.hours(), context.workTable, context.weekStart);
    showWith(ReportKind::WeeklySchedule, context, show);
}

void weeklyNotes(ReportContext& context, const ShowReportFn& show) {
    // The notes feeder reads the hours rows, so the hours set's current row is the one held here.
    KeepCurrentRow keepShift(context.schedule.hours());
    WorkTableScope work(context.workTable);
    fillWeeklyNotes(context.schedule.hours(), context.schedule.tags(), context.workTable,
                    context.period);
    showWith(ReportKind::WeeklyNotes, context, show);
}

void hoursReport(ReportContext& context, const ShowReportFn& show) {
    // The employees' current row is held for both the fill and the show.
    KeepCurrentRow keepEmployee(context.schedule.employees());
    WorkTableScope work(context.workTable);
    fillHoursReport(context.schedule.employees(), context.schedule.hours(), context.schedule.tags(),
                    context.workTable, context.period);
    showWith(ReportKind::HoursReport, context, show);
}

void birthdays(ReportContext& context, const ShowReportFn& show) {
    KeepCurrentRow keepEmployee(context.schedule.employees());
    WorkTableScope work(context.workTable);
    fillBirthdays(context.schedule.employees(), context.workTable);
    showWith(ReportKind::Birthday, context, show);
}

void terminatedEmployees(ReportContext& context, const ShowReportFn& show) {
    // The view object lives across showWith; this kind fills no work table.
    TerminatedEmployeesView terminated(context.schedule.employees());
    showWith(ReportKind::TerminatedEmployees, context, show);
}

} // namespace

// A kind that matches none of the cases falls out of the switch, and show is never called.
void runReport(ReportKind kind, ReportContext& context, const ShowReportFn& show) {
    // The views hear the report's changes to the list once, after it has been put back.
    const auto changes = context.schedule.changes();
    switch (kind) {
    case ReportKind::WeeklySchedule:
        weeklySchedule(context, show);
        break;
    case ReportKind::WeeklyNotes:
        weeklyNotes(context, show);
        break;
    case ReportKind::HoursReport:
        hoursReport(context, show);
        break;
    // Both kinds share the name sort and show straight from the employees, with no work table
    // fill.
    case ReportKind::ContactList:
    case ReportKind::MailingLabels:
        context.chooseSort(kSortByName);
        showWith(kind, context, show);
        break;
    case ReportKind::Seniority:
        context.chooseSort(kSortBySeniority);
        showWith(kind, context, show);
        break;
    case ReportKind::Birthday:
        birthdays(context, show);
        break;
    case ReportKind::TerminatedEmployees:
        terminatedEmployees(context, show);
        break;
    }
}

} // namespace rtb
