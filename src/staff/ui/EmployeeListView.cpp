#include "EmployeeListView.h"

#include "EmployeeListDelegate.h"
#include "data/DataSet.h"
#include "data/MimeTypes.h"
#include "staff/EmployeeListModel.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>

namespace rtb {

EmployeeListView::EmployeeListView(DataSet& CDSEmp, QWidget* parent)
    : QListView(parent), m_emp(CDSEmp), m_model(new EmployeeListModel(CDSEmp, this)),
      m_delegate(new EmployeeListDelegate(this)) {
    setObjectName(QStringLiteral("DBCtrlGrid1"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(ScrollPerItem);
    setUniformItemSizes(true);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    // The pixels left below the last panel (see fitPanels) lie outside the viewport.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    viewport()->setCursor(Qt::PointingHandCursor);
    viewport()->setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(EmployeeList::kHoursHint);
    setItemDelegate(m_delegate);
    setModel(m_model);
    connect(m_model, &QAbstractItemModel::modelReset, this, &EmployeeListView::followTable);
}

const QList<EmployeePanel>& EmployeeListView::panels() const {
    return m_model->panels();
}

void EmployeeListView::refresh() {
    m_model->reload();
}

void EmployeeListView::followTable() {
    executeDelayedItemsLayout();
    // The list stays where it was scrolled to while the current employee is in view; otherwise
    // that employee comes into view in the last place.
    QScrollBar* bar = verticalScrollBar();
    const int scrolled = bar->value();
    const int current = m_model->currentRow();
    showPlace(current);
    bar->setValue(scrolled);
    if (current >= 0 && (current < bar->value() || current >= bar->value() + m_rowCount))
        bar->setValue(std::max(0, current - m_rowCount + 1));
}

void EmployeeListView::showPlace(int place) {
    const QScopedValueRollback following(m_followingTable, true);
    setCurrentIndex(m_model->index(place));
}

void EmployeeListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    if (m_followingTable || !current.isValid() || m_model->makeCurrent(current.row()))
        return;
    // The table cannot move while a record is being edited; the list stays with it.
    showPlace(m_model->currentRow());
}

void EmployeeListView::adjustRowCount() {
    // The height of the side panel bar decides how many panels share the list.
    const QWidget* bar = this;
    while (bar && bar->objectName() != QLatin1String("AdvToolPanelTab1"))
        bar = bar->parentWidget();
    const int height = bar ? bar->height() : contentsRect().height() + 23;
    m_rowCount = EmployeeList::rowCount(height);
    fitPanels();
}

void EmployeeListView::fitPanels() {
    // RowCount panels share the height evenly; what is left over stays below the last of them
    // instead of showing a sliver of the next employee.
    const int area = contentsRect().height();
    const int height = std::max(1, area / m_rowCount);
    const int spare = std::max(0, area - height * m_rowCount);
    if (viewportMargins().bottom() != spare)
        setViewportMargins(0, 0, 0, spare);
    if (height != m_delegate->panelHeight()) {
        m_delegate->setPanelHeight(height);
        doItemsLayout();
    }
}

QRect EmployeeListView::panelRect(int place) const {
    const int row = place - verticalScrollBar()->value();
    if (row < 0 || row >= m_rowCount)
        return {};
    return visualRect(m_model->index(place));
}

int EmployeeListView::placeAt(QPoint pos) const {
    const QModelIndex index = indexAt(pos);
    return index.isValid() ? index.row() : -1;
}

void EmployeeListView::showEvent(QShowEvent* event) {
    adjustRowCount();
    refresh();
    QListView::showEvent(event);
}

void EmployeeListView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    adjustRowCount();
}

void EmployeeListView::mousePressEvent(QMouseEvent* event) {
    const int place = placeAt(event->position().toPoint());
    if (place >= 0 && m_model->makeCurrent(place))
        showPlace(place);
    // Any button starts the watch for a drag.
    m_pressed = place >= 0;
    m_pressPos = event->position().toPoint();
    event->accept();
}

void EmployeeListView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed || event->buttons() == Qt::NoButton)
        return;
    if ((event->position().toPoint() - m_pressPos).manhattanLength() < kDragThreshold)
        return;
    m_pressed = false;
    dragEmployee();
}

void EmployeeListView::dragEmployee() {
    if (!m_emp.active() || m_emp.isEmpty())
        return;
    const int id = m_emp.asInteger(u"ID");
    Q_EMIT dragStarted(id);
    auto* mime = new QMimeData;
    mime->setData(MimeTypes::kEmployee, QByteArray::number(id));
    mime->setText(m_emp.asString(u"FLName"));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
}

void EmployeeListView::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = m_pressed;
    m_pressed = false;
    if (click)
        Q_EMIT employeeClicked();
    event->accept();
}

void EmployeeListView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (placeAt(event->position().toPoint()) >= 0)
        Q_EMIT employeeDoubleClicked();
    event->accept();
}

void EmployeeListView::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && currentIndex().isValid()) {
        Q_EMIT employeeDoubleClicked();
        event->accept();
        return;
    }
    const QModelIndex before = currentIndex();
    QListView::keyPressEvent(event);
    // Moving to another employee with a key selects it as a click does.
    if (currentIndex().isValid() && currentIndex() != before)
        Q_EMIT employeeClicked();
}

QModelIndex EmployeeListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // A page is RowCount panels.
    const QModelIndex current = currentIndex();
    if ((action == MovePageUp || action == MovePageDown) && current.isValid()) {
        const int step = action == MovePageDown ? m_rowCount : -m_rowCount;
        return m_model->index(std::clamp(current.row() + step, 0, m_model->rowCount() - 1));
    }
    return QListView::moveCursor(action, modifiers);
}

} // namespace rtb
