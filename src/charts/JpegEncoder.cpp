/*
 * Turns an RGB pixel buffer into JPEG bytes in memory with libjpeg, and reports failure as
 * AppError instead of letting libjpeg end the process. EncodeJpeg checks the size and calls
 * encode, which installs onError so that a libjpeg error copies its message into ErrorManager and
 * jumps back to encode's setjmp. EncodeJpeg then copies the output into a QByteArray, frees
 * libjpeg's buffer either way, and throws with the message on failure.
 */
#include "JpegEncoder.h"

#include "store/AppError.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// clang-format off
#include <jpeglib.h>
// clang-format on

namespace {

// libjpeg's default error handler ends the process; this one jumps back instead.
struct ErrorManager {
    // Must stay the first member: onError casts the err pointer, which points here, back to
    // ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char text[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    auto* e = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, e->text);
    std::longjmp(e->jump, 1);
}

// Only plain data lives here, so that the jump back leaves nothing unwound. Returns false with
// `error` set when libjpeg failed.
bool encode(const unsigned char* rgb, int width, int height, int stride, int quality, unsigned char** out,
            unsigned long* size, ErrorManager& error) {
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = onError;
    // Zero on the first pass; after onError's longjmp it returns 1, so the compressor is destroyed
    // and false returned.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Row n starts n * stride bytes in (stride 300: row 2 at byte 600); size_t keeps the
        // product from overflowing int.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<size_t>(info.next_scanline) * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

QByteArray EncodeJpeg(const unsigned char* rgb, int width, int height, int stride, int quality) {
    if (width <= 0 || height <= 0) throw AppError(QStringLiteral("圖片的大小是零，無法儲存為 JPEG。"));
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    ErrorManager error{};
    const bool done = encode(rgb, width, height, stride, quality, &buffer, &size, error);
    QByteArray bytes;
    if (done) bytes = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    // Freed on both paths, since jpeg_mem_dest may have allocated it before a failure.
    std::free(buffer);
    if (!done)
        throw AppError(QStringLiteral("無法製作 JPEG 圖片：%1").arg(QString::fromLocal8Bit(error.text)));
    return bytes;
}
