#include "platform/access/WinControlAccessible.h"

#include "platform/access/ComboListAccessible.h"
#include "platform/access/GraphicControlAccessible.h"
#include "platform/access/MenuAccessible.h"
#include "platform/access/TextAccessible.h"
#include "platform/controls/Announcer.h"
#include "platform/controls/Label.h"
#include "platform/controls/StatusBar.h"
#include "platform/core/GraphicControl.h"
#include "platform/core/GraphicControlProxy.h"
#include "platform/core/WinControl.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

namespace {

// A label that names windowless controls beside it, or its buddy widget, says so (the "labelled
// by" relation seen from the label), so screen readers do not read it again as loose text of the
// window.
class LabelAccessible : public QAccessibleWidget {
  public:
    explicit LabelAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        QString own = widget()->accessibleName();
        if (!own.isEmpty())
            return own;
        return captionText(static_cast<const TLabel*>(widget())->Caption());
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto result = QAccessibleWidget::relations(match);
        const auto* label = static_cast<const TLabel*>(widget());
        if (!(match & QAccessible::Labelled))
            return result;
        // The widget the label is the buddy of (Qt's own label interface says so as well).
        if (QWidget* buddy = label->buddy())
            result.append({QAccessible::queryAccessibleInterface(buddy), QAccessible::Labelled});
        const WinControl* parent = label->Parent();
        if (!parent)
            return result;
        for (int i = 0; i < parent->ControlCount(); ++i) {
            auto* g = dynamic_cast<GraphicControl*>(parent->Controls(i));
            if (!g || !g->Visible())
                continue;
            const std::vector<const Control*> labels = g->accessibleLabels();
            if (std::find(labels.begin(), labels.end(), label) != labels.end())
                result.append(
                    {QAccessible::queryAccessibleInterface(g->accessibleObject()), QAccessible::Labelled});
        }
        return result;
    }
};

// A status bar is a status bar to assistive technology, not loose text; its text is its value.
class StatusBarAccessible : public QAccessibleWidget {
  public:
    explicit StatusBarAccessible(TStatusBar* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return static_cast<const TStatusBar*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// The interface of a widget of class Widget, or null for any other object.
template <typename Widget, typename Interface> QAccessibleInterface* interfaceFor(QObject* object) {
    auto* widget = qobject_cast<Widget*>(object);
    return widget ? new Interface(widget) : nullptr;
}

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("WinControl"))
        return interfaceFor<WinControl, WinControlAccessible>(object);
    if (className == QLatin1String("TStatusBar"))
        return interfaceFor<TStatusBar, StatusBarAccessible>(object);
    if (className == QLatin1String("TLabel"))
        return interfaceFor<TLabel, LabelAccessible>(object);
    if (className == QLatin1String("GraphicControlProxy"))
        return interfaceFor<GraphicControlProxy, GraphicControlAccessible>(object);
    // The memo and the rich-text view, the mode list's text field and its drop-down.
    if (className == QLatin1String("TMemo"))
        return interfaceFor<QPlainTextEdit, TextViewAccessible>(object);
    if (className == QLatin1String("TRichEdit"))
        return interfaceFor<QTextEdit, TextViewAccessible>(object);
    if (className == QLatin1String("TComboEdit"))
        return interfaceFor<QLineEdit, LineEditAccessible>(object);
    if (className == QLatin1String("QComboBoxListView"))
        return interfaceFor<QListView, ComboListAccessible>(object);
    // The menu bar and its drop-downs (any QMenu: the text fields' context menus as well).
    if (className == QLatin1String("QMenuBar"))
        return interfaceFor<QMenuBar, MenuBarAccessible>(object);
    if (className == QLatin1String("QMenu"))
        return interfaceFor<QMenu, MenuAccessible>(object);
    return nullptr;
}

} // namespace

WinControlAccessible::WinControlAccessible(WinControl* control)
    : QAccessibleWidget(control, QAccessible::Client) {}

namespace {

// Whether a window is a dialog to assistive technology by its kind: tool, dialog and
// stay-on-top windows are.
bool dialogKind(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return type == Qt::Tool || type == Qt::Dialog || w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Tells assistive technology the roles of the program's dialog windows whenever the active
// window changes (WinControlAccessible::role).
class WindowRoleWatch : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) &&
            watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            tellRoles();
        return false;
    }

  private:
    static void tellRoles() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<WinControl*>(w) && w->isVisible() && dialogKind(w))
                if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w))
                    tellRoleChanged(iface, iface->role() == QAccessible::Dialog ? kAtspiDialog : kAtspiFrame);
    }
    static constexpr int kAtspiDialog = 16; // AT-SPI's role numbers
    static constexpr int kAtspiFrame = 23;
};

} // namespace

void WinControlAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        // Owned by the application object, so that it goes when the application does.
        qApp->installEventFilter(new WindowRoleWatch(qApp));
        return true;
    }();
    (void)installed;
}

WinControl* WinControlAccessible::control() const {
    return static_cast<WinControl*>(widget());
}

QAccessible::Role WinControlAccessible::role() const {
    const QWidget* w = widget();
    if (!w->isWindow())
        return control()->accessibleRole();
    // A dialog is a dialog while it is active, or while no window of the program is: one left
    // open while another of the program's windows is active (a pinned popup after Alt+Tab to
    // the main window) is a window of its own, which a screen reader does not count as an
    // unfocused dialog each time it names the active window.
    if (!dialogKind(w))
        return QAccessible::Window;
    const QWidget* active = QApplication::activeWindow();
    return active && active != w && w->isVisible() ? QAccessible::Window : QAccessible::Dialog;
}

QAccessible::State WinControlAccessible::state() const {
    QAccessible::State st = QAccessibleWidget::state();
    // Not through a focus proxy (a window whose proxy is its button), nor while a windowless
    // child holds the focus: then that one is the focused object.
    st.focused = holdsFocusItself(widget());
    if (const GraphicControl* g = control()->focusedControl(); g && g->Focused())
        st.focused = false;
    return st;
}

QAccessibleInterface* WinControlAccessible::focusChild() const {
    if (GraphicControl* g = control()->focusedControl(); g && g->Focused())
        return QAccessible::queryAccessibleInterface(g->accessibleObject());
    return QAccessibleWidget::focusChild();
}

std::vector<GraphicControl*> WinControlAccessible::graphicChildren() const {
    std::vector<GraphicControl*> result;
    const WinControl* w = control();
    for (int i = 0; i < w->ControlCount(); ++i)
        if (auto* g = dynamic_cast<GraphicControl*>(w->Controls(i)); g && g->Visible())
            result.push_back(g);
    return result;
}

int WinControlAccessible::childCount() const {
    return QAccessibleWidget::childCount() + static_cast<int>(graphicChildren().size());
}

QAccessibleInterface* WinControlAccessible::child(int index) const {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets)
        return QAccessibleWidget::child(index);
    const std::vector<GraphicControl*> graphics = graphicChildren();
    const auto i = static_cast<size_t>(index - widgets);
    if (i >= graphics.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(graphics[i]->accessibleObject());
}

int WinControlAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (auto* proxy = qobject_cast<GraphicControlProxy*>(child ? child->object() : nullptr)) {
        const std::vector<GraphicControl*> graphics = graphicChildren();
        const auto it = std::find(graphics.begin(), graphics.end(), proxy->control());
        if (it == graphics.end())
            return -1;
        return QAccessibleWidget::childCount() + static_cast<int>(it - graphics.begin());
    }
    return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface* WinControlAccessible::childAt(int x, int y) const {
    // Child widgets lie over the surface the windowless children are painted on.
    if (QAccessibleInterface* w = QAccessibleWidget::childAt(x, y))
        return w;
    WinControl* c = control();
    const QPoint client = c->mapFromGlobal(QPoint(x, y)) - c->clientOrigin();
    if (GraphicControl* g = c->graphicControlAt(client))
        return QAccessible::queryAccessibleInterface(g->accessibleObject());
    return nullptr;
}
