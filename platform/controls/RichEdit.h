#pragma once
// A read-only rich-text view. Its text keeps a caret that the arrow keys move, so that a screen
// reader reads it line by line and word by word.
#include "platform/core/Control.h"

#include <QTextEdit>
#include <optional>

class TRichEdit : public QTextEdit, public Control {
    Q_OBJECT
  public:
    explicit TRichEdit(Component* owner);
    QWidget* widget() override { return this; }
    void SetBackground(TColor c);

  protected:
    bool event(QEvent* event) override;

  private:
    void applyBackground();
    std::optional<TColor> background_; // set by SetBackground; else the palette's base
};
