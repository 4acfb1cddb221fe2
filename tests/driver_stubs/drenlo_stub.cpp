// Stand-in for the board maker's driver library, exporting its entry points under their C names.
// Built complete, and built without WDGPet (DRENLO_STUB_WITHOUT_WDGPET) to stand for an incomplete one.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
int32_t cardCount = 0;
}

// Each time the library is really loaded, its initialiser counts it in the process environment,
// which, unlike anything in the library, outlives unloading it. (Plain C formatting: std::to_string
// would bring a GNU unique symbol, and that makes the loader keep the library loaded for good.)
__attribute__((constructor)) static void countLoad() {
    const char* loads = std::getenv("MORVEX_DRENLO_STUB_LOADS");
    char count[16];
    std::snprintf(count, sizeof count, "%d", (loads != nullptr ? std::atoi(loads) : 0) + 1);
    setenv("MORVEX_DRENLO_STUB_LOADS", count, 1);
}

extern "C" {

// Test control: the number of cards GetNumCards reports.
void DrenloStubSetCardCount(int32_t count) {
    cardCount = count;
}

int32_t GetNumCards() {
    return cardCount;
}

// The program binds these but never calls them: only their presence matters here.
#define DRENLO_STUB_ENTRY(name)                                                                              \
    void name() {}
DRENLO_STUB_ENTRY(QueryCardInfo)
DRENLO_STUB_ENTRY(QueryBARBase)
DRENLO_STUB_ENTRY(WaitForIRQ)
DRENLO_STUB_ENTRY(COSWaitForIRQ)
DRENLO_STUB_ENTRY(WDGHandleIRQ)
DRENLO_STUB_ENTRY(AbortRequest)
DRENLO_STUB_ENTRY(CloseCard)
DRENLO_STUB_ENTRY(WDGInit)
DRENLO_STUB_ENTRY(WDGSetTimeout)
DRENLO_STUB_ENTRY(WDGSetResetDuration)
#ifndef DRENLO_STUB_WITHOUT_WDGPET
DRENLO_STUB_ENTRY(WDGPet)
#endif
DRENLO_STUB_ENTRY(WDGReadTemp)
DRENLO_STUB_ENTRY(WDGReadStatus)
DRENLO_STUB_ENTRY(WDGStart)
DRENLO_STUB_ENTRY(WDGStop)
DRENLO_STUB_ENTRY(EmergencyReboot)
DRENLO_STUB_ENTRY(InPortB)
DRENLO_STUB_ENTRY(OutPortB)
DRENLO_STUB_ENTRY(InPort)
DRENLO_STUB_ENTRY(OutPort)
DRENLO_STUB_ENTRY(InPortL)
DRENLO_STUB_ENTRY(OutPortL)
DRENLO_STUB_ENTRY(InPortDWord)
DRENLO_STUB_ENTRY(OutPortDWord)
DRENLO_STUB_ENTRY(RelInPortB)
DRENLO_STUB_ENTRY(RelOutPortB)
DRENLO_STUB_ENTRY(RelInPort)
DRENLO_STUB_ENTRY(RelOutPort)
DRENLO_STUB_ENTRY(RelInPortL)
DRENLO_STUB_ENTRY(RelOutPortL)
DRENLO_STUB_ENTRY(RelInPortDWord)
DRENLO_STUB_ENTRY(RelOutPortDWord)
#undef DRENLO_STUB_ENTRY
}
