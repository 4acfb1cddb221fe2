#include "platform/paint/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// A font that takes nothing from the application's font: every property counts as set. A
// platform theme that sets the application's font after start-up (a session font of 16 points,
// or 9) then changes none of the layout's texts, which were measured in this one.
QFont ownFont(QFont f) {
    f.setResolveMask(QFont::AllPropertiesResolved);
    return f;
}

} // namespace

void registerFontSubstitutes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    // The installed faces nearest in metrics first, then what any desktop has. For "MS Sans
    // Serif", Liberation Sans draws every caption of the layout within 2 pixels of the width the
    // layout gives it; DejaVu Sans, a Verdana-like face, is some 11 % wider and runs into the
    // jumpers beside the captions. "Verdana" and "Tahoma" are wide faces with a large x-height,
    // nearer DejaVu Sans.
    const QString liberation = QStringLiteral("Liberation Sans");
    const QString dejaVu = QStringLiteral("DejaVu Sans");
    const QString sans = QStringLiteral("Sans Serif");
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {liberation, dejaVu, sans});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {dejaVu, liberation, sans});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {dejaVu, liberation, sans});
}

QFont makeFont(const QString& family, int pointSize, bool bold) {
    registerFontSubstitutes();
    QFont f(family);
    // Sizes are given for 96 pixels per inch: use pixels so the layout keeps its proportions.
    f.setPixelSize((pointSize * 96 + 36) / 72);
    f.setBold(bold);
    return ownFont(f);
}

QFont windowFont() {
    registerFontSubstitutes();
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    return ownFont(f);
}
