#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

// Queues the handling of a modal dialog before the action that opens it: the handler runs
// once a visible modal widget of type T is the active one.
template <typename T> QTimer* whenModal(std::function<void(T*)> handler) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, handler] {
        auto* widget = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!widget || !widget->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        handler(widget);
    });
    timer->start();
    return timer;
}
