#pragma once

#include "engine/assets/Bitmap.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

struct zip;

namespace engine {

/// The file behind a bundle: a zip archive of an index and of one entry per asset that has data.
/// Damage is reported with a std::runtime_error that names the archive.
class BundleArchive {
public:
    static constexpr const char* kIndex = ".index";

    struct Entry {
        std::string data;
        bool alreadyCompressed = false;
    };

    explicit BundleArchive(const std::filesystem::path& file);
    BundleArchive(std::string origin, std::string contents);
    ~BundleArchive();
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;

    std::string Read(const std::string& entry) const;
    Bitmap ReadPixels(const std::string& entry, int width, int height) const;
    /// Reads every entry, which compares its checksum.
    void Verify() const;

    /// The same entries always give the same file.
    static void Write(const std::filesystem::path& file, const std::map<std::string, Entry>& entries);
    /// Pixels are kept in Zstandard frames, which unpack several times faster than PNG, with a small window,
    /// so that they can be read a few rows at a time.
    static Entry PackPixels(const Bitmap& bitmap);

    class PixelRows;

private:
    [[noreturn]] void Fail(std::string_view reason) const;

    std::string mOrigin;
    std::string mContents;
    zip* mZip = nullptr;
};

/// The rows of a picture that PackPixels made, read from the bottom up without unpacking the rest: beside the
/// rows it gives, it holds only the frame's window, and nothing once the top row is read or a read fails.
/// Damage is reported as ReadPixels reports it.
class BundleArchive::PixelRows {
public:
    PixelRows(std::shared_ptr<const BundleArchive> archive, std::string entry, int width, int height);
    ~PixelRows();
    PixelRows(const PixelRows&) = delete;
    PixelRows& operator=(const PixelRows&) = delete;

    /// `count` rows, the whole width, from `bottom` up. The rows that follow the last ones read go on from
    /// there; any others start again from the bottom.
    Bitmap Read(int bottom, int count);
    /// Lets go of the unpacking, which holds over half a megabyte; the next read starts again.
    void Close();

private:
    struct Stream;

    void Start();
    /// Unpacks what it can into the `size` bytes at `into` after the `written` ones, taking more of the entry
    /// once all that it had is used. False when nothing moved, which only the end of the entry causes.
    bool Step(std::uint8_t* into, std::size_t size, std::size_t& written);
    void Unpack(std::uint8_t* into, std::size_t bytes);
    /// What follows the top row must end the frame, and the entry.
    void Finish();
    [[noreturn]] void Fail(std::string_view reason) const;
    [[noreturn]] void FailAsNoPicture() const;

    std::shared_ptr<const BundleArchive> mArchive;
    std::string mEntry;
    int mWidth;
    int mHeight;
    std::unique_ptr<Stream> mStream;
    int mNextRow = 0;
};

/// The 128-bit version hash of a content file, as 32 hexadecimal digits.
std::string ContentHash(std::string_view contents);
/// The same of a file, read a part at a time. Throws std::runtime_error when it cannot be read.
std::string ContentHashOfFile(const std::filesystem::path& file);

}  // namespace engine
