#pragma once
// A scroll bar that, painted again as it was, puts back the pixels of its last paint (see
// KeptPaint): the style's gradients and outlines are drawn only when something in them changed.
#include "platform/controls/KeptPaint.h"

#include <QScrollBar>
#include <QStyle>

class TScrollBar : public QScrollBar {
    Q_OBJECT
  public:
    explicit TScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // The part under the pointer as the toolkit's scroll bar last worked it out (it lights that
    // part), and whether a button is held on the bar (it then draws the pressed part sunken).
    QStyle::SubControl hovered_ = QStyle::SC_None;
    bool pressed_ = false;
    KeptPaint kept_{KeptPaint::Cover::OverBackground};
};
