#pragma once
// A text label that sizes itself to its caption (AutoSize) unless told otherwise.
#include "platform/controls/KeptPaint.h"
#include "platform/core/Control.h"

#include <QLabel>
#include <optional>

class TLabel : public QLabel, public Control {
    Q_OBJECT
  public:
    explicit TLabel(Component* owner);
    QWidget* widget() override { return this; }
    bool hasTabOrder() override { return false; }

    QString Caption() const { return text(); }
    void SetCaption(const QString& c);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool a);
    void SetFont(const QFont& f);
    void SetCentered(bool c) {
        setAlignment(c ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    }
    void SetFontColor(TColor c);
    // An auto-sized label keeps its position and takes the size of its caption.
    using Control::SetBounds;
    void SetBounds(int left, int top, int width, int height) override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void adjustToCaption();
    void applyFontColor();
    std::optional<TColor> fontColor_; // set by SetFontColor; else the palette's window text
    PaintInputs paintInputs() const;
    bool autoSize_ = true;
    KeptPaint kept_{KeptPaint::Cover::OverBackground};
};
