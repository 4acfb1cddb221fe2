#pragma once
// The main window's layout, as data: every component it instantiates with the properties
// it sets. Positions and sizes are pixels at 96 pixels per inch.
#include "components/board/HighlightType.h"

#include <QRect>
#include <QStringList>
#include <array>
#include <cstdint>
#include <initializer_list>

// The tables are laid out by hand in columns; the formatter leaves them as they are.
// clang-format off
namespace layout {

struct FormRow {
    const char* caption;
    QRect bounds; // before maximizing and alignment take effect
};
inline constexpr FormRow kMainForm{"Setup", QRect(207, 160, 929, 817)};

struct BoardRow {
    QRect bounds;
    bool stretch;
    bool autoSize;
};
inline constexpr BoardRow kBoard{QRect(134, 98, 600, 622), true, false};


struct HighlightRow {
    const char* name;
    QRect bounds;
    THighlightType type;
    const char* radioPanel;
    const char* title;
};
inline constexpr std::array<HighlightRow, 10> kHighlights{{
    {"ModeHLT", QRect(152, 136, 121, 63), THighlightType::htSettings, "ModePNL", "Mode Settings"},
    {"ledHLT", QRect(52, 560, 33, 64), THighlightType::htOptions, "ledPNL", "LED info"},
    {"usbHLT", QRect(148, 520, 81, 104), THighlightType::htOptions, "usbPNL", "USB Connector"},
    {"ModeHLT2", QRect(379, 143, 129, 57), THighlightType::htSettings, "ModePNL", "Mode Settings"},
    {"ioHighlight", QRect(516, 558, 34, 57), THighlightType::htOptions, "ioPanel", "I/O LED"},
    {"commLedHighlight", QRect(264, 24, 73, 57), THighlightType::htOptions, "commLedPanel", "Comm LEDs"},
    {"ioHeaderHighlight", QRect(264, 552, 249, 49), THighlightType::htOptions, "ioHeaderPanel", "I/O Pins"},
    {"connectorHighlight1", QRect(56, 0, 201, 121), THighlightType::htOptions, "serialConnectorPanel", "Serial Connector"},
    {"connectorHighlight2", QRect(344, 0, 217, 121), THighlightType::htOptions, "serialConnectorPanel", "Serial Connector"},
    {"filterHighlight", QRect(544, 455, 51, 84), THighlightType::htSettings, "filterPanel", "Input Filters"},
}};
inline constexpr const char* kFirstHighlight = "ModeHLT";
// The place each circle marks, in words, in the order of kHighlights.
inline constexpr std::array<const char*, 10> kHighlightPlaces{
    "serial mode jumpers of port 1",      "power LED",
    "USB connector",                      "serial mode jumpers of port 2",
    "input and output activity LED",      "serial port activity LEDs",
    "26-pin digital input and output header", "serial port 1 connector",
    "serial port 2 connector",            "input filter jumpers"};

struct RadioPanelRow {
    const char* name;
    QRect bounds;
    int tabOrder;
    const char* accessibleName; // what the panel holds, as a screen reader names it
    std::initializer_list<const char*> lines; // the explanation text the popup's memo shows
};
inline constexpr std::array<RadioPanelRow, 8> kRadioPanels{{
    {"ModePNL", QRect(744, 97, 201, 200), 1, "Mode jumpers",
     {"You may click on the jumpers or use the drop down list to select the mode for operation. When you have "
      "found the configuration for the mode you want, place the jumpers on the board in the same manner shown on "
      "screen.",
      "Each Channel may be configured independantly."}},
    {"ledPNL", QRect(-72, 608, 194, 9), 2, "Power LED", {"LED Power indicator", ""}},
    {"usbPNL", QRect(72, 752, 194, 9), 3, "USB connector",
     {"The USB connector on this board is a USB type B socket."}},
    {"ioPanel", QRect(744, 704, 177, 9), 4, "Input and output LED",
     {"This LED indicates activity on the Isolated Inputs or the Relay Outputs"}},
    {"commLedPanel", QRect(352, 8, 169, 9), 5, "Serial port LEDs",
     {"These LEDs indicate activity on the serial ports."}},
    {"ioHeaderPanel", QRect(376, 736, 209, 9), 6, "Digital I/O header",
     {"This 26 pin Header is for the I/O lines. For more information please check your manual."}},
    {"serialConnectorPanel", QRect(-128, 168, 257, 9), 7, "Serial connectors",
     {"These are standard DB9 connectors for the serial ports."}},
    {"filterPanel", QRect(744, 440, 145, 100), 8, "Input filter jumpers",
     {"Installing each of these jumpers will enable the input filter for the corresponding input bit.",
      "Filters are necessary for AC inputs, and can be helpful in noisy DC environments. ",
      "For more information please consult your manual."}},
}};

// A column of texts as the controls take them.
template <typename Texts> QStringList lines(const Texts& texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

enum class ChildKind : std::uint8_t { TwoJumper, ThreeJumper, Label, ComboBox };

struct PanelChildRow {
    const char* name;
    ChildKind kind;
    QRect bounds;
    const char* caption; // labels only
};
// Contents of ModePNL, in child order; handlers and states are set by the window's code.
inline constexpr std::array<PanelChildRow, 15> kModePanelChildren{{
    {"ModeTx", ChildKind::TwoJumper, QRect(96, 56, 34, 18), nullptr},
    {"Label3", ChildKind::Label, QRect(8, 56, 80, 13), "RS485 Mode TX"},
    {"modeJMP", ChildKind::ThreeJumper, QRect(88, 16, 43, 18), nullptr},
    {"ModeRx", ChildKind::TwoJumper, QRect(96, 72, 34, 18), nullptr},
    {"Term", ChildKind::TwoJumper, QRect(96, 88, 34, 18), nullptr},
    {"TxRxPlus", ChildKind::TwoJumper, QRect(96, 104, 34, 18), nullptr},
    {"TxRxMinus", ChildKind::TwoJumper, QRect(96, 120, 34, 18), nullptr},
    {"Label2", ChildKind::Label, QRect(8, 72, 81, 13), "RS485 Mode RX"},
    {"Label4", ChildKind::Label, QRect(8, 88, 67, 13), "RS485 TERM"},
    {"Label5", ChildKind::Label, QRect(8, 104, 70, 13), "RS 485 TxRx+"},
    {"Label6", ChildKind::Label, QRect(8, 120, 67, 13), "RS 485 TxRx-"},
    {"Label1", ChildKind::Label, QRect(136, 16, 33, 13), "RS232"},
    {"Label7", ChildKind::Label, QRect(48, 8, 38, 13), "RS422/"},
    {"Label8", ChildKind::Label, QRect(48, 24, 33, 13), "RS485"},
    {"modeCOMBO", ChildKind::ComboBox, QRect(16, 160, 177, 21), nullptr},
}};
// modeCOMBO: the height of its list's rows and its place in ModePNL's tab order.
inline constexpr int kModeItemHeight = 13;
inline constexpr int kModeComboTabOrder = 0;
inline constexpr std::array<const char*, 7> kModeItems{
    "RS 232 Mode",           "RS 422 Mode",           "RS 485 Two Wire Mode", "RS 485 Two Wire Mode-TERM",
    "RS 485 Four Wire Mode", "RS 485 Four Wire Mode-TERM", "Channel Disabled"};

// Contents of filterPanel, in child order.
inline constexpr std::array<PanelChildRow, 8> kFilterPanelChildren{{
    {"TwoJumper1", ChildKind::TwoJumper, QRect(56, 32, 34, 18), nullptr},
    {"TwoJumper2", ChildKind::TwoJumper, QRect(56, 48, 34, 18), nullptr},
    {"TwoJumper3", ChildKind::TwoJumper, QRect(56, 16, 34, 18), nullptr},
    {"TwoJumper4", ChildKind::TwoJumper, QRect(56, 64, 34, 18), nullptr},
    {"Label9", ChildKind::Label, QRect(96, 16, 6, 13), "0"},
    {"Label10", ChildKind::Label, QRect(96, 32, 6, 13), "1"},
    {"Label11", ChildKind::Label, QRect(96, 48, 6, 13), "2"},
    {"Label12", ChildKind::Label, QRect(96, 64, 6, 13), "3"},
}};

struct SupporterRow {
    const char* companyName;
    const char* cardNameA;
    const char* cardNameB;
    const char* callHow;
    bool multiPort;
    int channels;
    bool changeButtons;
};
inline constexpr SupporterRow kSupporter{
    "Tavrion", "Morvex", "Morvex",
    "Monday through Friday, 8:00 a.m. to 5:00 p.m. Central Time, at (555) 014-2297", true, 4, true};

} // namespace layout
// clang-format on
