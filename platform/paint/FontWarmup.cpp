#include "platform/paint/FontWarmup.h"

#include <QFontDatabase>
#include <QStringList>

#include <system_error>

#ifdef HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontWarmup::FontWarmup() {
#ifdef HAVE_FONTCONFIG
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: the first font loads the configuration, as it would anyway.
    }
#endif
}

FontWarmup::~FontWarmup() {
    if (thread_.joinable())
        thread_.join();
}

FontWarmup::Database::Database() {
    try {
        thread_ = std::thread([] { (void)QFontDatabase::families(); });
    } catch (const std::system_error&) {
        // No thread to be had: the first label builds the list, as it would anyway.
    }
}

FontWarmup::Database::~Database() {
    if (thread_.joinable())
        thread_.join();
}
