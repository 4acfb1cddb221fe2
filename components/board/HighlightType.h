#pragma once
// The kind of spot a highlight marks: it picks the ring colour, the category menu and,
// together with the title, the highlight group.
#include <cstdint>

enum class THighlightType : std::uint8_t { htOptions = 0, htSettings = 1, htCalibration = 2 };
