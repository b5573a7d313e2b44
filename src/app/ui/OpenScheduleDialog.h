#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace rtb {

// "Open An Existing Schedule": picks one of the given schedule names.
class OpenScheduleDialog : public QDialog {
    Q_OBJECT

public:
    explicit OpenScheduleDialog(const QStringList& names, QWidget* parent = nullptr);

    // The selected name, or the first one when nothing is selected; empty for an empty list.
    QString chosenName() const;

private:
    QListWidget* m_list = nullptr;
};

} // namespace rtb
