/*
 * Keeps help topics in an int dynamic property. Reading it yields 0 when it is missing, not a
 * number or not positive.
 */
#include "HelpContext.h"

#include <QAction>
#include <QVariant>
#include <QWidget>

namespace rtb {

void setHelpTopic(QObject* object, int topic) {
    object->setProperty(kHelpContext, topic);
}

int ownHelpTopic(const QObject* object) {
    if (!object)
        return 0;
    bool ok = false;
    const int topic = object->property(kHelpContext).toInt(&ok);
    return ok && topic > 0 ? topic : 0;
}

void showHelpOf(const QAction* action, QWidget* control) {
    // A command with topic 0 leaves the control's own topic as it is.
    if (const int topic = ownHelpTopic(action))
        setHelpTopic(control, topic);
}

} // namespace rtb
