#pragma once

class QAction;
class QObject;
class QWidget;

namespace rtb {

// Help topic numbers are carried by windows, controls and commands in this property; F1 and the
// help button open the page of the topic.
inline constexpr char kHelpContext[] = "helpContext";

// Topics of controls that several places name.
inline constexpr int kTemplatesHelp = 1000; // the Create Templates and Templates panels
inline constexpr int kTagsHelp = 1100;      // the Schedule Tags panel
inline constexpr int kBoardHelp = 1200;

void setHelpTopic(QObject* object, int topic);
// The topic `object` carries itself; 0 when it carries none.
int ownHelpTopic(const QObject* object);
// A control that shows `action` (a button with it as default action) answers F1 with the
// action's topic.
void showHelpOf(const QAction* action, QWidget* control);

} // namespace rtb
