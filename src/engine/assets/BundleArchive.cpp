/*
 * Reads and writes bundles as zip archives through libzip, and packs pictures into Zstandard
 * frames inside them. Both constructors open an archive for reading, and Read unpacks a whole
 * entry, which ReadPixels then decodes into a bitmap. PixelRows decodes the same entries in part:
 * Read starts or resumes a stream, Unpack fills rows through repeated calls to Step, and Finish
 * checks what follows the top row. Reading errors go through Fail, so that the message names the
 * archive. The two hash functions at the end share no state with the archive and give the same
 * text for the same bytes.
 */
#include "engine/assets/BundleArchive.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <zip.h>
#include <zstd.h>

#include <array>
#include <bit>
#include <fstream>
#include <stdexcept>

namespace engine {
namespace {

// 256 MB, compared with the unpacked size that the archive states, before memory is set aside for
// it.
constexpr zip_uint64_t kMaxEntrySize = 256 << 20;
constexpr int kPixelCompressionLevel = 9;
/// A reader of rows keeps 128 KB of what came before them: a tenth of a large page. A larger window packs the
/// shipped pages a little smaller, and costs every upload its size.
constexpr int kPixelWindowLog = 17;
/// What a reader of rows takes from the archive at a time.
constexpr std::size_t kPackedPart = 32 << 10;
// A zip date holds the day in the low five bits, the month in the next four and the years since
// 1980 above them, so 33 is day 1 of month 1 of year 0. A fixed date keeps the time of writing out
// of the file.
constexpr zip_uint16_t kFirstOfJanuary1980 = (1 << 5) | 1;

class ZipError {
public:
    ZipError() { zip_error_init(&mError); }
    ~ZipError() { zip_error_fini(&mError); }
    zip_error_t* Get() { return &mError; }
    std::string Text() { return zip_error_strerror(&mError); }

private:
    zip_error_t mError{};
};

// Takes over the source: an opened archive owns it, and a failed open frees it here. A null source
// gives a null archive, with the reason already in the error that its creation was given.
zip_t* Open(zip_source_t* source, int flags, ZipError& error) {
    zip_t* archive = source != nullptr ? zip_open_from_source(source, flags, error.Get()) : nullptr;
    if (archive == nullptr) {
        zip_source_free(source);
    }
    return archive;
}

// The source points at the entry's data without copying it, and libzip reads it only in zip_close,
// so the entry must live until then. Once zip_file_add succeeds the archive owns the source, which
// is why only the failure path frees it.
bool Add(zip_t* archive, const std::string& name, const BundleArchive::Entry& entry) {
    zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    // Data that is already packed, such as that of PackPixels, is stored as it is, since deflating
    // it again would cost time for little gain.
    const int method = entry.alreadyCompressed ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    return zip_set_file_compression(archive, index, method, 0) == 0 &&
           zip_file_set_dostime(archive, index, 0, kFirstOfJanuary1980, 0) == 0;
}

std::string NotAPicture(const std::string& entry, int width, int height) {
    return fmt::format("\"{}\" is not a picture of {} x {}", entry, width, height);
}

}  // namespace

BundleArchive::BundleArchive(const std::filesystem::path& file) : mOrigin(file.string()) {
    ZipError error;
    mZip = Open(zip_source_file_create(file.c_str(), 0, -1, error.Get()), ZIP_RDONLY, error);
    if (mZip == nullptr) {
        Fail(error.Text());
    }
}

// The archive reads straight from mContents, which must therefore stay unchanged and in place as
// long as mZip is open. The class cannot be copied, and the destructor discards the archive before
// the members go.
BundleArchive::BundleArchive(std::string origin, std::string contents)
    : mOrigin(std::move(origin)), mContents(std::move(contents)) {
    ZipError error;
    mZip =
        Open(zip_source_buffer_create(mContents.data(), mContents.size(), 0, error.Get()), ZIP_RDONLY, error);
    if (mZip == nullptr) {
        Fail(error.Text());
    }
}

BundleArchive::~BundleArchive() {
    zip_discard(mZip);
}

std::string BundleArchive::Read(const std::string& entry) const {
    zip_stat_t stat;
    // An entry over the limit is refused with the same message as one that is not there.
    if (zip_stat(mZip, entry.c_str(), 0, &stat) != 0 || stat.size > kMaxEntrySize) {
        Fail(fmt::format("\"{}\" is missing", entry));
    }
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(mZip, stat.index, 0),
                                                                  zip_fclose);
    // The checksum is compared only when a read runs into the end of the entry.
    std::string data(stat.size + 1, '\0');
    // One byte more than the stated size is asked for. For an entry of 10 bytes the first read
    // asks for 11 and must give 10, and the second must give 0: a 1 would mean a longer entry, a
    // negative result a wrong checksum.
    if (!file || zip_fread(file.get(), data.data(), data.size()) != static_cast<zip_int64_t>(stat.size) ||
        zip_fread(file.get(), &data.back(), 1) != 0) {
        Fail(fmt::format("\"{}\" is damaged", entry));
    }
    data.pop_back();
    return data;
}

Bitmap BundleArchive::ReadPixels(const std::string& entry, int width, int height) const {
    const std::string packed = Read(entry);
    Bitmap bitmap(width, height);
    const std::size_t size = bitmap.pixels.size() * sizeof(Color32);
    // On failure zstd returns an error code that is a huge number, so this one comparison catches
    // damage as well as a picture of another size.
    if (ZSTD_decompress(bitmap.pixels.data(), size, packed.data(), packed.size()) != size) {
        Fail(NotAPicture(entry, width, height));
    }
    return bitmap;
}

// Throws at the first entry that cannot be read. Pixels are checked only as zip entries here;
// their Zstandard frames are not unpacked.
void BundleArchive::Verify() const {
    for (zip_int64_t index = 0; index < zip_get_num_entries(mZip, 0); ++index) {
        const char* name = zip_get_name(mZip, index, 0);
        Read(name != nullptr ? name : "");
    }
}

void BundleArchive::Write(const std::filesystem::path& file, const std::map<std::string, Entry>& entries) {
    ZipError error;
    zip_t* archive =
        Open(zip_source_file_create(file.c_str(), 0, -1, error.Get()), ZIP_CREATE | ZIP_TRUNCATE, error);
    if (archive == nullptr) {
        throw std::runtime_error(fmt::format("Cannot write {}: {}", file.string(), error.Text()));
    }
    const auto add = [&](const auto& entry) { return Add(archive, entry.first, entry.second); };
    // The first entry that fails stops the adding and skips zip_close, which does the actual
    // writing. A failed zip_close leaves the archive open, so both cases end in zip_discard, and
    // the reason is copied before that frees it.
    if (!std::ranges::all_of(entries, add) || zip_close(archive) != 0) {
        const std::string reason = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error(fmt::format("Cannot write {}: {}", file.string(), reason));
    }
}

BundleArchive::Entry BundleArchive::PackPixels(const Bitmap& bitmap) {
    const std::size_t size = bitmap.pixels.size() * sizeof(Color32);
    const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
    if (!context) {
        throw std::bad_alloc();
    }
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, kPixelCompressionLevel);
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_windowLog, kPixelWindowLog);
    // The bound is the largest size the packed data can have, so the buffer cannot prove too
    // small; it is cut to the written size afterwards.
    std::string packed(ZSTD_compressBound(size), '\0');
    const std::size_t written =
        ZSTD_compress2(context.get(), packed.data(), packed.size(), bitmap.pixels.data(), size);
    if (ZSTD_isError(written) != 0) {
        throw std::runtime_error(ZSTD_getErrorName(written));
    }
    packed.resize(written);
    return {std::move(packed), true};
}

void BundleArchive::Fail(std::string_view reason) const {
    throw std::runtime_error(fmt::format("Cannot read the bundle {}: {}", mOrigin, reason));
}

// The state of one pass over an entry. `waiting` points into `packed`, so `packed` has to be
// declared first and never resized.
struct BundleArchive::PixelRows::Stream {
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file{nullptr, zip_fclose};
    std::unique_ptr<ZSTD_DStream, decltype(&ZSTD_freeDStream)> unpacker{ZSTD_createDStream(),
                                                                        ZSTD_freeDStream};
    std::vector<char> packed = std::vector<char>(kPackedPart);
    ZSTD_inBuffer waiting{packed.data(), 0, 0};
    bool isEntryRead = false;
    /// Whether the last step that moved anything ended a frame.
    bool isFrameEnded = false;
};

BundleArchive::PixelRows::PixelRows(std::shared_ptr<const BundleArchive> archive, std::string entry,
                                    int width, int height)
    : mArchive(std::move(archive)), mEntry(std::move(entry)), mWidth(width), mHeight(height) {}

BundleArchive::PixelRows::~PixelRows() = default;

Bitmap BundleArchive::PixelRows::Read(int bottom, int count) {
    // With 100 rows, 20 from row 90 are refused because only 10 are left. This throws outside the
    // try block, so a wrong range does not disturb a pass under way.
    if (bottom < 0 || count < 1 || count > mHeight - bottom) {
        throw std::out_of_range(
            fmt::format("\"{}\" has no rows {} to {}", mEntry, bottom, bottom + count - 1));
    }
    try {
        // After rows 0 to 9, mNextRow is 10: a read from 10 goes straight on, one from 15 unpacks
        // five rows and drops them, and one from 4 starts again.
        if (!mStream || bottom < mNextRow) {
            Start();
        }
        const std::size_t rowBytes = static_cast<std::size_t>(mWidth) * sizeof(Color32);
        if (mNextRow < bottom) {
            std::vector<std::uint8_t> skipped(rowBytes);
            for (; mNextRow < bottom; ++mNextRow) {
                Unpack(skipped.data(), rowBytes);
            }
        }
        Bitmap rows(mWidth, count);
        Unpack(reinterpret_cast<std::uint8_t*>(rows.pixels.data()), rowBytes * count);
        mNextRow += count;
        if (mNextRow == mHeight) {
            Finish();
        }
        return rows;
    } catch (...) {
        // The decoder may have stopped in the middle of a row, where mNextRow no longer describes
        // it, so the next read has to start afresh.
        mStream.reset();
        throw;
    }
}

void BundleArchive::PixelRows::Close() {
    mStream.reset();
}

void BundleArchive::PixelRows::Start() {
    mStream.reset();
    mNextRow = 0;
    zip_stat_t stat;
    if (zip_stat(mArchive->mZip, mEntry.c_str(), 0, &stat) != 0 || stat.size > kMaxEntrySize) {
        Fail(fmt::format("\"{}\" is missing", mEntry));
    }
    // Handed to mStream only when complete, so a start that throws leaves no half-made stream
    // behind.
    auto stream = std::make_unique<Stream>();
    if (!stream->unpacker) {
        throw std::bad_alloc();
    }
    stream->file.reset(zip_fopen_index(mArchive->mZip, stat.index, 0));
    if (!stream->file) {
        Fail(fmt::format("\"{}\" is damaged", mEntry));
    }
    // A frame of ours needs no window larger than its picture. One that asks for more is refused before it is
    // given the memory.
    const auto bytes = static_cast<std::uint64_t>(mWidth) * mHeight * sizeof(Color32);
    // The smallest power of two that holds the picture: 1,000,000 bytes give 20, as 2^20 is
    // 1,048,576, and exactly 65,536 give 16 because of the minus one. Tiny pictures are raised to
    // the least value zstd accepts.
    const int windowLog = std::max(ZSTD_dParam_getBounds(ZSTD_d_windowLogMax).lowerBound,
                                   static_cast<int>(std::bit_width(bytes - 1)));
    ZSTD_DCtx_setParameter(stream->unpacker.get(), ZSTD_d_windowLogMax, windowLog);
    mStream = std::move(stream);
}

bool BundleArchive::PixelRows::Step(std::uint8_t* into, std::size_t size, std::size_t& written) {
    Stream& stream = *mStream;
    // A refill overwrites the buffer, so it must wait until the decoder has used all of it.
    if (stream.waiting.pos == stream.waiting.size && !stream.isEntryRead) {
        // The read that reaches the end of the entry compares its checksum.
        const zip_int64_t read = zip_fread(stream.file.get(), stream.packed.data(), stream.packed.size());
        if (read < 0) {
            Fail(fmt::format("\"{}\" is damaged", mEntry));
        }
        stream.waiting = {stream.packed.data(), static_cast<std::size_t>(read), 0};
        stream.isEntryRead = read == 0;
    }
    ZSTD_outBuffer out{into, size, written};
    const std::size_t before = stream.waiting.pos;
    const std::size_t result = ZSTD_decompressStream(stream.unpacker.get(), &out, &stream.waiting);
    if (ZSTD_isError(result) != 0) {
        FailAsNoPicture();
    }
    // Given nothing more, a decoder that has ended a frame waits for another, and moves nothing.
    const bool moved = out.pos != written || stream.waiting.pos != before;
    written = out.pos;
    // A call that moves nothing returns the hint for a next frame, not 0, and would wipe out the
    // note that the last frame had ended.
    if (moved) {
        stream.isFrameEnded = result == 0;
    }
    return moved;
}

// Step may give only part of what is asked, hence the loop. An entry that ends before the rows are
// full is no picture of this size.
void BundleArchive::PixelRows::Unpack(std::uint8_t* into, std::size_t bytes) {
    for (std::size_t written = 0; written < bytes;) {
        if (!Step(into, bytes, written)) {
            FailAsNoPicture();
        }
    }
}

void BundleArchive::PixelRows::Finish() {
    std::uint8_t spare = 0;
    std::size_t written = 0;
    // Room for one byte is enough to notice a picture with more pixels than expected. Going on
    // until nothing moves also takes the entry to its end, where its checksum is compared.
    while (Step(&spare, 1, written)) {
        if (written != 0) {
            FailAsNoPicture();
        }
    }
    // All rows can have come out of a frame whose own end is cut off.
    if (!mStream->isFrameEnded) {
        FailAsNoPicture();
    }
    mStream.reset();
}

void BundleArchive::PixelRows::Fail(std::string_view reason) const {
    mArchive->Fail(reason);
}

void BundleArchive::PixelRows::FailAsNoPicture() const {
    Fail(NotAPicture(mEntry, mWidth, mHeight));
}

std::string ContentHash(std::string_view contents) {
    std::array<unsigned char, 32> digest{};
    if (EVP_Digest(contents.data(), contents.size(), digest.data(), nullptr, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 is not available");
    }
    // The first 16 of the 32 digest bytes, at two digits each, make the 32 digits that BundleCache
    // accepts as a hash.
    return fmt::format("{:02x}", fmt::join(digest.begin(), digest.begin() + 16, ""));
}

std::string ContentHashOfFile(const std::filesystem::path& file) {
    constexpr std::size_t kPart = 1 << 20;
    std::ifstream stream(file, std::ios::binary);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 is not available");
    }
    std::string part(kPart, '\0');
    // The last read usually comes up short and puts the stream in a failed state, yet its bytes
    // count: 2.5 MB are digested as 1, 1 and 0.5.
    while (stream) {
        stream.read(part.data(), static_cast<std::streamsize>(part.size()));
        EVP_DigestUpdate(context.get(), part.data(), static_cast<std::size_t>(stream.gcount()));
    }
    std::array<unsigned char, 32> digest{};
    // Only reaching the end sets eof. A file that did not open, or broke off with an error, leaves
    // it unset and throws instead of giving the hash of a part.
    if (!stream.eof() || EVP_DigestFinal_ex(context.get(), digest.data(), nullptr) != 1) {
        throw std::runtime_error("Cannot read " + file.string());
    }
    return fmt::format("{:02x}", fmt::join(digest.begin(), digest.begin() + 16, ""));
}

}  // namespace engine
