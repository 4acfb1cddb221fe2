/*
 * Joins Qt's rich-text editor to Control, which reaches the Qt side through widget().
 */
#pragma once
// A read-only rich-text view.
#include "platform/core/Control.h"

#include <QTextEdit>

class TRichEdit : public QTextEdit, public Control {
    Q_OBJECT
  public:
    explicit TRichEdit(Component* owner);
    QWidget* widget() override { return this; }
    void SetBackground(TColor c);
};
