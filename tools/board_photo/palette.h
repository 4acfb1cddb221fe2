#pragma once

#include <QColor>

// Colours of the materials on the board, as they come out under the photo lights.
namespace palette {
inline const QColor laminate{16, 70, 42}; // solder mask over bare laminate
inline const QColor copper{36, 104, 54};  // solder mask over copper
inline const QColor silk{230, 233, 222};
inline const QColor tin{196, 198, 196};
inline const QColor gold{214, 174, 92};
inline const QColor steel{188, 191, 192};
inline const QColor plastic{30, 30, 33};
inline const QColor epoxy{38, 38, 41};
inline const QColor marking{150, 150, 146};
inline const QColor hole{22, 22, 22};
inline const QColor table{46, 44, 42}; // what shows through the drilled holes
} // namespace palette
