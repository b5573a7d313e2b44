/*
 * Shows a DataError that runHandler caught as a modal warning box.
 */
#include "RunHandler.h"

#include <QApplication>
#include <QMessageBox>

namespace rtb {

void showDataError(QWidget* parent, const DataError& error) {
    QMessageBox::warning(parent, QApplication::applicationName(), error.message());
}

} // namespace rtb
