/*
 * Compresses a picture to a file with libjpeg and turns each detected failure into a message. The
 * write method checks and converts the picture, opens the file and hands both to a helper that
 * makes the libjpeg calls. Fatal libjpeg errors jump back into that helper, which returns false
 * and leaves the text in the caller's compressor object.
 */
#include "jpeg_writer.h"
#include "jpeg_support.h"

#include <QFile>

#include <memory>

namespace {

// Runs the whole compression; only plain data lives in this frame across setjmp.
bool compress(JpegCompressor& c, std::FILE* out, const QImage& rgb, int quality) {
    // The error manager must be attached and the jump target set before creation, which can itself
    // fail.
    c.info.err = c.errors.attach();
    if (setjmp(c.errors.jump) != 0) {
        return false;
    }
    jpeg_create_compress(&c.info);
    // Set only now, so that the destructor leaves a compressor alone whose creation failed.
    c.created = true;
    jpeg_stdio_dest(&c.info, out);

    c.info.image_width = static_cast<JDIMENSION>(rgb.width());
    c.info.image_height = static_cast<JDIMENSION>(rgb.height());
    c.info.input_components = 3;
    c.info.in_color_space = JCS_RGB;
    // Reads in_color_space, so that comes first. This call and the next one reset the sampling
    // factors, so the overrides must follow.
    jpeg_set_defaults(&c.info);
    jpeg_set_colorspace(&c.info, JCS_YCbCr);
    jpeg_set_quality(&c.info, quality, TRUE);
    // Full-resolution luma, chroma halved both ways.
    c.info.comp_info[0].h_samp_factor = 2;
    c.info.comp_info[0].v_samp_factor = 2;
    for (int i = 1; i < 3; ++i) {
        c.info.comp_info[i].h_samp_factor = 1;
        c.info.comp_info[i].v_samp_factor = 1;
    }
    c.info.write_JFIF_header = TRUE;
    c.info.density_unit = 1; // dots per inch
    c.info.X_density = 72;
    c.info.Y_density = 72;
    jpeg_simple_progression(&c.info);

    jpeg_start_compress(&c.info, TRUE);
    while (c.info.next_scanline < c.info.image_height) {
        // libjpeg's row type is not const, but compression only reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(c.info.next_scanline)));
        jpeg_write_scanlines(&c.info, &row, 1);
    }
    jpeg_finish_compress(&c.info);
    return true;
}

} // namespace

QString JpegWriter::write(const QImage& image, const QString& path) const {
    // Tested before opening, so an empty picture does not truncate an existing file.
    if (image.isNull()) {
        return QStringLiteral("empty picture");
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(QFile::encodeName(path).constData(), "wb"));
    if (!out) {
        return QStringLiteral("cannot open %1 for writing").arg(path);
    }
    JpegCompressor compressor;
    if (!compress(compressor, out.get(), rgb, quality_)) {
        return QString::fromLocal8Bit(compressor.errors.message);
    }
    // Buffered bytes may fail only when they are flushed.
    if (std::fflush(out.get()) != 0 || std::ferror(out.get()) != 0) {
        return QStringLiteral("write error on %1").arg(path);
    }
    return {};
}
