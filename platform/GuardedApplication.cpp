/*
 * Stops exceptions at event delivery, since Qt's event loop does not support them passing through,
 * and reports the event as not handled.
 */
#include "platform/GuardedApplication.h"

#include "platform/Application.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Application::instance().HandleException(receiver, e);
    } catch (...) {
        Application::instance().HandleUnknownException(receiver);
    }
    return false;
}
