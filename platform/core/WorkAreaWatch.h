#pragma once
// Tells its owner when the primary screen's work area or size changes at run time: the screen
// resized (RandR), a panel appearing or going (its strut changes the work area), another screen
// becoming the primary one. Repeated notices of an unchanged geometry are dropped.
#include <QMetaObject>
#include <QObject>
#include <QRect>
#include <functional>

class QScreen;

class WorkAreaWatch : public QObject {
    Q_OBJECT
  public:
    using Changed = std::function<void(const QRect& workArea)>;
    WorkAreaWatch(QObject* parent, Changed changed);

  private:
    void attach(QScreen* screen);
    void check();
    Changed changed_;
    QMetaObject::Connection available_;
    QMetaObject::Connection geometry_;
    QRect lastWorkArea_;
    QRect lastScreen_;
};
