#pragma once
// What happens before the application object exists: the command line (--help, --version),
// the display check and the choice of Qt's platform plugin.
#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace startup {

// The variables the display choice depends on, read once at start-up.
struct DisplayEnvironment {
    QByteArray platform;       // QT_QPA_PLATFORM: the platform the user chose, if any
    QByteArray display;        // DISPLAY: an X server (on a Wayland session, Xwayland)
    QByteArray waylandDisplay; // WAYLAND_DISPLAY: a Wayland compositor
    static DisplayEnvironment current();
};

// The platform plugin to start Qt with, or empty where the user chose one (that choice stands).
//
// Where an X display exists the program runs through X11, also on a Wayland session (through
// Xwayland): its popups are stay-on-top tool windows that it places itself beside the board,
// and a Wayland client can neither place its windows nor keep them above others; X11 lets it
// do both. Qt would pick Wayland on such a session by itself. Without an X display the program
// runs natively on Wayland, where the compositor places the windows and the program keeps its
// secondary windows above the main window by making them transient for it.
QByteArray choosePlatform(const DisplayEnvironment& env);

// Whether the chosen platform can reach a display at all. Platforms that need none
// (offscreen, vnc and the like) always can.
bool hasDisplay(const DisplayEnvironment& env);

// The one line on stderr when no display is named, and when naming one did not connect.
QByteArray noDisplayMessage();
QByteArray cannotConnectMessage(const DisplayEnvironment& env);

// What --export-sheet asks for: the file to write, the modes (mode list entries) and the paper
// (none: the user's paper, from the environment).
struct SheetRequest {
    QString file;
    QString mode;      // port 1's mode, and port 2's unless port2Mode names one
    QString port2Mode; // port 2's own mode; empty: the same as port 1
    std::optional<QPageSize::PageSizeId> paper;
};

// What the command line asks for. Usage errors are found before anything is written.
struct CommandLine {
    enum class Action { Window, Help, Version, ExportSheet, UsageError };
    Action action = Action::Window;
    SheetRequest sheet; // for ExportSheet
    QString error;      // for UsageError: one line, without the program's name
};

// Reads the arguments (the program's name first). Pure: prints nothing and ends nothing, so
// that every usage error can be tested as a value.
CommandLine parseCommandLine(const QStringList& arguments);

// Runs the command line: answers --help and --version on stdout (status 0) and ends every
// usage error (an unknown option, a missing or wrong value, a stray argument, an option given
// twice, an option that needs another) with one line on stderr and status 2. --export-sheet is
// returned for the caller to run. Returns nothing when there is no argument.
std::optional<SheetRequest> handleCommandLine(int argc, char** argv);

// Writes the jumper sheet of the request without a display (Qt's offscreen platform) and returns
// the exit status: 0, or 2 with one line on stderr when the file cannot be written.
int exportSheet(const SheetRequest& request, int argc, char** argv);

// The program's version, as --version and the jumper sheet show it.
QString programVersion();

// The arguments QApplication is started with: the program's own, with "-platform <name>"
// appended when a platform was chosen. They must outlive the application object.
class QtArguments {
  public:
    QtArguments(int argc, char** argv, const QByteArray& platform);
    int& argc() { return argc_; }
    char** argv() { return pointers_.data(); }

  private:
    QList<QByteArray> storage_;
    QList<char*> pointers_;
    int argc_ = 0;
};

// Until the application stands, Qt's messages are held back and a fatal one (the display did
// not connect) becomes cannotConnectMessage and exit status 1 instead of an abort.
void holdQtMessagesUntilStarted(const DisplayEnvironment& env);
// From here on Qt's messages go where they normally go.
void releaseQtMessages();

} // namespace startup
