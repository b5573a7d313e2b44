#pragma once

#include <QAction>

class QUndoStack;

namespace rtb {

// Edit > Undo and Redo of the open schedule's steps: their texts name the step ("Undo Move
// Shift (Ann Lee)"), they are disabled with nothing to undo or redo, and their shortcuts are
// the platform's undo and redo keys plus Ctrl+Y. A text field with the focus keeps these keys
// for its own text.
struct UndoActions {
    QAction* undo = nullptr;
    QAction* redo = nullptr;
};

UndoActions createUndoActions(QUndoStack& stack, QObject* parent);

} // namespace rtb
