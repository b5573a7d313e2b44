#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;
class QFrame;

namespace rtb {

// A date box that may stay empty. The date is typed as month/day/year with "/" between (no other
// character is taken) or picked from a calendar that drops down from the arrow, Alt+Down or F4;
// the calendar opens on the box's date, or on today's month while the box holds none.
class NullableDateEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit NullableDateEdit(QWidget* parent = nullptr);

    // The date shown; null while the box is empty or its text is no date.
    QDate date() const;
    bool isEmpty() const { return text().trimmed().isEmpty(); }
    // Empty, or a text that reads as a date: what the box may be left with.
    bool isReadable() const { return isEmpty() || date().isValid(); }
    // A null date empties the box.
    void setDate(QDate date);

    void showCalendar();
    QCalendarWidget* calendar() const { return m_calendar; }

Q_SIGNALS:
    // The user changed the date: typed one, emptied the box (a null date) or picked a day.
    // Half-typed text is not reported.
    void dateEdited(QDate date);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void pick(QDate date);

    QFrame* m_popup;
    QCalendarWidget* m_calendar;
};

} // namespace rtb
