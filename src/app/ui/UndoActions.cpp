/*
 * Makes the undo and redo actions from a QUndoStack, which keeps their texts and enabled state in
 * step with the stack, and adds object names, icons, shortcuts and a tool tip that follows the
 * text.
 */
#include "UndoActions.h"

#include "shell/ui/CommandIcons.h"

#include <QUndoStack>

namespace rtb {

namespace {

// The ribbon button shows the action's tool tip; it follows the step's name.
void tipFollowsText(QAction* action) {
    // The first tip is set here; from then on, each text change the stack makes emits changed and
    // the lambda copies the new text.
    action->setToolTip(action->text());
    QObject::connect(action, &QAction::changed, action, [action] {
        // setToolTip emits changed itself, so the comparison skips the set once the tip already
        // matches.
        if (action->toolTip() != action->text())
            action->setToolTip(action->text());
    });
}

} // namespace

UndoActions createUndoActions(QUndoStack& stack, QObject* parent) {
    UndoActions a;
    a.undo = stack.createUndoAction(parent, QStringLiteral("Undo"));
    a.undo->setObjectName(QStringLiteral("actionUndo"));
    a.undo->setShortcuts(QKeySequence::Undo);
    a.undo->setIcon(commandIcon(QStringLiteral("undo")));
    tipFollowsText(a.undo);

    a.redo = stack.createRedoAction(parent, QStringLiteral("Redo"));
    a.redo->setObjectName(QStringLiteral("actionRedo"));
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
    // Ctrl+Y is appended only when the platform's redo bindings lack it, so it is never listed
    // twice.
    if (!redoKeys.contains(ctrlY))
        redoKeys << ctrlY;
    a.redo->setShortcuts(redoKeys);
    a.redo->setIcon(commandIcon(QStringLiteral("redo")));
    tipFollowsText(a.redo);
    return a;
}

} // namespace rtb
