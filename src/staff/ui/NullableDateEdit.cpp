/*
 * A date box that may stay empty: a validator limits which characters can be typed, DateEntry
 * parses and formats the text, and a popup QCalendarWidget child offers picking a day. Typing
 * reports through dateEdited only when the text is empty or reads as a date. Picking from the
 * calendar hides the popup, sets the text, gives focus back to the box and reports the day. When
 * focus leaves the box for anything but the popup, a readable date is rewritten in DateEntry's
 * format.
 */
#include "NullableDateEdit.h"

#include "data/DateTimeUtil.h"
#include "staff/DateEntry.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

namespace rtb {

namespace {

// The small arrow a drop-down box shows.
QIcon dropDownArrow(const QWidget* box) {
    // The arrow is 12 logical pixels; the pixmap is made larger by the device pixel ratio and
    // tagged with it, so it stays sharp on high-density screens.
    const QSize size(12, 12);
    QPixmap pixmap(size * box->devicePixelRatioF());
    pixmap.setDevicePixelRatio(box->devicePixelRatioF());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOption option;
    option.initFrom(box);
    option.rect = QRect(QPoint(), size);
    box->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, box);
    return QIcon(pixmap);
}

} // namespace

NullableDateEdit::NullableDateEdit(QWidget* parent) : QLineEdit(parent) {
    // Month and day of up to two digits, a four-digit year and two slashes.
    setMaxLength(10);
    // The pattern accepts any run of DateEntry's characters, so half-typed text passes; only
    // date() decides whether the text is a date.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QLatin1Char('[') + QRegularExpression::escape(DateEntry::kCharacters) +
                           QStringLiteral("]*")),
        this));
    setPlaceholderText(QStringLiteral("m/d/yyyy"));

    QAction* arrow = addAction(dropDownArrow(this), QLineEdit::TrailingPosition);
    arrow->setObjectName(QStringLiteral("CalendarButton"));
    arrow->setToolTip(QStringLiteral("Pick the date from a calendar (Alt+Down)"));
    connect(arrow, &QAction::triggered, this, &NullableDateEdit::showCalendar);

    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(m_popup);
    column->setContentsMargins(1, 1, 1, 1);
    m_calendar = new QCalendarWidget(m_popup);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    column->addWidget(m_calendar);
    connect(m_calendar, &QCalendarWidget::clicked, this, &NullableDateEdit::pick);
    connect(m_calendar, &QCalendarWidget::activated, this, &NullableDateEdit::pick);

    // textEdited comes only from user edits, not from setText, so setDate never triggers this;
    // text that is not yet a date emits nothing.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (isEmpty())
            Q_EMIT dateEdited(QDate());
        else if (const QDate d = date(); d.isValid())
            Q_EMIT dateEdited(d);
    });
}

QDate NullableDateEdit::date() const {
    return DateEntry::parse(text());
}

void NullableDateEdit::setDate(QDate date) {
    setText(DateEntry::format(date));
}

void NullableDateEdit::showCalendar() {
    const QDate shown = date().isValid() ? date() : Clock::today();
    m_calendar->setSelectedDate(shown);
    m_calendar->setCurrentPage(shown.year(), shown.month());
    m_popup->adjustSize();
    // Below the box, or above it where the screen ends.
    QPoint at = mapToGlobal(rect().bottomLeft());
    if (const QScreen* s = screen()) {
        const QRect room = s->availableGeometry();
        // When the popup would run past the screen's bottom, it opens above the box instead, its
        // bottom edge at the box's top.
        if (at.y() + m_popup->height() > room.bottom())
            at.setY(mapToGlobal(rect().topLeft()).y() - m_popup->height());
        // The upper bound is at least room.left() so that std::clamp keeps lo <= hi even when the
        // popup is wider than the screen; it then sticks to the left edge.
        at.setX(std::clamp(at.x(), room.left(),
                           std::max(room.left(), room.right() - m_popup->width())));
    }
    m_popup->move(at);
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void NullableDateEdit::pick(QDate date) {
    m_popup->hide();
    setDate(date);
    // PopupFocusReason matches the reason the box lost focus when the popup opened.
    setFocus(Qt::PopupFocusReason);
    Q_EMIT dateEdited(date);
}

void NullableDateEdit::keyPressEvent(QKeyEvent* event) {
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    // F4 opens the calendar only with no modifier, so combinations such as Alt+F4 still reach the
    // base class and the window.
    if (altDown || (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier)) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NullableDateEdit::focusOutEvent(QFocusEvent* event) {
    // A date typed with leading zeros is shown the way the box writes dates.
    if (!isEmpty() && date().isValid() && event->reason() != Qt::PopupFocusReason)
        setDate(date());
    QLineEdit::focusOutEvent(event);
}

} // namespace rtb
