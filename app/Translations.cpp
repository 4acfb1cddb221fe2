#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace startup {

void installTranslations() {
    // Kept for the whole run: an application object only refers to its translators.
    static QTranslator program;
    static QTranslator qt;
    const QLocale locale; // the system locale, which follows the session's variables
    QCoreApplication::removeTranslator(&program);
    QCoreApplication::removeTranslator(&qt);
    if (program.load(locale, QStringLiteral("morvex-setup"), QStringLiteral("_"),
                     QString::fromLatin1(kTranslationsPath))) {
        QCoreApplication::installTranslator(&program);
        // Qt's own texts only where the program speaks the same language: a German Qt dialog
        // around English program texts would be a mix of both.
        if (qt.load(QLocale(program.language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&qt);
    }
}

} // namespace startup
