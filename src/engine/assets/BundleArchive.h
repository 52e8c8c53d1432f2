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
    /// Pixels are kept in Zstandard frames, which unpack several times faster than PNG.
    static Entry PackPixels(const Bitmap& bitmap);

private:
    [[noreturn]] void Fail(std::string_view reason) const;

    std::string mOrigin;
    std::string mContents;
    zip* mZip = nullptr;
};

/// The 128-bit version hash of a content file, as 32 hexadecimal digits.
std::string ContentHash(std::string_view contents);
/// The same of a file, read a part at a time. Throws std::runtime_error when it cannot be read.
std::string ContentHashOfFile(const std::filesystem::path& file);

}  // namespace engine
