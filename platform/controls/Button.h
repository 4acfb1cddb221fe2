#pragma once
// A push button; clicking it runs Click. A focused button answers Return and Enter (as Space);
// otherwise a form's default and cancel buttons answer Enter and Esc.
#include "platform/controls/KeptPaint.h"
#include "platform/core/Control.h"

#include <QPushButton>

class TButton : public QPushButton, public Control {
    Q_OBJECT
  public:
    explicit TButton(Component* owner);
    QWidget* widget() override { return this; }
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    KeptPaint kept_{KeptPaint::Cover::OverBackground};
};
