#pragma once
// A two-pin jumper, open or closed; a click toggles it. In a radio panel whose radio
// mode is on, a click closes this jumper and opens every other two-pin jumper there.
#include "components/jumpers/JumperBase.h"

class TTwoJumper : public TJumperBase {
  public:
    explicit TTwoJumper(Component* owner);

    bool Closed() const { return closed_; }
    // Fires no OnClick and starts no radio step.
    void SetClosed(bool c);

    // Toggles Closed, runs the radio panel's step if it applies, then fires OnClick,
    // which therefore sees the state after both.
    void Click() override;

    // A check box, checked when closed, named by the label beside it; its description says
    // "cap on" or "no cap".
    QString accessibleName() const override;
    // A name that says what the jumper is where the label beside it does not ("0" beside an
    // input filter jumper): the format's %1 is the label. The jumper then names itself and
    // reports no label, as a screen reader would say the label in place of the name.
    void SetAccessibleNameFormat(const QString& format) { nameFormat_ = format; }
    std::vector<const Control*> accessibleLabels() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
    bool accessibleCheckable() const override { return true; }
    bool accessibleChecked() const override { return closed_; }

    QString stateWords() const override;

  protected:
    void paintBody(Canvas& work, const JumperGeometry& g) const override;
    int bodyState() const override { return closed_ ? 1 : 0; }

  private:
    void notifyCheckedChanged();
    bool closed_ = false;
    QString nameFormat_;
};
