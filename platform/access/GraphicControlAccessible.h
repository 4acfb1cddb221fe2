#pragma once
// The accessible interface of a windowless control: a child of its container's interface
// with the control's name, role, states and screen rectangle, and its click as the press
// (or, for a checkable control, toggle) action. Qt's registry creates it for the control's
// proxy object and frees it when the proxy goes.
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class GraphicControl;
class GraphicControlProxy;

class GraphicControlAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    explicit GraphicControlAccessible(GraphicControlProxy* proxy);

    GraphicControl* control() const;

    bool isValid() const override;
    QObject* object() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    // The labels the control is named by.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QPointer<GraphicControlProxy> proxy_;
};
