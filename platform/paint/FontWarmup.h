#pragma once
// Loads the system's font configuration on another thread from the start of the program.
// Reading it is most of what the first use of a font costs (well over ten milliseconds);
// started before the application object is built, it runs while the display connection and
// the main window are set up, and the first text measured finds it loaded. Nothing else
// changes: the same configuration is loaded, once (should the first font be asked for while
// it is still loading, the font system simply loads it too and keeps one).
#include <thread>

class FontWarmup {
  public:
    FontWarmup();
    ~FontWarmup(); // waits for the thread

    // Once the application object exists: builds the toolkit's list of the installed fonts from
    // that configuration on another thread (the font database's functions are thread-safe),
    // which the first label would otherwise build on the main thread. Lives shorter than the
    // application object; waits for its thread when it ends.
    class Database {
      public:
        Database();
        ~Database();
        Database(const Database&) = delete;
        Database& operator=(const Database&) = delete;

      private:
        std::thread thread_;
    };
    FontWarmup(const FontWarmup&) = delete;
    FontWarmup& operator=(const FontWarmup&) = delete;

  private:
    std::thread thread_;
};
