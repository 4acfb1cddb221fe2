/*
 * Builds the layout's fonts at fixed pixel heights, each builder first making sure the substitute
 * families are registered.
 */
#include "platform/paint/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

void registerFontSubstitutes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    // Substitutes are tried in list order, so DejaVu Sans wins where installed.
    for (const char* family : {"MS Sans Serif", "Tahoma", "Verdana"})
        QFont::insertSubstitutions(QString::fromLatin1(family), QStringList()
                                                                    << QStringLiteral("DejaVu Sans")
                                                                    << QStringLiteral("Liberation Sans")
                                                                    << QStringLiteral("Sans Serif"));
}

// Adding 36, half of 72, rounds to the nearest pixel: 8 points give 804 / 72 = 11, 10 points 996 /
// 72 = 13.
QFont makeFont(const QString& family, int pointSize, bool bold) {
    registerFontSubstitutes();
    QFont f(family);
    // Sizes are given for 96 pixels per inch: use pixels so the layout keeps its proportions.
    f.setPixelSize((pointSize * 96 + 36) / 72);
    f.setBold(bold);
    return f;
}

// Same height as makeFont gives for 8 points.
QFont windowFont() {
    registerFontSubstitutes();
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    return f;
}
