#pragma once
// libjpeg's fatal-error path, the lifetime of a compressor or decompressor and a stdio file
// handle, as the photograph's writer and the test that reads the photograph back both use them.

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// libjpeg reports fatal errors through a callback that must not return: this one formats the
// message and jumps back to the setjmp of whoever attached the manager.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];

    // Fills in libjpeg's defaults with the jumping exit; the result goes into the codec's `err`.
    jpeg_error_mgr* attach() {
        jpeg_std_error(&base);
        base.error_exit = &JpegErrorManager::onFatalError;
        return &base;
    }

  private:
    static void onFatalError(j_common_ptr info) {
        auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
        (*info->err->format_message)(info, errors->message);
        std::longjmp(errors->jump, 1);
    }
};

// A libjpeg compressor or decompressor with its error manager, destroyed with its owner once it
// was created (set `created` right after jpeg_create_compress or jpeg_create_decompress).
template <class Info, void (*destroy)(Info*)> struct JpegObject {
    Info info{};
    JpegErrorManager errors{};
    bool created = false;
    JpegObject() = default;
    JpegObject(const JpegObject&) = delete;
    JpegObject& operator=(const JpegObject&) = delete;
    ~JpegObject() {
        if (created)
            destroy(&info);
    }
};
using JpegCompressor = JpegObject<jpeg_compress_struct, jpeg_destroy_compress>;
using JpegDecompressor = JpegObject<jpeg_decompress_struct, jpeg_destroy_decompress>;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
