#pragma once
// The main window's layout, as data: every component it instantiates with the properties
// it sets. Positions and sizes are pixels at 96 pixels per inch.
#include "components/board/HighlightType.h"

#include <QCoreApplication>
#include <QRect>
#include <QStringList>
#include <array>
#include <cstdint>
#include <initializer_list>

// The tables are laid out by hand in columns; the formatter leaves them as they are.
// clang-format off
namespace layout {

// The texts are English source texts marked for translation: "TBoardHighlight" for the circles'
// titles (the highlight translates its own title and keeps the English one as its identity),
// "TMainForm" for everything else; shown() and lines() give them in the user's language.

struct FormRow {
    const char* caption;
    QRect bounds; // before maximizing and alignment take effect
};
inline constexpr FormRow kMainForm{QT_TRANSLATE_NOOP("TMainForm", "Setup"), QRect(207, 160, 929, 817)};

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
    {"ModeHLT", QRect(152, 136, 121, 63), THighlightType::htSettings, "ModePNL", QT_TRANSLATE_NOOP("TBoardHighlight", "Mode Settings")},
    {"ledHLT", QRect(52, 560, 33, 64), THighlightType::htOptions, "ledPNL", QT_TRANSLATE_NOOP("TBoardHighlight", "LED info")},
    {"usbHLT", QRect(148, 520, 81, 104), THighlightType::htOptions, "usbPNL", QT_TRANSLATE_NOOP("TBoardHighlight", "USB Connector")},
    {"ModeHLT2", QRect(379, 143, 129, 57), THighlightType::htSettings, "ModePNL", QT_TRANSLATE_NOOP("TBoardHighlight", "Mode Settings")},
    {"ioHighlight", QRect(516, 558, 34, 57), THighlightType::htOptions, "ioPanel", QT_TRANSLATE_NOOP("TBoardHighlight", "I/O LED")},
    {"commLedHighlight", QRect(264, 24, 73, 57), THighlightType::htOptions, "commLedPanel", QT_TRANSLATE_NOOP("TBoardHighlight", "Comm LEDs")},
    {"ioHeaderHighlight", QRect(264, 552, 249, 49), THighlightType::htOptions, "ioHeaderPanel", QT_TRANSLATE_NOOP("TBoardHighlight", "I/O Pins")},
    {"connectorHighlight1", QRect(56, 0, 201, 121), THighlightType::htOptions, "serialConnectorPanel", QT_TRANSLATE_NOOP("TBoardHighlight", "Serial Connector")},
    {"connectorHighlight2", QRect(344, 0, 217, 121), THighlightType::htOptions, "serialConnectorPanel", QT_TRANSLATE_NOOP("TBoardHighlight", "Serial Connector")},
    {"filterHighlight", QRect(544, 455, 51, 84), THighlightType::htSettings, "filterPanel", QT_TRANSLATE_NOOP("TBoardHighlight", "Input Filters")},
}};
inline constexpr const char* kFirstHighlight = "ModeHLT";
// The place each circle marks, in words, in the order of kHighlights.
inline constexpr std::array<const char*, 10> kHighlightPlaces{
    QT_TRANSLATE_NOOP("TMainForm", "serial mode jumpers of port 1"),
    QT_TRANSLATE_NOOP("TMainForm", "power LED"),
    QT_TRANSLATE_NOOP("TMainForm", "USB connector"),
    QT_TRANSLATE_NOOP("TMainForm", "serial mode jumpers of port 2"),
    QT_TRANSLATE_NOOP("TMainForm", "input and output activity LED"),
    QT_TRANSLATE_NOOP("TMainForm", "serial port activity LEDs"),
    QT_TRANSLATE_NOOP("TMainForm", "26-pin digital input and output header"),
    QT_TRANSLATE_NOOP("TMainForm", "serial port 1 connector"),
    QT_TRANSLATE_NOOP("TMainForm", "serial port 2 connector"),
    QT_TRANSLATE_NOOP("TMainForm", "input filter jumpers")
};

struct RadioPanelRow {
    const char* name;
    QRect bounds;
    int tabOrder;
    const char* accessibleName; // what the panel holds, as a screen reader names it
    std::initializer_list<const char*> lines; // the explanation text the popup's memo shows
};
inline constexpr std::array<RadioPanelRow, 8> kRadioPanels{{
    {"ModePNL", QRect(744, 97, 201, 200), 1, QT_TRANSLATE_NOOP("TMainForm", "Mode jumpers"),
     {QT_TRANSLATE_NOOP("TMainForm", "You may click on the jumpers or use the drop down list to select the mode for operation. When you have "
      "found the configuration for the mode you want, place the jumpers on the board in the same manner shown on "
      "screen."),
      QT_TRANSLATE_NOOP("TMainForm", "Each Channel may be configured independantly.")}},
    {"ledPNL", QRect(-72, 608, 194, 9), 2, QT_TRANSLATE_NOOP("TMainForm", "Power LED"), {QT_TRANSLATE_NOOP("TMainForm", "LED Power indicator"), ""}},
    {"usbPNL", QRect(72, 752, 194, 9), 3, QT_TRANSLATE_NOOP("TMainForm", "USB connector"),
     {QT_TRANSLATE_NOOP("TMainForm", "The USB connector on this board is a USB type B socket.")}},
    {"ioPanel", QRect(744, 704, 177, 9), 4, QT_TRANSLATE_NOOP("TMainForm", "Input and output LED"),
     {QT_TRANSLATE_NOOP("TMainForm", "This LED indicates activity on the Isolated Inputs or the Relay Outputs")}},
    {"commLedPanel", QRect(352, 8, 169, 9), 5, QT_TRANSLATE_NOOP("TMainForm", "Serial port LEDs"),
     {QT_TRANSLATE_NOOP("TMainForm", "These LEDs indicate activity on the serial ports.")}},
    {"ioHeaderPanel", QRect(376, 736, 209, 9), 6, QT_TRANSLATE_NOOP("TMainForm", "Digital I/O header"),
     {QT_TRANSLATE_NOOP("TMainForm", "This 26 pin Header is for the I/O lines. For more information please check your manual.")}},
    {"serialConnectorPanel", QRect(-128, 168, 257, 9), 7, QT_TRANSLATE_NOOP("TMainForm", "Serial connectors"),
     {QT_TRANSLATE_NOOP("TMainForm", "These are standard DB9 connectors for the serial ports.")}},
    {"filterPanel", QRect(744, 440, 145, 100), 8, QT_TRANSLATE_NOOP("TMainForm", "Input filter jumpers"),
     {QT_TRANSLATE_NOOP("TMainForm", "Installing each of these jumpers will enable the input filter for the corresponding input bit."),
      QT_TRANSLATE_NOOP("TMainForm", "Filters are necessary for AC inputs, and can be helpful in noisy DC environments. "),
      QT_TRANSLATE_NOOP("TMainForm", "For more information please consult your manual.")}},
}};

// A table text as the window shows it: the English source text in the user's language.
inline QString shown(const char* text) {
    return *text ? QCoreApplication::translate("TMainForm", text) : QString();
}

// A column of texts as the controls take them, in the user's language.
template <typename Texts> QStringList lines(const Texts& texts) {
    QStringList list;
    for (const char* text : texts)
        list << shown(text);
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
    {"Label3", ChildKind::Label, QRect(8, 56, 80, 13), QT_TRANSLATE_NOOP("TMainForm", "RS485 Mode TX")},
    {"modeJMP", ChildKind::ThreeJumper, QRect(88, 16, 43, 18), nullptr},
    {"ModeRx", ChildKind::TwoJumper, QRect(96, 72, 34, 18), nullptr},
    {"Term", ChildKind::TwoJumper, QRect(96, 88, 34, 18), nullptr},
    {"TxRxPlus", ChildKind::TwoJumper, QRect(96, 104, 34, 18), nullptr},
    {"TxRxMinus", ChildKind::TwoJumper, QRect(96, 120, 34, 18), nullptr},
    {"Label2", ChildKind::Label, QRect(8, 72, 81, 13), QT_TRANSLATE_NOOP("TMainForm", "RS485 Mode RX")},
    {"Label4", ChildKind::Label, QRect(8, 88, 67, 13), QT_TRANSLATE_NOOP("TMainForm", "RS485 TERM")},
    {"Label5", ChildKind::Label, QRect(8, 104, 70, 13), QT_TRANSLATE_NOOP("TMainForm", "RS 485 TxRx+")},
    {"Label6", ChildKind::Label, QRect(8, 120, 67, 13), QT_TRANSLATE_NOOP("TMainForm", "RS 485 TxRx-")},
    {"Label1", ChildKind::Label, QRect(136, 16, 33, 13), QT_TRANSLATE_NOOP("TMainForm", "RS232")},
    {"Label7", ChildKind::Label, QRect(48, 8, 38, 13), QT_TRANSLATE_NOOP("TMainForm", "RS422/")},
    {"Label8", ChildKind::Label, QRect(48, 24, 33, 13), QT_TRANSLATE_NOOP("TMainForm", "RS485")},
    {"modeCOMBO", ChildKind::ComboBox, QRect(16, 160, 177, 21), nullptr},
}};
// modeCOMBO: the height of its list's rows and its place in ModePNL's tab order.
inline constexpr int kModeItemHeight = 13;
inline constexpr int kModeComboTabOrder = 0;
inline constexpr std::array<const char*, 7> kModeItems{
    QT_TRANSLATE_NOOP("TMainForm", "RS 232 Mode"),
    QT_TRANSLATE_NOOP("TMainForm", "RS 422 Mode"),
    QT_TRANSLATE_NOOP("TMainForm", "RS 485 Two Wire Mode"),
    QT_TRANSLATE_NOOP("TMainForm", "RS 485 Two Wire Mode-TERM"),
    QT_TRANSLATE_NOOP("TMainForm", "RS 485 Four Wire Mode"),
    QT_TRANSLATE_NOOP("TMainForm", "RS 485 Four Wire Mode-TERM"),
    QT_TRANSLATE_NOOP("TMainForm", "Channel Disabled")
};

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
    QT_TRANSLATE_NOOP("TMainForm", "Monday through Friday, 8:00 a.m. to 5:00 p.m. Central Time, at (555) 014-2297"), true, 4, true};

} // namespace layout
// clang-format on
