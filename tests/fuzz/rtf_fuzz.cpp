// libFuzzer entry for the RTF reader: any byte sequence must load without a crash, a hang or
// unbounded memory, and yield no more characters than there are input bytes.
// Seeds and past troublesome inputs live in corpus/rtf/.

#include "components/support/RtfReader.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
    // QTextDocument expects a GUI application; keep the fuzzer's own arguments away from Qt's
    // parsing. The result is not laid out: that would grow Qt's font caches with every random font
    // name and fuzz Qt's layout rather than the reader.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    static const auto app = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray rtf =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument doc;
    loadRtf(doc, rtf);
    if (doc.characterCount() > rtf.size() + 1)
        std::abort();
    return 0;
}
