#pragma once
// A status bar with one flat panel of text.
#include "Control.h"

#include <QLabel>

class TStatusBar : public QLabel, public Control {
    Q_OBJECT
public:
    explicit TStatusBar(Component* owner);
    QWidget* widget() override { return this; }
    int PanelCount() const { return panels_; }
    void AddPanel() { ++panels_; }

private:
    int panels_ = 0;
};
