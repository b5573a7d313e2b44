#pragma once

#include "data/DataError.h"

#include <utility>

class QWidget;

namespace rtb {

// Shows a handler's DataError to the user: a warning box over `parent`, titled with the
// application's name, with exactly the error's text.
void showDataError(QWidget* parent, const DataError& error);

// The one way a widget runs a handler: a DataError it throws is shown (showDataError) and goes
// no further. Returns whether the handler ran through, for callers that stop on a refusal.
template <class Handler> bool runHandler(QWidget* parent, Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const DataError& error) {
        showDataError(parent, error);
        return false;
    }
}

} // namespace rtb
