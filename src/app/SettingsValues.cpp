/*
 * Every panel keeps SidePanelState's defaults and differs only in its name; stored panels are
 * matched to these by name.
 */
#include "SettingsValues.h"

namespace rtb {

QList<SidePanelState> defaultSidePanels() {
    QList<SidePanelState> panels;
    for (const char* name : {"Employees", "Create Templates", "Templates", "Schedule Tags"}) {
        SidePanelState p;
        p.name = QString::fromLatin1(name);
        panels << p;
    }
    return panels;
}

} // namespace rtb
