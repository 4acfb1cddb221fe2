/*
 * Each owner gets one helper child, reused by later calls, and a factory matched on its class name
 * gives that child the Notification role.
 */
#include "platform/controls/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

class AnnouncementWidget : public QWidget {
    Q_OBJECT
  public:
    explicit AnnouncementWidget(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("qt_announcement"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        hide();
    }
};

class AnnouncementAccessible : public QAccessibleWidget {
  public:
    explicit AnnouncementAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("AnnouncementWidget") && object && object->isWidgetType())
        return new AnnouncementAccessible(static_cast<QWidget*>(object));
    // Null leaves the object to the other installed factories and Qt's own interfaces.
    return nullptr;
}

} // namespace

void announce(QWidget* owner, const QString& message) {
    if (!owner)
        return;
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
    auto* widget = owner->findChild<AnnouncementWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!widget)
        widget = new AnnouncementWidget(owner);
    // Hiding first makes show() a real change from hidden to visible even if the last message is
    // still up. The name is set in between, so it is in place when the widget appears.
    widget->hide();
    widget->setAccessibleName(message);
    widget->raise();
    widget->show();
}

#include "Announcer.moc"
