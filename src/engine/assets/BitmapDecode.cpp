// Pictures arrive from servers and content updates, so every decoder here fails with an error rather than
// guessing, and stops at the limits whatever the file claims. libpng and libjpeg report errors by jumping out
// of their own calls: nothing between a setjmp and its longjmp may own memory of its own, so what a decode
// learns lives in a Reading that outlives both.
#include "engine/assets/Bitmap.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Time.h"

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

namespace engine {
namespace {

/// Far more than the chunks of a picture need, and little enough to hold: its text and colour profiles.
constexpr png_alloc_size_t kMaxPngChunkBytes = 1 << 20;
/// A progressive JPEG keeps every coefficient until its last scan: about six bytes a pixel.
constexpr long kMaxJpegWorkingBytes = 128L << 20;
/// Each scan of a progressive JPEG goes over the whole picture once more; real ones have about ten.
constexpr int kMaxJpegScans = 100;
/// A decode that needs more than this while it runs waits for any other such decode to end, so that
/// pictures decoding at once need no more than one big one does.
constexpr std::int64_t kMaxLightDecodeBytes = std::int64_t{8} << 20;

std::mutex& BigDecodes() {
    static auto* const mutex = new std::mutex();
    return *mutex;
}

/// Averages the rows of a picture, as they are read from the top, into a smaller one. Colours are weighed
/// by their alpha, so that the colour of what is transparent does not bleed into what shows.
class Shrinker {
public:
    Shrinker(Bitmap& into, int sourceWidth, int sourceHeight)
        : mInto(into), mSourceHeight(sourceHeight), mSums(static_cast<std::size_t>(into.width)) {
        for (int x = 0; x < sourceWidth; ++x) {
            mColumns.push_back(static_cast<int>(std::int64_t{x} * into.width / sourceWidth));
        }
    }

    void Add(const Color32* row) {
        for (std::size_t x = 0; x < mColumns.size(); ++x) {
            Sum& sum = mSums[mColumns[x]];
            const std::uint64_t alpha = row[x].a;
            sum.red += row[x].r * alpha;
            sum.green += row[x].g * alpha;
            sum.blue += row[x].b * alpha;
            sum.alpha += alpha;
            ++sum.count;
        }
        const int y = mSourceRow++;
        if (y + 1 == mSourceHeight || OutputRowOf(y + 1) != OutputRowOf(y)) {
            Emit(OutputRowOf(y));
        }
    }

private:
    struct Sum {
        std::uint64_t red = 0;
        std::uint64_t green = 0;
        std::uint64_t blue = 0;
        std::uint64_t alpha = 0;
        std::uint64_t count = 0;
    };

    int OutputRowOf(int sourceRow) const {
        return static_cast<int>(std::int64_t{sourceRow} * mInto.height / mSourceHeight);
    }
    void Emit(int fromTop) {
        Color32* out = &mInto.At(0, mInto.height - 1 - fromTop);
        for (Sum& sum : mSums) {
            const auto share = [&](std::uint64_t part) {
                return static_cast<std::uint8_t>(sum.alpha == 0 ? 0 : (part + sum.alpha / 2) / sum.alpha);
            };
            *out++ = {share(sum.red), share(sum.green), share(sum.blue),
                      static_cast<std::uint8_t>((sum.alpha + sum.count / 2) /
                                                std::max<std::uint64_t>(sum.count, 1))};
            sum = {};
        }
    }

    Bitmap& mInto;
    int mSourceHeight;
    int mSourceRow = 0;
    std::vector<int> mColumns;
    std::vector<Sum> mSums;
};

struct Reading {
    std::span<const std::uint8_t> encoded;
    DecodeLimits limits;
    double deadline = 0;
    std::size_t offset = 0;
    /// The first failure, which is the one to report.
    std::string error;
    Bitmap bitmap;
    /// While a picture is shrunk as it is read: the row being read and where it goes.
    std::vector<Color32> row;
    std::optional<Shrinker> shrinker;
    int rowsRead = 0;
    /// An interlaced picture that is shrunk, read whole first.
    Bitmap whole;
    std::unique_lock<std::mutex> big;

    void Fail(std::string why) {
        if (error.empty()) {
            error = std::move(why);
        }
    }
    bool IsLate() {
        if (Time::RealSeconds() < deadline) {
            return false;
        }
        Fail(fmt::format("it takes longer than {} ms", limits.time.count()));
        return true;
    }
    /// Before a decode takes `bytes` to run: one that takes much waits for its turn, and its time starts
    /// then.
    void Needs(std::int64_t bytes) {
        if (bytes > kMaxLightDecodeBytes && !big) {
            big = std::unique_lock(BigDecodes());
            deadline = Time::RealSeconds() + std::chrono::duration<double>(limits.time).count();
        }
    }
    /// Whether the file's size may be had. False, with the reason, when it may not.
    bool Admits(std::int64_t width, std::int64_t height) {
        if (width < 1 || height < 1) {
            Fail(fmt::format("it has no pixels ({} x {})", width, height));
            return false;
        }
        if (width > Bitmap::kMaxSide || height > Bitmap::kMaxSide || width * height > limits.pixels) {
            Fail(fmt::format("it is too large ({} x {})", width, height));
            return false;
        }
        return true;
    }
    /// Makes the bitmap for rows of that size, which the file's may have been scaled to, shrunk to the fit.
    void StartRows(int width, int height) {
        const PixelSize size = ShrunkToCover(width, height, limits.fit);
        bitmap = Bitmap(size.width, size.height);
        if (size.width != width || size.height != height) {
            row.resize(static_cast<std::size_t>(width));
            shrinker.emplace(bitmap, width, height);
        }
    }
    /// Row `y` from the top, where the file has it; a bitmap's rows run from the bottom.
    static std::uint8_t* RowFromTop(Bitmap& of, int y) {
        return reinterpret_cast<std::uint8_t*>(&of.At(0, of.height - 1 - y));
    }
    /// What the bitmap takes for rows of that size.
    std::int64_t OutputBytes(int width, int height) const {
        const PixelSize size = ShrunkToCover(width, height, limits.fit);
        return std::int64_t{size.width} * size.height * static_cast<std::int64_t>(sizeof(Color32));
    }
    /// Where the next row from the top is read to; it is taken by RowDone.
    std::uint8_t* NextRow() {
        return shrinker ? reinterpret_cast<std::uint8_t*>(row.data()) : RowFromTop(bitmap, rowsRead);
    }
    void RowDone() {
        ++rowsRead;
        if (shrinker) {
            shrinker->Add(row.data());
        }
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
    // The pixels need only the header, the palette and the transparency: every other chunk is passed over
    // unread, so that the texts of a file, each unpacking to a megabyte, are not kept by the thousand.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    if (!reading.Admits(png_get_image_width(png, info), png_get_image_height(png, info))) {
        return false;
    }
    // Whatever the file holds becomes 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * sizeof(Color32)) {
        reading.Fail("its pixels are of an unknown kind");
        return false;
    }
    const bool whole =
        passes > 1 && ShrunkToCover(width, height, reading.limits.fit) != PixelSize{width, height};
    reading.Needs(reading.OutputBytes(width, height) + (whole ? std::int64_t{width} * height * 4 : 0));
    reading.StartRows(width, height);
    if (passes == 1) {
        for (int y = 0; y < height; ++y) {
            if (reading.IsLate()) {
                return false;
            }
            png_read_row(png, reading.NextRow(), nullptr);
            reading.RowDone();
        }
    } else {
        // Each pass adds to every row: a picture that is shrunk is read whole first.
        Bitmap& rows = reading.shrinker ? (reading.whole = Bitmap(width, height)) : reading.bitmap;
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < height; ++y) {
                if (reading.IsLate()) {
                    return false;
                }
                png_read_row(png, Reading::RowFromTop(rows, y), nullptr);
            }
        }
        for (int y = 0; reading.shrinker && y < height; ++y) {
            reading.shrinker->Add(reinterpret_cast<const Color32*>(Reading::RowFromTop(rows, y)));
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

/// Warnings after which the picture is whole: stray bytes between two markers, and a marker of an unknown
/// revision or a damaged profile, which are skipped. Any other means pixels lost, as in a file cut short or
/// damaged data, which the library goes on past in grey.
bool LosesNothing(int code) {
    return code == JWRN_EXTRANEOUS_DATA || code == JWRN_ADOBE_XFORM || code == JWRN_JFIF_MAJOR ||
           code == JWRN_BOGUS_ICC;
}

void OnJpegMessage(j_common_ptr jpeg, int level) {
    if (level < 0 && !LosesNothing(jpeg->err->msg_code)) {
        OnJpegError(jpeg);
    }
}

/// Turns rows of CMYK, as the library gives them, into RGBA in place. Files with an Adobe marker, which
/// are nearly all of them, keep their inks inverted, as other decoders take them to.
void CmykToRgba(std::uint8_t* row, int width, bool inverted) {
    for (int x = 0; x < width; ++x, row += sizeof(Color32)) {
        const auto ink = [&](int channel) { return inverted ? row[channel] : 255 - row[channel]; };
        const int black = ink(3);
        const auto light = [&](int channel) {
            return static_cast<std::uint8_t>((ink(channel) * black + 127) / 255);
        };
        const Color32 pixel{light(0), light(1), light(2), 255};
        std::memcpy(row, &pixel, sizeof pixel);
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

/// libjpeg decodes at any eighth of the size: the smallest that still covers the fit, which the rows are
/// then shrunk to, so that a big JPEG never needs its whole pixels.
void ScaleJpeg(jpeg_decompress_struct& jpeg, PixelSize fit) {
    constexpr unsigned kEighths = 8;
    const PixelSize wanted =
        ShrunkToCover(static_cast<int>(jpeg.image_width), static_cast<int>(jpeg.image_height), fit);
    const auto covers = [&](unsigned eighths) {
        return (jpeg.image_width * eighths + kEighths - 1) / kEighths >=
                   static_cast<unsigned>(wanted.width) &&
               (jpeg.image_height * eighths + kEighths - 1) / kEighths >=
                   static_cast<unsigned>(wanted.height);
    };
    unsigned eighths = 1;
    while (eighths < kEighths && !covers(eighths)) {
        ++eighths;
    }
    jpeg.scale_num = eighths;
    jpeg.scale_denom = kEighths;
}

bool ReadJpegRows(jpeg_decompress_struct& jpeg, Reading& reading) {
    jpeg.mem->max_memory_to_use = kMaxJpegWorkingBytes;
    jpeg_mem_src(&jpeg, reading.encoded.data(), static_cast<unsigned long>(reading.encoded.size()));
    jpeg_read_header(&jpeg, TRUE);
    if (!reading.Admits(jpeg.image_width, jpeg.image_height)) {
        return false;
    }
    // The library turns YCCK into CMYK, but neither into RGB.
    const bool isCmyk = jpeg.jpeg_color_space == JCS_CMYK || jpeg.jpeg_color_space == JCS_YCCK;
    jpeg.out_color_space = isCmyk ? JCS_CMYK : JCS_EXT_RGBA;
    ScaleJpeg(jpeg, reading.limits.fit);
    jpeg_calc_output_dimensions(&jpeg);
    const int width = static_cast<int>(jpeg.output_width);
    const int height = static_cast<int>(jpeg.output_height);
    // A progressive or otherwise buffered file keeps the coefficients of its whole size, at any scale.
    const std::int64_t coefficients =
        jpeg_has_multiple_scans(&jpeg) != 0 ? std::int64_t{jpeg.image_width} * jpeg.image_height * 6 : 0;
    reading.Needs(reading.OutputBytes(width, height) + coefficients);
    jpeg_start_decompress(&jpeg);
    if (jpeg.output_width != static_cast<unsigned>(width) ||
        jpeg.output_height != static_cast<unsigned>(height) || jpeg.output_components != 4) {
        reading.Fail("its pixels are of an unknown kind");
        return false;
    }
    reading.StartRows(width, height);
    while (jpeg.output_scanline < jpeg.output_height) {
        if (reading.IsLate()) {
            return false;
        }
        JSAMPROW row = reading.NextRow();
        if (jpeg_read_scanlines(&jpeg, &row, 1) == 1) {
            if (isCmyk) {
                CmykToRgba(row, width, jpeg.saw_Adobe_marker != 0);
            }
            reading.RowDone();
        }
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

PixelSize ShrunkToCover(int width, int height, PixelSize fit) {
    const double scale = fit.width < 1 || fit.height < 1 ? 1
                                                         : std::max(static_cast<double>(fit.width) / width,
                                                                    static_cast<double>(fit.height) / height);
    if (scale >= 1) {
        return {width, height};
    }
    return {std::max(1, static_cast<int>(std::ceil(width * scale))),
            std::max(1, static_cast<int>(std::ceil(height * scale)))};
}

Bitmap Bitmap::Decode(std::span<const std::uint8_t> encoded, DecodeLimits limits) {
    Reading reading{.encoded = encoded,
                    .limits = limits,
                    .deadline = Time::RealSeconds() + std::chrono::duration<double>(limits.time).count()};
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
