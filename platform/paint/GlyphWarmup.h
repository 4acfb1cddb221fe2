#pragma once
#include <QFont>

// Draws the printable ASCII characters of a font once, off screen: their glyphs are rendered
// and cached, and the font's shaping set up, as the windows' painting uses them. A window's
// first paint in that font (a popup's, on the first hover) would otherwise do it on the way to
// its first frame. Meant for an idle moment after start-up.
void drawGlyphsOnce(const QFont& font);
