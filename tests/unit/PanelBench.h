#pragma once
// A top-level panel (a plain one, or a radio panel or one of a derived class) that owns and holds
// the controls a test puts on it, and paints them into its surface.
#include "platform/controls/CustomPanel.h"
#include "platform/paint/Canvas.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

template <class Panel = TCustomPanel> class PanelBench {
  public:
    // bounds: the panel's bounds, where given; otherwise it keeps its own.
    explicit PanelBench(std::unique_ptr<Panel> p = std::make_unique<Panel>(nullptr), QRect bounds = {})
        : panel(std::move(p)) {
        if (bounds.isValid())
            panel->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    }

    // A control the panel owns and holds, at `pos`; named `name` where given, of `size` where
    // given, otherwise of its own default size.
    template <class C> C* add(QPoint pos = {10, 10}, const QString& name = {}, QSize size = {}) {
        auto* c = new C(panel.get());
        if (!name.isEmpty())
            c->SetName(name);
        c->SetParent(panel.get());
        if (!size.isValid())
            size = QSize(c->Width(), c->Height());
        c->SetBounds(pos.x(), pos.y(), size.width(), size.height());
        return c;
    }

    // One complete paint of the panel and its controls.
    void paint() { panel->grab(); }

    // A pixel of the last painted surface, relative to the control's top-left corner.
    QColor at(const Control* c, int x, int y) const {
        return QColor::fromRgb(panel->surface().pixel(c->Left() + x, c->Top() + y));
    }

    std::unique_ptr<Panel> panel;
};
