#pragma once
// Says a short message to assistive technology without showing anything: the widget (best the
// one that holds the focus, so that a screen reader names no other window first) gets a
// one-pixel, transparent child that screen readers know as a notification, named by the
// message and shown anew for each one (a screen reader reads a notification as it appears).
#include <QString>

class QWidget;

void announce(QWidget* widget, const QString& message);
