/*
 * Finds the first part with a given reference, or throws std::out_of_range.
 */
#include "board.h"

#include <stdexcept>

const Part& Board::part(const QString& ref) const {
    for (const Part& p : parts) {
        if (p.ref == ref) {
            return p;
        }
    }
    throw std::out_of_range("no part " + ref.toStdString());
}
