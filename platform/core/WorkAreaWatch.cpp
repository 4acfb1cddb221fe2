/*
 * Signals from the primary screen, or a switch to another one, lead to check, which compares fresh
 * values with the last ones and calls back only on a difference.
 */
#include "platform/core/WorkAreaWatch.h"

#include "platform/core/Application.h"

#include <QGuiApplication>
#include <QScreen>

WorkAreaWatch::WorkAreaWatch(QObject* parent, Changed changed)
    : QObject(parent), changed_(std::move(changed)) {
    lastWorkArea_ = Application::instance().workArea();
    lastScreen_ = QRect(QPoint(), Application::instance().screenSize());
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* s) {
            attach(s);
            check();
        });
        attach(QGuiApplication::primaryScreen());
    }
}

void WorkAreaWatch::attach(QScreen* screen) {
    // The old screen's connections go first, so only the current primary screen triggers check; a
    // null screen leaves none.
    disconnect(available_);
    disconnect(geometry_);
    if (!screen)
        return;
    available_ = connect(screen, &QScreen::availableGeometryChanged, this, &WorkAreaWatch::check);
    geometry_ = connect(screen, &QScreen::geometryChanged, this, &WorkAreaWatch::check);
}

void WorkAreaWatch::check() {
    const QRect workArea = Application::instance().workArea();
    const QRect screen(QPoint(), Application::instance().screenSize());
    if (workArea == lastWorkArea_ && screen == lastScreen_)
        return;
    // Stored before the callback, so a check set off from inside it compares against the new
    // values.
    lastWorkArea_ = workArea;
    lastScreen_ = screen;
    if (changed_)
        changed_(workArea);
}
