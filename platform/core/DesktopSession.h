#pragma once
// What the desktop does to the program without any user input, handled in one place:
// - the display connection breaks (the X server ends, the client is killed, the Wayland
//   compositor goes away): one line on stderr and exit status 1 at once, instead of the
//   toolkit's exit() from inside the event loop;
// - SIGTERM, SIGINT and SIGHUP: the main form is closed as its close box would close it, so
//   the program ends with status 0. The signal handler only writes a byte to a pipe; the
//   event loop reads it and does the rest. SIGINT and SIGHUP that were ignored when the
//   program started (nohup, a shell's background job) stay ignored;
// - a session manager's save request: the program keeps no state, so there is nothing to
//   save and the logout is never held up; the session's end then quits the program.
#include <QObject>

class QSocketNotifier;

class DesktopSession : public QObject {
    Q_OBJECT
  public:
    // Installs the handlers; call once, after the application object exists.
    static void install();
    // The line written when the display connection is lost ("morvex-setup: ..."), without newline.
    static QByteArray displayLostLine();

  private:
    DesktopSession();
    void readSignals();
    void endSession();
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};
