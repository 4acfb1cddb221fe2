#pragma once
// A status bar: a flat bar holding panels from left to right, each with its text and bevel;
// the last panel reaches to the bar's right edge. Without panels it shows its own text.
#include "platform/core/Control.h"

#include <QLabel>
#include <vector>

enum class TStatusPanelBevel : std::uint8_t { pbNone, pbLowered, pbRaised };

struct TStatusPanel {
    QString Text;
    TStatusPanelBevel Bevel = TStatusPanelBevel::pbLowered;
    int Width = 50;
};

class TStatusBar : public QLabel, public Control {
    Q_OBJECT
  public:
    explicit TStatusBar(Component* owner);
    QWidget* widget() override { return this; }

    int PanelCount() const { return static_cast<int>(panels_.size()); }
    const TStatusPanel& Panels(int i) const { return panels_.at(static_cast<size_t>(i)); }
    // Adds a panel at the right end and returns it for its settings.
    TStatusPanel& AddPanel(TStatusPanelBevel bevel = TStatusPanelBevel::pbLowered);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<TStatusPanel> panels_;
};
