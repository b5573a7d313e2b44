#pragma once

#include <QString>
#include <stdexcept>

namespace rtb {

// The one error type of the program's logic. Handlers let it travel up to the
// place that shows it to the user in a message box, with exactly this text.
class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace rtb
