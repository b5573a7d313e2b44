#include "reports/feeders/ListReportOrder.h"

#include "data/DataSet.h"
#include "data/Schemas.h"

namespace rtb {

namespace {

// Off, the new expression, on: the way the position filters set the list's filter.
void showOnly(DataSet& CDSEmp, const QString& expression) {
    CDSEmp.setFiltered(false);
    CDSEmp.setFilter(expression);
    CDSEmp.setFiltered(true);
}

} // namespace

TerminatedEmployeesView::TerminatedEmployeesView(DataSet& CDSEmp)
    : m_emp(CDSEmp), m_ordering(CDSEmp.indexName()) {
    showOnly(m_emp, QStringLiteral("Terminated = True"));
    m_emp.setIndexName(QString::fromLatin1(Schemas::kIndxTerminate));
}

TerminatedEmployeesView::~TerminatedEmployeesView() {
    // Runs while a failed report unwinds too: putting the list back must not end the program.
    try {
        showOnly(m_emp, QStringLiteral("Terminated = False"));
        m_emp.setIndexName(m_ordering);
    } catch (...) {
    }
}

} // namespace rtb
