#pragma once
// Says a short message to assistive technology without showing anything.
//
// Qt 6.4 has no announcement event, and the screen reader of this desktop (Orca 43) reads no
// announcement signal either: what it reads as a plain message, without a role word before
// it, is a new description of the object it has the focus on. The message is therefore sent
// on the accessibility bus as a description change of the focused object, carrying the
// message itself (Qt's own description change carries no text), and of each object around it
// (its ancestors, and the text field of a focused list), so that the one the screen reader
// holds for focused hears it, whichever of them that is; a screen reader presents a
// description change of an object other than its focus not at all. Nothing else changes: the
// objects keep their descriptions.
//
// The message goes out once the events already queued have been handled (a focus change that
// came first reaches the screen reader first); a message made meanwhile replaces it. Made while
// no object holds the focus (a dialog just closed, the window below not yet active again), it
// waits for the focus, a few seconds at most.
#include <QObject>
#include <QString>

class QWidget;

// The announcements the program makes, for whoever listens in the process (the tests).
class Announcements : public QObject {
    Q_OBJECT
  public:
    static Announcements& instance();

  signals:
    // A message as it goes out, and the name of the focused object it is said of.
    void said(const QString& message, const QString& subject);
};

// widget: the window the message belongs to (no message for a window that is gone).
void announce(QWidget* widget, const QString& message);

class QAccessibleInterface;

// Tells assistive technology that an object's role is now atspiRole (an AT-SPI role number):
// Qt's bridge sends no such event, and a screen reader keeps the role it read first.
void tellRoleChanged(QAccessibleInterface* iface, int atspiRole);
