/*
 * Routes each event delivery through GuardEvent, with the palette learnt at construction.
 */
#include "platform/core/GuardedApplication.h"

#include "platform/core/Application.h"
#include "platform/core/ColorScheme.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    learnPlainPalette(); // before anything resolves a system colour
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    // Stays false if an exception cuts delivery short: the assignment never runs.
    bool handled = false;
    GuardEvent(receiver, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
