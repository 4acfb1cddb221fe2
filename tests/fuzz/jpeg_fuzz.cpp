// libFuzzer entry for the JPEG decoder behind the board photograph: any byte sequence must
// decode or fail cleanly, without a crash, a hang or unbounded memory. When both succeed,
// the header's size and the decoded picture's size agree, and the picture is 24-bit.
// Seeds and past troublesome inputs live in corpus/jpeg/ (run.sh adds resources/board.jpg).

#include "components/jpeg/JpegDecoder.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray jpeg =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QSize header = readJpegSize(jpeg);
    const QImage image = decodeJpeg(jpeg);
    if (!image.isNull()) {
        if (!header.isValid() || image.size() != header || image.format() != QImage::Format_RGB32)
            std::abort();
        // Touch the last row so that a short allocation shows up under AddressSanitizer.
        volatile std::uint8_t sink = image.constScanLine(image.height() - 1)[image.width() * 4 - 1];
        (void)sink;
    }
    return 0;
}
