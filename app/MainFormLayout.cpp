/*
 * Gives the explanation lines of a radio panel in English, chosen by the panel's position in
 * kRadioPanels. The wording repeats that table's rows and does not pass through translation, so a
 * changed text or a reordered row has to be carried over here for the two to stay equal.
 */
#include "app/MainFormLayout.h"

namespace layout {

QStringList radioPanelLines(int panelIndex) {
    switch (panelIndex) {
    case 0:
        return {QStringLiteral("You may click on the jumpers or use the drop down list to select the mode for "
                               "operation. When you have found the configuration for the mode you want, place the "
                               "jumpers on the board in the same manner shown on screen."),
                QStringLiteral("Each Channel may be configured independantly.")};
    // The empty second entry mirrors the "" in ledPNL's row, so both lists hold two lines.
    case 1: return {QStringLiteral("LED Power indicator"), QString()};
    case 2: return {QStringLiteral("The USB connector on this board is a USB type B socket.")};
    case 3: return {QStringLiteral("This LED indicates activity on the Isolated Inputs or the Relay Outputs")};
    case 4: return {QStringLiteral("These LEDs indicate activity on the serial ports.")};
    case 5:
        return {QStringLiteral(
            "This 26 pin Header is for the I/O lines. For more information please check your manual.")};
    case 6: return {QStringLiteral("These are standard DB9 connectors for the serial ports.")};
    case 7:
        return {QStringLiteral("Installing each of these jumpers will enable the input filter for the "
                               "corresponding input bit."),
                QStringLiteral(
                    "Filters are necessary for AC inputs, and can be helpful in noisy DC environments. "),
                QStringLiteral("For more information please consult your manual.")};
    // An index outside 0 to 7 gives an empty list.
    default: return {};
    }
}

} // namespace layout
