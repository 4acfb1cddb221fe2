#pragma once
// The QObject that stands for a windowless control in Qt's accessibility registry: the
// registry keys its interfaces by object, and the container's object already has its own.
#include <QObject>

class GraphicControl;

class GraphicControlProxy : public QObject {
    Q_OBJECT
  public:
    explicit GraphicControlProxy(GraphicControl* control) : control_(control) {}
    GraphicControl* control() const { return control_; }

  private:
    GraphicControl* control_;
};
