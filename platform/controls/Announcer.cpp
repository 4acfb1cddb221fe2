#include "platform/controls/Announcer.h"
#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Qt's accessibility bridge connects to the accessibility bus under this connection name; the
// signals must come from that connection, whose objects the screen reader knows.
QString bridgeConnection() {
    return QStringLiteral("a11y");
}
QString objectPathPrefix() {
    return QStringLiteral("/org/a11y/atspi/accessible/");
}
QString rootPath() {
    return QStringLiteral("/org/a11y/atspi/accessible/root");
}

// The object that holds the keyboard focus, by the accessible interfaces' own answers: the
// open drop-down menu's entry, the board's circle, the popup's jumper.
QAccessibleInterface* focusedObject() {
    QWidget* start = QApplication::activePopupWidget();
    if (!start)
        start = QApplication::focusWidget();
    if (!start)
        start = QApplication::activeWindow();
    QAccessibleInterface* iface = start ? QAccessible::queryAccessibleInterface(start) : nullptr;
    for (int depth = 0; iface && depth < 8; ++depth) {
        QAccessibleInterface* child = iface->focusChild();
        if (!child || child == iface)
            break;
        iface = child;
    }
    return iface;
}

QString pathOf(QAccessibleInterface* iface) {
    return objectPathPrefix() + QString::number(QAccessible::uniqueId(iface));
}

void sendPropertyChange(const QDBusConnection& bus, QAccessibleInterface* iface, const QString& property,
                        int detail, const QVariant& value) {
    QDBusMessage signal = QDBusMessage::createSignal(
        pathOf(iface), QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    // The application's root, as the bridge sends it with every event.
    QDBusArgument root;
    root.beginStructure();
    root << bus.baseService() << QDBusObjectPath(rootPath());
    root.endStructure();
    signal << property << detail << 0 << QVariant::fromValue(QDBusVariant(value))
           << QVariant::fromValue(root);
    bus.send(signal);
}

void sendDescription(const QDBusConnection& bus, QAccessibleInterface* iface, const QString& message) {
    sendPropertyChange(bus, iface, QStringLiteral("accessible-description"), 0, message);
}

struct Pending {
    QString message;
    QPointer<QWidget> window;
    QTimer* timer = nullptr;
    QDeadlineTimer focusDue; // until when the message waits for an object with the focus
};

// Right after a dialog closes, no window of the program may be active yet: the window manager
// activates the one below a moment later (much later on a busy machine). A message made then
// waits for the focus to arrive, this long at most, rather than reach no one.
constexpr int kFocusWaitMs = 3000;

void sayPending();

Pending& pending() {
    static Pending p;
    if (!p.timer) {
        p.timer = new QTimer(&Announcements::instance());
        p.timer->setSingleShot(true);
        QObject::connect(p.timer, &QTimer::timeout, &Announcements::instance(), sayPending);
        // The focus arriving lets a waiting message go out.
        QObject::connect(qApp, &QApplication::focusChanged, &Announcements::instance(), [] {
            if (!pending().message.isEmpty())
                pending().timer->start(0);
        });
    }
    return p;
}

void sayPending() {
    Pending& p = pending();
    QAccessibleInterface* subject = focusedObject();
    if (!subject && p.window && !p.message.isEmpty() && !p.focusDue.hasExpired()) {
        p.timer->start(static_cast<int>(std::max<qint64>(1, p.focusDue.remainingTime())));
        return;
    }
    const QString message = p.message;
    p.message.clear();
    if (message.isEmpty() || !p.window)
        return;
    emit Announcements::instance().said(message, subject ? subject->text(QAccessible::Name) : QString());
    const QDBusConnection bus(bridgeConnection());
    if (!subject || !bus.isConnected())
        return;
    QList<QAccessibleInterface*> around;
    for (QAccessibleInterface* i = subject; i && i->role() != QAccessible::Application && around.size() < 12;
         i = i->parent())
        around << i;
    // A screen reader may hold a list's text field for focused once text was typed into it.
    if (auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget()); list && list->lineEdit())
        if (QAccessibleInterface* field = QAccessible::queryAccessibleInterface(list->lineEdit());
            field && !around.contains(field))
            around.prepend(field);
    for (QAccessibleInterface* i : around)
        if (i->isValid())
            sendDescription(bus, i, message);
}

} // namespace

Announcements& Announcements::instance() {
    static Announcements announcements;
    return announcements;
}

void announce(QWidget* widget, const QString& message) {
    if (!widget || message.isEmpty())
        return;
    Pending& p = pending();
    p.message = message;
    p.window = widget->window();
    p.focusDue.setRemainingTime(kFocusWaitMs);
    p.timer->start(0);
}

void tellRoleChanged(QAccessibleInterface* iface, int atspiRole) {
    const QDBusConnection bus(bridgeConnection());
    if (iface && iface->isValid() && bus.isConnected())
        sendPropertyChange(bus, iface, QStringLiteral("accessible-role"), atspiRole, atspiRole);
}
