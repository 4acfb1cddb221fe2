#pragma once
// The QApplication of this program: no exception crosses the event loop; each one is
// handed to the application's standard exception report and the program goes on.
#include <QApplication>

class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
