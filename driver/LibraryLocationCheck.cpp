#include "driver/LibraryLocationCheck.h"

#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace LibraryLocationCheck {

namespace {

struct HandleCloser {
    void operator()(void* handle) const { dlclose(handle); }
};

bool isAbsolute(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

} // namespace

bool loaderSearchIsAbsolute() {
    // The search list of the main program is the one used for dlopen calls made from its own code,
    // which is where this code is linked.
    const std::unique_ptr<void, HandleCloser> program(dlopen(nullptr, RTLD_LAZY));
    if (!program)
        return false;
    Dl_serinfo size{};
    if (dlinfo(program.get(), RTLD_DI_SERINFOSIZE, &size) != 0)
        return false;
    // The loader fills a Dl_serinfo followed by the strings it points to; keep it suitably aligned.
    std::vector<std::max_align_t> storage(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(storage.data());
    if (dlinfo(program.get(), RTLD_DI_SERINFOSIZE, info) != 0 ||
        dlinfo(program.get(), RTLD_DI_SERINFO, info) != 0)
        return false;
    const Dl_serpath* directories = info->dls_serpath;
    for (unsigned i = 0; i < info->dls_cnt; ++i) {
        if (directories[i].dls_name == nullptr || !isAbsolute(directories[i].dls_name))
            return false;
    }
    return true;
}

bool isOutsideWorkingDirectory(std::string_view path) {
    if (!isAbsolute(path))
        return false;
    // Compared by identity, not by spelling, so a symbolic link or "/../" does not hide the working
    // directory. When the directory cannot be examined, it is not known to be elsewhere: answer no.
    std::error_code error;
    const bool inWorkingDirectory =
        std::filesystem::equivalent(std::filesystem::path(path).parent_path(), ".", error);
    return !error && !inWorkingDirectory;
}

} // namespace LibraryLocationCheck
