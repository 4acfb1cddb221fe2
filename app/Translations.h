#pragma once
// The user's language: the program's own texts and Qt's (standard buttons, the file and print
// dialogs) translated where a translation exists, English source texts otherwise.

namespace startup {

// Installs the program's translation (compiled into its resources) and Qt's own for the
// language of the session, as QLocale::system() reads it from LANGUAGE, LC_ALL, LC_MESSAGES
// and LANG. Call it once the application object exists and before any window or text is made;
// each new application object needs it again. A language without a translation leaves English.
void installTranslations();

// Where the program's .qm files lie in its resources.
inline constexpr const char* kTranslationsPath = ":/i18n";

} // namespace startup
