#pragma once

#include <cstdint>

// Run-time binding to the board maker's driver library: "libdrenlo.so" on Linux, the counterpart of
// "Drenlo.dll" on Windows. Nothing links against it: the program starts and runs whether or not it is
// installed, and BindDriverLibrary() looks it up when the program wants it. Its absence is the normal
// case and is silent.
//
// The state below is process-global and not guarded against concurrent use: bind from the GUI thread.
namespace LLDrenlo {

// Name the library is loaded by. Bare on purpose: only the system's library search may find it.
inline constexpr const char* DriverLibraryName = "libdrenlo.so";

// Signatures of the entry points. The program calls only GetNumCards; the others are bound so that a
// library is known complete before anything relies on it. A card is addressed by its index.
using GetNumCardsFn = int32_t (*)();
using QueryCardInfoFn = int32_t (*)(int32_t card, void* info, uint32_t infoSize);
using QueryBARBaseFn = uint32_t (*)(int32_t card, int32_t bar);
using WaitForIRQFn = int32_t (*)(int32_t card, uint32_t timeoutMs);
using COSWaitForIRQFn = int32_t (*)(int32_t card, uint32_t timeoutMs);
using WDGHandleIRQFn = int32_t (*)(int32_t card, uint32_t timeoutMs);
using AbortRequestFn = void (*)(int32_t card);
using CloseCardFn = void (*)(int32_t card);
using WDGInitFn = int32_t (*)(int32_t card);
using WDGSetTimeoutFn = int32_t (*)(int32_t card, uint32_t seconds);
using WDGSetResetDurationFn = int32_t (*)(int32_t card, uint32_t milliseconds);
using WDGPetFn = int32_t (*)(int32_t card);
using WDGReadTempFn = int32_t (*)(int32_t card);
using WDGReadStatusFn = uint32_t (*)(int32_t card);
using WDGStartFn = int32_t (*)(int32_t card);
using WDGStopFn = int32_t (*)(int32_t card);
using EmergencyRebootFn = void (*)(int32_t card);
using InPortBFn = uint8_t (*)(uint32_t port);
using OutPortBFn = void (*)(uint32_t port, uint8_t value);
using InPortFn = uint16_t (*)(uint32_t port);
using OutPortFn = void (*)(uint32_t port, uint16_t value);
using InPortLFn = uint32_t (*)(uint32_t port);
using OutPortLFn = void (*)(uint32_t port, uint32_t value);
using InPortDWordFn = uint32_t (*)(uint32_t port);
using OutPortDWordFn = void (*)(uint32_t port, uint32_t value);
// The Rel* forms address a port relative to the I/O base of a card.
using RelInPortBFn = uint8_t (*)(int32_t card, uint32_t offset);
using RelOutPortBFn = void (*)(int32_t card, uint32_t offset, uint8_t value);
using RelInPortFn = uint16_t (*)(int32_t card, uint32_t offset);
using RelOutPortFn = void (*)(int32_t card, uint32_t offset, uint16_t value);
using RelInPortLFn = uint32_t (*)(int32_t card, uint32_t offset);
using RelOutPortLFn = void (*)(int32_t card, uint32_t offset, uint32_t value);
using RelInPortDWordFn = uint32_t (*)(int32_t card, uint32_t offset);
using RelOutPortDWordFn = void (*)(int32_t card, uint32_t offset, uint32_t value);

// The entry points in the order they are looked up. X(name) is expanded once per entry point; the
// reference for an entry point has its name and the type name##Fn. This one list drives the
// declarations, the definitions, the lookup and the reset, so they cannot drift apart.
#define LLDRENLO_ENTRY_POINTS(X)                                                                             \
    X(GetNumCards)                                                                                           \
    X(QueryCardInfo)                                                                                         \
    X(QueryBARBase)                                                                                          \
    X(WaitForIRQ)                                                                                            \
    X(COSWaitForIRQ)                                                                                         \
    X(WDGHandleIRQ)                                                                                          \
    X(AbortRequest)                                                                                          \
    X(CloseCard)                                                                                             \
    X(WDGInit)                                                                                               \
    X(WDGSetTimeout)                                                                                         \
    X(WDGSetResetDuration)                                                                                   \
    X(WDGPet)                                                                                                \
    X(WDGReadTemp)                                                                                           \
    X(WDGReadStatus)                                                                                         \
    X(WDGStart)                                                                                              \
    X(WDGStop)                                                                                               \
    X(EmergencyReboot)                                                                                       \
    X(InPortB)                                                                                               \
    X(OutPortB)                                                                                              \
    X(InPort)                                                                                                \
    X(OutPort)                                                                                               \
    X(InPortL)                                                                                               \
    X(OutPortL)                                                                                              \
    X(InPortDWord)                                                                                           \
    X(OutPortDWord)                                                                                          \
    X(RelInPortB)                                                                                            \
    X(RelOutPortB)                                                                                           \
    X(RelInPort)                                                                                             \
    X(RelOutPort)                                                                                            \
    X(RelInPortL)                                                                                            \
    X(RelOutPortL)                                                                                           \
    X(RelInPortDWord)                                                                                        \
    X(RelOutPortDWord)

// True once a binding attempt found every entry point. It is also what makes binding happen once.
extern bool DriverLibraryBound;

// One reference per entry point, null until a binding attempt has found it.
#define LLDRENLO_DECLARE_REFERENCE(name) extern name##Fn name;
LLDRENLO_ENTRY_POINTS(LLDRENLO_DECLARE_REFERENCE)
#undef LLDRENLO_DECLARE_REFERENCE

// Binds the driver library unless it is bound already. Loads it by its bare name through the system's
// library search, refusing to when that search could reach the working directory, then looks up every
// entry point and stores what it finds, found or not. DriverLibraryBound tells whether all were found;
// a found entry point is usable either way. When loading fails nothing changes. The library is never
// unloaded, so a bound reference stays valid for the life of the process. Reports nothing on failure.
void BindDriverLibrary();

// Test hooks: the state above is process-global, so tests need to clear it and to see every load.
// ResetDriverBindingForTests() clears DriverLibraryBound and every reference (the library stays loaded).
void ResetDriverBindingForTests();
// Replaces the function BindDriverLibrary loads the library with (dlopen by default) and returns the
// one it replaces. Passing nullptr restores dlopen.
using LibraryOpener = void* (*)(const char* file, int flags);
LibraryOpener SetLibraryOpenerForTests(LibraryOpener opener);

} // namespace LLDrenlo
