#pragma once

#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"
#include "schedule/Schedule.h"
#include "staff/PositionTemplates.h"
#include "staff/ui/EmployeesFeature.h"

#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

namespace {

// Stands in for the position templates: notes each new position it is told of.
struct TemplatesRecorder : rtb::PositionTemplates {
    QStringList added;
    void addTemplateItem(const QString& position) override { added << position; }
};

// A window with an Employees panel and three group boxes standing in for the ribbon groups.
struct Window {
    rtb::Schedule schedule;
    rtb::DataSet& emp = schedule.employees();
    QWidget window;
    QWidget* bar = new QWidget(&window);
    QWidget* panel = new QWidget(bar);
    QHash<QString, QWidget*> groups;
    TemplatesRecorder templates;
    rtb::EmployeesFeature* feature;

    Window() {
        rtb::Clock::setNow(QDateTime(QDate(2024, 3, 14), QTime(10, 0)));
        schedule.setPositions({"Cook", "Server"});
        emp.createDataSet();
        emp.setIndexName(rtb::Schemas::kIndxName);
        auto* column = new QVBoxLayout(&window);
        // The side panel bar decides how many panels the list shows.
        bar->setObjectName("AdvToolPanelTab1");
        bar->setFixedHeight(373);
        (new QVBoxLayout(bar))->addWidget(panel);
        panel->setObjectName("EmployeesContent");
        new QVBoxLayout(panel);
        column->addWidget(bar);
        feature = new rtb::EmployeesFeature(schedule, templates, &window);
        feature->install(panel, [this](const QString& group, QWidget* content) {
            content->setParent(&window);
            window.layout()->addWidget(content);
            groups.insert(group, content);
        });
        window.resize(400, 700);
    }
    ~Window() { rtb::Clock::reset(); }

    void add(const QString& first, const QString& last, const QString& level, int id) {
        emp.append();
        emp.setValue(u"FName", first);
        emp.setValue(u"LName", last);
        emp.setValue(u"Level", level);
        emp.setValue(u"ID", id);
        emp.setValue(u"Terminated", false);
        emp.post();
    }
};

// Runs `step` once a modal dialog of type T is up.
template <typename T> void whenModal(std::function<void(T*)> step) {
    QTimer::singleShot(0, [step] {
        QTRY_VERIFY(qobject_cast<T*>(QApplication::activeModalWidget()));
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        step(dialog);
        // A step that failed half way must not leave the dialog waiting.
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Answers every message box that comes up while it lives with OK, keeping the texts.
class MessageCatcher {
public:
    MessageCatcher() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->accept();
            }
        });
        m_timer.start(5);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

} // namespace
