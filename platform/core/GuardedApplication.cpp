/*
 * Runs each event delivery inside GuardEvent; when handling throws, handled stays false and the
 * event is reported as unhandled.
 */
#include "platform/core/GuardedApplication.h"

#include "platform/core/Application.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    GuardEvent(receiver, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
