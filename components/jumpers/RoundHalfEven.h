#pragma once
// Rounds numerator / denominator to the nearest integer, halves to the even neighbour.
// Works on the exact fraction, so the result never depends on floating-point rounding.
// The jumpers size their pins with it: 2.5 rounds to 2, 3.5 to 4.

// denominator must be positive.
constexpr int roundHalfEven(int numerator, int denominator) {
    int quotient = numerator / denominator;
    int remainder = numerator % denominator;
    if (remainder < 0) { // C++ division truncates; move to floor division
        --quotient;
        remainder += denominator;
    }
    const int twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}
