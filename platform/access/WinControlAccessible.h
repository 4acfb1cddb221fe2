#pragma once
// The accessible interface of a windowed control: a QWidget's interface whose children are
// its child widgets followed by its visible windowless children. A top-level tool or
// stay-on-top form is a dialog to assistive technology, any other top-level form a window.
#include <QAccessibleWidget>
#include <vector>

class GraphicControl;
class WinControl;

class WinControlAccessible : public QAccessibleWidget {
  public:
    explicit WinControlAccessible(WinControl* control);

    // Registers the factory that gives WinControls and windowless controls their interfaces, and
    // the text views, the mode list's parts and the menus theirs (TextAccessible.h,
    // ComboListAccessible.h, MenuAccessible.h);
    // once.
    static void install();

    QAccessible::Role role() const override;
    // While a windowless child holds the keyboard focus, that child is the focused object.
    QAccessible::State state() const override;
    QAccessibleInterface* focusChild() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

  private:
    WinControl* control() const;
    std::vector<GraphicControl*> graphicChildren() const;
};
