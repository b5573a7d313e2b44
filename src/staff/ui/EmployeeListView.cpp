#include "EmployeeListView.h"

#include "data/DataSet.h"
#include "data/MimeTypes.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace rtb {

namespace {

QColor fromBgr(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

constexpr int kBarWidth = 5;

} // namespace

EmployeeListView::EmployeeListView(DataSet& CDSEmp, QWidget* parent)
    : QAbstractScrollArea(parent), m_emp(CDSEmp) {
    setObjectName(QStringLiteral("DBCtrlGrid1"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setCursor(Qt::PointingHandCursor);
    viewport()->setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(EmployeeList::kHoursHint);
    verticalScrollBar()->setSingleStep(1);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
            qOverload<>(&QWidget::update));
}

bool EmployeeListView::stale() const {
    return m_readActive != m_emp.active() || m_readChangeCount != m_emp.changeCount() ||
           m_readFilter != m_emp.filter() || m_readFiltered != m_emp.filtered() ||
           m_readIndex != m_emp.indexName() ||
           (m_emp.active() && m_emp.recordCount() != m_panels.size());
}

void EmployeeListView::refresh() {
    // A record being edited is read once it is stored.
    if (m_emp.active() && m_emp.state() != DataSet::State::Browse)
        return;
    m_panels = EmployeeList::readPanels(m_emp);
    m_current = EmployeeList::currentPlace(m_emp, m_panels);
    m_readActive = m_emp.active();
    m_readChangeCount = m_emp.changeCount();
    m_readFilter = m_emp.filter();
    m_readFiltered = m_emp.filtered();
    m_readIndex = m_emp.indexName();
    updateScrollBar();
    // Keep the current employee in view.
    QScrollBar* bar = verticalScrollBar();
    if (m_current >= 0 && (m_current < bar->value() || m_current >= bar->value() + m_rowCount))
        bar->setValue(std::max(0, m_current - m_rowCount + 1));
    viewport()->update();
}

void EmployeeListView::adjustRowCount() {
    // The height of the side panel bar decides how many panels share the list.
    const QWidget* bar = this;
    while (bar && bar->objectName() != QLatin1String("AdvToolPanelTab1"))
        bar = bar->parentWidget();
    const int height = bar ? bar->height() : viewport()->height() + 23;
    m_rowCount = EmployeeList::rowCount(height);
    updateScrollBar();
    viewport()->update();
}

int EmployeeListView::panelHeight() const {
    return std::max(1, viewport()->height() / m_rowCount);
}

void EmployeeListView::updateScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(m_rowCount);
    bar->setRange(0, std::max(0, static_cast<int>(m_panels.size()) - m_rowCount));
}

QRect EmployeeListView::panelRect(int place) const {
    const int row = place - verticalScrollBar()->value();
    if (row < 0 || row >= m_rowCount)
        return {};
    return QRect(0, row * panelHeight(), viewport()->width(), panelHeight());
}

int EmployeeListView::placeAt(QPoint pos) const {
    if (pos.y() < 0)
        return -1;
    const int place = verticalScrollBar()->value() + pos.y() / panelHeight();
    return place < m_panels.size() && pos.y() / panelHeight() < m_rowCount ? place : -1;
}

void EmployeeListView::showEvent(QShowEvent* event) {
    adjustRowCount();
    refresh();
    QAbstractScrollArea::showEvent(event);
}

void EmployeeListView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    adjustRowCount();
}

void EmployeeListView::paintEvent(QPaintEvent* event) {
    if (stale())
        refresh();
    QPainter p(viewport());
    p.fillRect(event->rect(), palette().base());
    const QFont plain = font();
    QFont bold = plain;
    bold.setBold(true);
    const int first = verticalScrollBar()->value();
    for (int place = first; place < m_panels.size() && place < first + m_rowCount; ++place) {
        const QRect r = panelRect(place);
        if (!r.intersects(event->rect()))
            continue;
        const EmployeePanel& e = m_panels.at(place);
        // paintRow: the colour bar and the name bold while the employee can work.
        const bool selected = place == m_current;
        p.fillRect(r, selected ? QColor(0xFF, 0xE8, 0xA6) : QColor(0xF5, 0xF8, 0xFD));
        p.fillRect(QRect(r.left(), r.top(), kBarWidth, r.height()), fromBgr(e.barColor));
        p.setPen(QColor(0xAA, 0xC1, 0xDE));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        const QRect text = r.adjusted(kBarWidth + 5, 2, -5, -2);
        const int half = text.height() / 2;
        p.setPen(palette().color(QPalette::Text));
        p.setFont(e.canWork.value_or(false) ? bold : plain);
        p.drawText(QRect(text.left(), text.top(), text.width(), half),
                   Qt::AlignLeft | Qt::AlignVCenter, e.name);
        p.setFont(plain);
        const QRect second(text.left(), text.top() + half, text.width(), text.height() - half);
        p.drawText(second, Qt::AlignLeft | Qt::AlignVCenter, e.level);
        p.drawText(second, Qt::AlignRight | Qt::AlignVCenter, e.hours);
    }
}

void EmployeeListView::mousePressEvent(QMouseEvent* event) {
    if (stale())
        refresh();
    const int place = placeAt(event->position().toPoint());
    if (place >= 0 && m_emp.state() == DataSet::State::Browse &&
        m_emp.bookmarkValid(m_panels.at(place).bookmark)) {
        m_emp.gotoBookmark(m_panels.at(place).bookmark);
        m_current = place;
        viewport()->update();
    }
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
    startDrag();
}

void EmployeeListView::startDrag() {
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

} // namespace rtb
