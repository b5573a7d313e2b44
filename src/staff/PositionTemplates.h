#pragma once

#include <QString>

namespace rtb {

// The position templates: a position entered for the first time in the employee dialog gets
// its template entry here.
class PositionTemplates {
public:
    virtual void addTemplateItem(const QString& position) = 0;

protected:
    ~PositionTemplates() = default;
};

} // namespace rtb
