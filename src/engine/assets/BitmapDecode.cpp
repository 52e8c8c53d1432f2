// Pictures arrive from servers and content updates, so every decoder here fails with an error rather than
// guessing, and stops at the limits whatever the file claims. libpng and libjpeg report errors by jumping out
// of their own calls: nothing between a setjmp and its longjmp may own memory of its own, so what a decode
// learns lives in a Reading that outlives both.
#include "engine/assets/Bitmap.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <jpeglib.h>
#include <png.h>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

/// Far more than the chunks of a picture need, and little enough to hold: its text and colour profiles.
constexpr png_alloc_size_t kMaxPngChunkBytes = 1 << 20;
/// A progressive JPEG keeps every coefficient until its last scan: about six bytes a pixel.
constexpr long kMaxJpegWorkingBytes = 128L << 20;
/// Each scan of a progressive JPEG goes over the whole picture once more; real ones have about ten.
constexpr int kMaxJpegScans = 100;

struct Reading {
    std::span<const std::uint8_t> encoded;
    DecodeLimits limits;
    Clock::time_point deadline;
    std::size_t offset = 0;
    /// The first failure, which is the one to report.
    std::string error;
    Bitmap bitmap;

    void Fail(std::string why) {
        if (error.empty()) {
            error = std::move(why);
        }
    }
    bool IsLate() {
        if (Clock::now() < deadline) {
            return false;
        }
        Fail(fmt::format("it takes longer than {} ms", limits.time.count()));
        return true;
    }
    /// Makes the bitmap once the header has told the size. False, with the reason, when it may not be had.
    bool Allocate(std::int64_t width, std::int64_t height) {
        if (width < 1 || height < 1) {
            Fail(fmt::format("it has no pixels ({} x {})", width, height));
            return false;
        }
        if (width > Bitmap::kMaxSide || height > Bitmap::kMaxSide || width * height > limits.pixels) {
            Fail(fmt::format("it is too large ({} x {})", width, height));
            return false;
        }
        bitmap = Bitmap(static_cast<int>(width), static_cast<int>(height));
        return true;
    }
    /// Row `y` from the top, where the file has it; the bitmap's rows run from the bottom.
    std::uint8_t* RowFromTop(int y) {
        return reinterpret_cast<std::uint8_t*>(&bitmap.At(0, bitmap.height - 1 - y));
    }
};

// PNG

Reading& ReadingOf(png_structp png) {
    return *static_cast<Reading*>(png_get_io_ptr(png));
}

void OnPngError(png_structp png, png_const_charp message) {
    static_cast<Reading*>(png_get_error_ptr(png))->Fail(message != nullptr ? message : "it is damaged");
    png_longjmp(png, 1);
}

/// A warning is a chunk that was skipped, which the picture can do without.
void OnPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

void ReadPngBytes(png_structp png, png_bytep into, png_size_t count) {
    Reading& reading = ReadingOf(png);
    if (reading.IsLate()) {
        png_error(png, "late");
    }
    if (count > reading.encoded.size() - reading.offset) {
        reading.Fail("it ends early");
        png_error(png, "short");
    }
    std::copy_n(reading.encoded.data() + reading.offset, count, into);
    reading.offset += count;
}

std::uint32_t BigEndianAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return (std::uint32_t{bytes[offset]} << 24) | (std::uint32_t{bytes[offset + 1]} << 16) |
           (std::uint32_t{bytes[offset + 2]} << 8) | bytes[offset + 3];
}

/// libpng reads a text or palette chunk into memory whole, at the length it declares, before any limit of
/// its own applies; so every chunk but the pixels' is measured here first, where it is only a number.
bool ChunksFit(Reading& reading) {
    constexpr std::size_t kSignature = 8;
    constexpr std::size_t kHeader = 8;
    constexpr std::size_t kCrc = 4;
    const auto file = reading.encoded;
    for (std::size_t at = kSignature; file.size() - at >= kHeader;) {
        const std::uint32_t length = BigEndianAt(file, at);
        const std::string_view type = AsText(file.subspan(at + 4, 4));
        if (length > kMaxPngChunkBytes && type != "IDAT") {
            const bool isName =
                std::ranges::all_of(type, [](unsigned char letter) { return std::isalpha(letter) != 0; });
            reading.Fail(fmt::format("it has a {} chunk of {} bytes", isName ? type : "nameless", length));
            return false;
        }
        if (type == "IEND" || length > file.size() - at - kHeader) {
            break;
        }
        at += kHeader + length + std::min(kCrc, file.size() - at - kHeader - length);
    }
    return true;
}

bool ReadPngRows(png_structp png, png_infop info, Reading& reading) {
    if (!ChunksFit(reading)) {
        return false;
    }
    png_set_read_fn(png, &reading, ReadPngBytes);
    png_set_user_limits(png, Bitmap::kMaxSide, Bitmap::kMaxSide);
    png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
    png_read_info(png, info);
    if (!reading.Allocate(png_get_image_width(png, info), png_get_image_height(png, info))) {
        return false;
    }
    // Whatever the file holds becomes 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(reading.bitmap.width) * sizeof(Color32)) {
        reading.Fail("its pixels are of an unknown kind");
        return false;
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < reading.bitmap.height; ++y) {
            if (reading.IsLate()) {
                return false;
            }
            png_read_row(png, reading.RowFromTop(y), nullptr);
        }
    }
    // A file that breaks off after its pixels is as damaged as any other.
    png_read_end(png, nullptr);
    return true;
}

bool ReadPng(Reading& reading) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, OnPngError, OnPngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        reading.Fail("there is no memory for it");
        return false;
    }
    bool read = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        read = ReadPngRows(png, info, reading);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return read;
}

// JPEG

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    Reading* reading;
};

Reading& ReadingOf(j_common_ptr jpeg) {
    return *reinterpret_cast<JpegErrors*>(jpeg->err)->reading;
}

[[noreturn]] void OnJpegError(j_common_ptr jpeg) {
    std::array<char, JMSG_LENGTH_MAX> message{};
    (*jpeg->err->format_message)(jpeg, message.data());
    ReadingOf(jpeg).Fail(message.data());
    std::longjmp(reinterpret_cast<JpegErrors*>(jpeg->err)->jump, 1);
}

/// The library goes on past damaged data with a grey picture and a warning; here the warning is a failure.
void OnJpegMessage(j_common_ptr jpeg, int level) {
    if (level < 0) {
        OnJpegError(jpeg);
    }
}

void WatchJpeg(j_common_ptr jpeg) {
    Reading& reading = ReadingOf(jpeg);
    const auto& decompress = *reinterpret_cast<j_decompress_ptr>(jpeg);
    if (decompress.input_scan_number > kMaxJpegScans) {
        reading.Fail(fmt::format("it has more than {} scans", kMaxJpegScans));
        OnJpegError(jpeg);
    }
    if (reading.IsLate()) {
        OnJpegError(jpeg);
    }
}

bool ReadJpegRows(jpeg_decompress_struct& jpeg, Reading& reading) {
    jpeg.mem->max_memory_to_use = kMaxJpegWorkingBytes;
    jpeg_mem_src(&jpeg, reading.encoded.data(), static_cast<unsigned long>(reading.encoded.size()));
    jpeg_read_header(&jpeg, TRUE);
    if (!reading.Allocate(jpeg.image_width, jpeg.image_height)) {
        return false;
    }
    jpeg.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&jpeg);
    if (jpeg.output_width != jpeg.image_width || jpeg.output_height != jpeg.image_height ||
        jpeg.output_components != 4) {
        reading.Fail("its pixels are of an unknown kind");
        return false;
    }
    while (jpeg.output_scanline < jpeg.output_height) {
        if (reading.IsLate()) {
            return false;
        }
        JSAMPROW row = reading.RowFromTop(static_cast<int>(jpeg.output_scanline));
        jpeg_read_scanlines(&jpeg, &row, 1);
    }
    // A file that breaks off after its pixels is as damaged as any other.
    jpeg_finish_decompress(&jpeg);
    return true;
}

bool ReadJpeg(Reading& reading) {
    jpeg_decompress_struct jpeg{};
    JpegErrors errors{};
    errors.reading = &reading;
    jpeg.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.emit_message = OnJpegMessage;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = WatchJpeg;
    bool read = false;
    if (setjmp(errors.jump) == 0) {
        jpeg_create_decompress(&jpeg);
        jpeg.progress = &progress;
        read = ReadJpegRows(jpeg, reading);
    }
    jpeg_destroy_decompress(&jpeg);
    return read;
}

}  // namespace

Bitmap Bitmap::Decode(std::span<const std::uint8_t> encoded, DecodeLimits limits) {
    Reading reading{.encoded = encoded, .limits = limits, .deadline = Clock::now() + limits.time};
    const std::string_view start = AsText(encoded.first(std::min<std::size_t>(encoded.size(), 8)));
    bool read = false;
    // Chosen here by the signature: a file from outside picks no other decoder.
    if (start == "\x89PNG\r\n\x1A\n") {
        read = ReadPng(reading);
    } else if (start.starts_with("\xFF\xD8\xFF")) {
        read = ReadJpeg(reading);
    } else {
        reading.Fail("its format is unknown");
    }
    if (!read) {
        throw std::runtime_error("The image cannot be decoded: " + reading.error);
    }
    return std::move(reading.bitmap);
}

}  // namespace engine
