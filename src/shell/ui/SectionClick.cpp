#include "SectionClick.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace rtb {

namespace {

// Watches the box's text field, which receives the clicks.
class SectionClickFilter : public QObject {
public:
    SectionClickFilter(QDateTimeEdit* edit, QObject* parent) : QObject(parent), m_edit(edit) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease ||
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        auto* field = static_cast<QLineEdit*>(watched);
        // The field finishes the click first (it may drop a selection on release); then the
        // part under the caret is selected.
        static_cast<QObject*>(field)->event(event);
        if (!field->hasSelectedText() && m_edit->currentSection() != QDateTimeEdit::NoSection)
            m_edit->setSelectedSection(m_edit->currentSection());
        return true;
    }

private:
    QDateTimeEdit* m_edit;
};

} // namespace

void selectSectionOnClick(QDateTimeEdit* edit) {
    if (auto* field = edit->findChild<QLineEdit*>())
        field->installEventFilter(new SectionClickFilter(edit, edit));
}

} // namespace rtb
