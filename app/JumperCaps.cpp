/*
 * Turns jumper settings into what is shown of them: a mode's list entry and name, the state of
 * each cap site, the patches laid over the photograph and a description in words. Names and mode
 * patches depend on modeIndexOf finding the row in kModeTable, while the site states come straight
 * from the cap mask and so exist for a row that matches no mode too.
 */
#include "app/JumperCaps.h"

#include "app/JumperCapMap.h"
#include "app/MainFormLayout.h"

#include <QCoreApplication>

namespace {

// Compares the two-wire jumpers one by one, so a row with just one of them closed differs from a
// row with neither, though modeMask gives both the same mask.
bool sameRow(const ModeRow& a, const ModeRow& b) {
    return a.modeJMP == b.modeJMP && a.ModeTx == b.ModeTx && a.ModeRx == b.ModeRx && a.Term == b.Term &&
           a.TxRxPlus == b.TxRxPlus && a.TxRxMinus == b.TxRxMinus;
}

// The mask is written in decimal: JP1 with mask 22 asks for ":/caps/JP1-22.png".
std::optional<OverlayPatch> patchFor(const char* header, unsigned mask) {
    return loadOverlayPatch(QStringLiteral(":/caps/%1-%2.png").arg(QLatin1String(header)).arg(mask));
}

} // namespace

int modeIndexOf(const ModeRow& row) {
    for (size_t i = 0; i < kModeTable.size(); ++i)
        if (sameRow(kModeTable[i], row))
            return static_cast<int>(i);
    return -1;
}

// Compares the rows, not whether port2 is set: a port 2 mode of its own that equals port 1's
// counts as no difference.
bool JumperSettings::portsDiffer() const {
    return !sameRow(blockMode(0), blockMode(1));
}

QString modeName(const JumperSettings& settings) {
    return modeName(settings.mode);
}

QString modeName(const ModeRow& row) {
    const int index = modeIndexOf(row);
    return index >= 0 ? layout::shown(layout::kModeItems[static_cast<size_t>(index)])
                      : QCoreApplication::translate("JumperCaps", "no mode (the jumpers match none)");
}

// A row with the mode jumper right, ModeTx and Term has the mask 2 + 4 + 16 = 22, so columns 2, 3
// and 5 have caps.
std::vector<CapSiteState> modeSiteStates(const JumperSettings& settings, size_t block) {
    using namespace jumper_caps;
    const unsigned mask = modeMask(settings.blockMode(block));
    const auto site = [&](const QString& what, ModeSite s) {
        return CapSiteState{what, QCoreApplication::translate("JumperCaps", "column %1").arg(s + 1),
                            (mask & bit(s)) != 0};
    };
    // Must stay in the order of ModeSite, since callers take the place in the list for the column.
    return {site(QCoreApplication::translate("JumperCaps", "Mode jumper, RS232 place"), kSelect232),
            site(QCoreApplication::translate("JumperCaps", "Mode jumper, RS422/RS485 place"), kSelect485),
            site(QCoreApplication::translate("TMainForm", "RS485 Mode TX"), kTxEnable),
            site(QCoreApplication::translate("TMainForm", "RS485 Mode RX"), kRxEnable),
            site(QCoreApplication::translate("TMainForm", "RS485 TERM"), kTermination),
            site(QCoreApplication::translate("JumperCaps", "RS 485 TxRx+ and TxRx-"), kTwoWireLink)};
}

std::vector<CapSiteState> filterSiteStates(const JumperSettings& settings) {
    std::vector<CapSiteState> states;
    for (size_t i = 0; i < settings.filters.size(); ++i)
        states.push_back({QCoreApplication::translate("JumperCaps", "Input filter %1").arg(i),
                          QString::fromLatin1(jumper_caps::kFilterHeaders[i]), settings.filters[i]});
    return states;
}

BoardOverlay capOverlay(const JumperSettings& settings) {
    BoardOverlay overlay;
    for (size_t block = 0; block < jumper_caps::kModeHeaders.size(); ++block) {
        const ModeRow& row = settings.blockMode(block);
        // Only this block goes without a patch; the other block and the filters still get theirs.
        if (modeIndexOf(row) < 0)
            continue;
        if (auto patch = patchFor(jumper_caps::kModeHeaders[block], jumper_caps::modeMask(row)))
            overlay.push_back(*patch);
    }
    // A filter that is off asks for a patch too, with mask 0.
    for (size_t i = 0; i < settings.filters.size(); ++i)
        if (auto patch =
                patchFor(jumper_caps::kFilterHeaders[i], jumper_caps::filterMask(settings.filters[i])))
            overlay.push_back(*patch);
    return overlay;
}

QString capsDescription(const JumperSettings& settings) {
    const auto list = [](const std::vector<CapSiteState>& states, bool on) {
        QStringList names;
        for (const CapSiteState& s : states)
            if (s.capOn == on)
                names << QStringLiteral("%1 (%2)").arg(s.what, s.where);
        return names.isEmpty() ? QCoreApplication::translate("JumperCaps", "none")
                               : names.join(QStringLiteral(", "));
    };
    const std::vector<CapSiteState> mode = modeSiteStates(settings);
    const std::vector<CapSiteState> filters = filterSiteStates(settings);
    // The states in mode are those of block 0. When the ports agree they speak for both blocks;
    // otherwise block 1 is listed apart.
    if (settings.portsDiffer()) {
        const std::vector<CapSiteState> mode2 = modeSiteStates(settings, 1);
        return QCoreApplication::translate(
                   "JumperCaps",
                   "Jumper caps shown on the photograph. Mode block JP1 (port 1), %1: caps on %2; no cap on "
                   "%3. Mode block JP2 (port 2), %4: caps on %5; no cap on %6. Input filters: caps on %7; "
                   "no cap on %8.")
            .arg(modeName(settings.blockMode(0)), list(mode, true), list(mode, false),
                 modeName(settings.blockMode(1)), list(mode2, true), list(mode2, false), list(filters, true),
                 list(filters, false));
    }
    return QCoreApplication::translate(
               "JumperCaps",
               "Jumper caps shown on the photograph. Mode blocks JP1 and JP2, %1: caps on %2; no cap on %3. "
               "Input filters: caps on %4; no cap on %5.")
        .arg(modeName(settings), list(mode, true), list(mode, false), list(filters, true),
             list(filters, false));
}
