/*
 * Paints the panels itself in one left-to-right pass, leaving the painting to QLabel while there
 * are none.
 */
#include "platform/controls/StatusBar.h"

#include <QPainter>
#include <qdrawutil.h>

TStatusBar::TStatusBar(Component* owner) : QLabel(nullptr), Control(owner) {
    setAutoFillBackground(true);
    SetBounds(0, 0, 100, 19);
}

TStatusPanel& TStatusBar::AddPanel(TStatusPanelBevel bevel) {
    panels_.push_back(TStatusPanel{QString(), bevel, 50});
    // Only queues a paint, so settings the caller makes right after are drawn too.
    update();
    // Valid until the next AddPanel, which may move the vector's elements.
    return panels_.back();
}

void TStatusBar::paintEvent(QPaintEvent* event) {
    if (panels_.empty())
        return QLabel::paintEvent(event);
    QPainter painter(this);
    int left = 0;
    for (size_t i = 0; i < panels_.size(); ++i) {
        const TStatusPanel& panel = panels_[i];
        // With two panels of 50 in a 300-pixel bar, the second spans 50 to 300.
        const int right = i + 1 == panels_.size() ? width() : left + panel.Width;
        const QRect r(left, 0, right - left, height());
        if (panel.Bevel != TStatusPanelBevel::pbNone)
            qDrawShadePanel(&painter, r, palette(), panel.Bevel == TStatusPanelBevel::pbLowered, 1);
        if (!panel.Text.isEmpty())
            painter.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, panel.Text);
        left = right;
    }
}
