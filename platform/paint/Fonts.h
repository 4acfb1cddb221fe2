#pragma once
// Fonts by the names the layout uses. "MS Sans Serif", "Tahoma" and "Verdana" are not on a
// Linux desktop; they map to the installed faces nearest in metrics, at the same pixel height.
// Each font is whole in itself: it takes nothing from the application font a platform theme sets.
#include <QFont>

// Registers the substitutions once; safe to call again.
void registerFontSubstitutes();
// A font of the given family, point size at 96 pixels per inch, and weight.
QFont makeFont(const QString& family, int pointSize, bool bold = false);
// The window font of the layout: character height 11 pixels without internal leading.
QFont windowFont();
