#include "driver/LLDrenlo.h"

#include "driver/LibraryLocationCheck.h"

#include <dlfcn.h>
#include <link.h>

#include <memory>
#include <string_view>

namespace LLDrenlo {

bool DriverLibraryBound = false;

#define LLDRENLO_DEFINE_REFERENCE(name) name##Fn name = nullptr;
LLDRENLO_ENTRY_POINTS(LLDRENLO_DEFINE_REFERENCE)
#undef LLDRENLO_DEFINE_REFERENCE

namespace {

// NOLINTNEXTLINE(bugprone-macro-parentheses): each expansion is one term of the sum below
#define LLDRENLO_COUNT_ONE(name) +1
static_assert(0 LLDRENLO_ENTRY_POINTS(LLDRENLO_COUNT_ONE) == 33, "the driver library has 33 entry points");
#undef LLDRENLO_COUNT_ONE

LibraryOpener libraryOpener = &dlopen;

struct HandleCloser {
    void operator()(void* handle) const { dlclose(handle); }
};
using LibraryHandle = std::unique_ptr<void, HandleCloser>;

// Path of the file the loader took for library, as the loader recorded it ("" when it cannot tell).
// A library found through a relative search directory is recorded with a relative path.
std::string_view loadedFilePath(void* library) {
    link_map* map = nullptr;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr)
        return {};
    return map->l_name;
}

template <typename Fn> bool lookUp(void* library, const char* name, Fn& reference) {
    reference = reinterpret_cast<Fn>(dlsym(library, name));
    return reference != nullptr;
}

} // namespace

void BindDriverLibrary() {
    if (DriverLibraryBound)
        return;

    // The loader searches the working directory for every empty or relative element of its search
    // list (an empty element of LD_LIBRARY_PATH, ".", ...). Loading would already run the library's
    // initialisers, so such a search is refused before anything is loaded. A search list made only of
    // absolute directories, such as a normal LD_LIBRARY_PATH, is used as it is.
    if (!LibraryLocationCheck::loaderSearchIsAbsolute())
        return;
    LibraryHandle library(libraryOpener(DriverLibraryName, RTLD_NOW | RTLD_LOCAL));
    if (!library)
        return;
    // Second line of defence: whatever way the loader found it (a configured absolute directory that
    // happens to be the working directory, a same-named library loaded earlier from there), a file
    // taken from the working directory or by a relative path is not used, and is unloaded again.
    if (!LibraryLocationCheck::isOutsideWorkingDirectory(loadedFilePath(library.get())))
        return;

    bool allFound = true;
#define LLDRENLO_LOOK_UP(name) allFound = lookUp(library.get(), #name, name) && allFound;
    LLDRENLO_ENTRY_POINTS(LLDRENLO_LOOK_UP)
#undef LLDRENLO_LOOK_UP
    DriverLibraryBound = allFound;

    // Kept loaded for the life of the process, so the references stay valid. No handle is kept: after
    // a partial binding the next call loads it again, which only raises the loader's reference count.
    static_cast<void>(library.release());
}

void ResetDriverBindingForTests() {
    DriverLibraryBound = false;
#define LLDRENLO_CLEAR_REFERENCE(name) name = nullptr;
    LLDRENLO_ENTRY_POINTS(LLDRENLO_CLEAR_REFERENCE)
#undef LLDRENLO_CLEAR_REFERENCE
}

LibraryOpener SetLibraryOpenerForTests(LibraryOpener opener) {
    const LibraryOpener previous = libraryOpener;
    libraryOpener = opener != nullptr ? opener : &dlopen;
    return previous;
}

} // namespace LLDrenlo
