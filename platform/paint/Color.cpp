#include "platform/paint/Color.h"

TColor colorToRGB(TColor c) {
    if (c >= 0)
        return c & 0xFFFFFF;
    switch (c & 0xFF) {
    case 0x05:
        return rgbColor(255, 255, 255); // window background
    case 0x08:
        return rgbColor(0, 0, 0); // window text
    // NOLINTNEXTLINE(bugprone-branch-clone): the button face is named although the default is the same grey
    case 0x0F:
        return rgbColor(240, 240, 240); // button face
    default:
        return rgbColor(240, 240, 240);
    }
}
