#include "platform/paint/Color.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace {

// Where each system colour comes from: its value in the classic desktop scheme, and the role
// of a palette that stands for it. Texts and the grounds they are drawn on pair as the palette
// pairs them: window text on the button face, which is the face of every form and panel (as
// window text goes on the window in a palette), button text on buttons, highlighted text on the
// highlight, the window colour (the palette's base) behind the text of edit fields and lists.
struct SystemColor {
    TColor classic;
    QPalette::ColorRole role;
    QPalette::ColorGroup group = QPalette::Active;
};

constexpr std::array<SystemColor, 31> systemColors{{
    {0xC8C8C8, QPalette::Button},                   // scroll bar
    {0x000000, QPalette::Window},                   // desktop
    {0xD1B499, QPalette::Highlight},                // active caption
    {0xDBCDBF, QPalette::Mid},                      // inactive caption
    {0xF0F0F0, QPalette::Window},                   // menu
    {0xFFFFFF, QPalette::Base},                     // window
    {0x646464, QPalette::Shadow},                   // window frame
    {0x000000, QPalette::WindowText},               // menu text
    {0x000000, QPalette::WindowText},               // window text
    {0x000000, QPalette::HighlightedText},          // caption text
    {0xB4B4B4, QPalette::Mid},                      // active border
    {0xFCF7F4, QPalette::Midlight},                 // inactive border
    {0xABABAB, QPalette::Mid},                      // application work space
    {0xD77800, QPalette::Highlight},                // highlight
    {0xFFFFFF, QPalette::HighlightedText},          // highlighted text
    {0xF0F0F0, QPalette::Window},                   // button face
    {0xA0A0A0, QPalette::Dark},                     // button shadow
    {0x6D6D6D, QPalette::Text, QPalette::Disabled}, // grey (disabled) text
    {0x000000, QPalette::ButtonText},               // button text
    {0x000000, QPalette::WindowText},               // inactive caption text
    {0xFFFFFF, QPalette::Light},                    // button highlight
    {0x696969, QPalette::Shadow},                   // dark 3-D shadow
    {0xE3E3E3, QPalette::Midlight},                 // 3-D light
    {0x000000, QPalette::ToolTipText},              // tooltip text
    {0xE1FFFF, QPalette::ToolTipBase},              // tooltip background
    {0xF0F0F0, QPalette::Window},                   // (no colour of its own)
    {0xCC6600, QPalette::Link},                     // hot-tracked item
    {0xEAD1B9, QPalette::Highlight},                // gradient of the active caption
    {0xF2E4D7, QPalette::Mid},                      // gradient of the inactive caption
    {0xFF9933, QPalette::Highlight},                // menu highlight
    {0xF0F0F0, QPalette::Window},                   // menu bar
}};

// Codes past the table read as the button face, as they always have here.
const SystemColor& systemColorOf(TColor c) {
    const unsigned index = static_cast<unsigned>(c) & 0xFFU;
    return index < systemColors.size() ? systemColors[index] : systemColors[15];
}

TColor fromQColor(const QColor& q) {
    return rgbColor(q.red(), q.green(), q.blue());
}

std::optional<QPalette>& plainPalette() {
    static std::optional<QPalette> palette;
    return palette;
}

// The resolved colours of one application palette, known by its cache key: the palette Qt
// hands out is the same shared object until the application's palette changes.
struct Resolved {
    qint64 key = 0;
    bool valid = false;
    bool classic = true;
    QPalette palette;
};

Resolved& resolved() {
    static Resolved r;
    return r;
}

} // namespace

TColor classicColorToRGB(TColor c) {
    if (c >= 0)
        return c & 0xFFFFFF;
    return systemColorOf(c).classic;
}

TColor paletteColorToRGB(TColor c, const QPalette& palette) {
    if (c >= 0)
        return c & 0xFFFFFF;
    const SystemColor& s = systemColorOf(c);
    return fromQColor(palette.color(s.group, s.role));
}

void setPlainPalette(const QPalette& palette) {
    plainPalette() = palette;
    resolved().valid = false;
}

TColor colorToRGB(TColor c) {
    if (c >= 0)
        return c & 0xFFFFFF;
    if (!qGuiApp)
        return classicColorToRGB(c);
    Resolved& r = resolved();
    const QPalette palette = QGuiApplication::palette();
    if (!r.valid || palette.cacheKey() != r.key) {
        r.key = palette.cacheKey();
        r.valid = true;
        r.classic = plainPalette() && palette == *plainPalette();
        r.palette = palette;
    }
    return r.classic ? classicColorToRGB(c) : paletteColorToRGB(c, r.palette);
}
