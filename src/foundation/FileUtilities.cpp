/*
 * Reads, writes, digests and deletes files, reads records from XML, and passes text to the
 * scrambler. A name is resolved through PathOf against the persistent data folder, while a path
 * reaches the file system unchanged. The state shared between calls is mCacheTable: AddToCache
 * reports new entries to it, and ReadXml takes an entry out when its text cannot be read.
 */
#include "foundation/FileUtilities.h"

#include <fnmatch.h>

#include "engine/device/Preferences.h"
#include "foundation/QzDebug.h"
#include "foundation/config/ProductSettings.h"
#include "foundation/crypto/Digest.h"
#include "foundation/crypto/Scrambler.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {
namespace {

namespace fs = std::filesystem;
using engine::Files;
using Mask = QzDebug::Mask;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The error_code overload keeps a failed lookup from throwing; such a path simply counts as no
// file.
bool IsFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

std::string ReadWithoutMark(const fs::path& path) {
    const engine::Bytes bytes = Files::Read(path);
    const std::string_view text = engine::AsText(bytes);
    // The mark is three bytes long, so EF BB BF 41 gives "A"; text without it is copied from
    // position 0.
    return std::string(text.substr(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0));
}

// Files::Inside is called within the try, so a name it refuses with FileError gives false just as
// a failed write does. Other exceptions pass through to the caller.
bool TryWrite(const std::string& folder, const std::string& name, const engine::Bytes& bytes) {
    try {
        Files::Write(Files::Inside(folder, name), bytes);
        return true;
    } catch (const engine::FileError& error) {
        QzDebug::LogException(error);
        return false;
    }
}

// Built anew for each call, so the key is the one that the product settings hold at that moment.
Scrambler FileScrambler() {
    return Scrambler(ProductSettings::Keys()._FileScramblerKey);
}

}  // namespace

fs::path FileUtilities::PathOf(const std::string& name) {
    return Files::Inside(PlatformUtilities::GetPersistentDataPath(), name);
}

bool FileUtilities::WriteToFile(const std::string& name, const engine::Bytes& bytes) {
    return TryWrite(PlatformUtilities::GetPersistentDataPath(), name, bytes);
}

bool FileUtilities::WriteToFile(const std::string& name, const engine::Bytes& bytes,
                                const std::string& folder) {
    engine::Log::Info("fileName:" + name + ", fullPath:" + folder);
    return TryWrite(folder, name, bytes);
}

void FileUtilities::WriteToFile(const std::string& path, std::string_view text) {
    Files::Write(path, text);
}

std::string FileUtilities::ReadFromFile(const std::string& name) {
    return ReadWithoutMark(PathOf(name));
}

std::optional<engine::Bytes> FileUtilities::ReadBytes(const std::string& nameOrPath) {
    // A file in the data folder wins over one at the same path elsewhere. FileExists turns a
    // FileError from PathOf into false, so an argument refused as a name can still be tried as a
    // path.
    if (FileExists(nameOrPath)) {
        return Files::Read(PathOf(nameOrPath));
    }
    if (IsFile(nameOrPath)) {
        return Files::Read(nameOrPath);
    }
    engine::Log::Error("File does not exist: " + nameOrPath);
    return std::nullopt;
}

bool FileUtilities::FileExists(const std::string& name) {
    try {
        return IsFile(PathOf(name));
    } catch (const engine::FileError&) {
        return false;
    }
}

void FileUtilities::Delete(const std::string& name) {
    fs::remove(PathOf(name));
}

std::uint64_t FileUtilities::GetFileSize(const std::string& path) {
    return fs::file_size(path);
}

bool FileUtilities::HasBOM(const std::string& path) {
    return engine::AsText(Files::Read(path)).starts_with(kByteOrderMark);
}

bool FileUtilities::IsDirectory(const std::string& path) {
    // fs::is_directory gives false for a missing path too, so without this test a caller could not
    // tell it from a file.
    if (!fs::exists(path)) {
        throw engine::FileError("Could not find " + path);
    }
    return fs::is_directory(path);
}

void FileUtilities::CreateDirectoryRecursively(const std::string& path) {
    fs::create_directories(path);
}

int FileUtilities::CleanDirectory(const std::string& path, const std::string& searchPattern) {
    if (!fs::is_directory(path)) {
        return 0;
    }
    // Matches are gathered first and removed afterwards, because the standard leaves open what a
    // running directory iteration sees of files removed meanwhile.
    std::vector<fs::path> matches;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path)) {
        // The pattern is held against the file name alone, so "*.txt" matches "a/b/log.txt". With
        // flags 0, a leading dot needs no explicit match, so hidden files are included.
        if (entry.is_regular_file() &&
            fnmatch(searchPattern.c_str(), entry.path().filename().c_str(), 0) == 0) {
            matches.push_back(entry.path());
        }
    }
    for (const fs::path& match : matches) {
        fs::remove(match);
    }
    return static_cast<int>(matches.size());
}

void FileUtilities::DeleteDirectory(const std::string& path) {
    // remove_all would also delete a plain file, so the test limits this to directories; a missing
    // path does nothing.
    if (fs::is_directory(path)) {
        fs::remove_all(path);
    }
}

std::string FileUtilities::GetExtension(std::string_view fileName) {
    // Whichever of dot and slash comes last decides: "a.tar.gz" gives "gz", while "v1.2/readme"
    // ends its search at the slash and gives an empty string.
    const std::size_t at = fileName.find_last_of("./");
    return at != std::string_view::npos && fileName[at] == '.' ? std::string(fileName.substr(at + 1)) : "";
}

std::string FileUtilities::GetTimeStamp(std::string_view fileName) {
    const fs::path path(fileName);
    // Any folder in the argument is dropped, and only the last extension moves behind the stamp:
    // "logs/a.tar.gz" gives "a.tar", the stamp, then ".gz".
    return Concat(path.stem().string(), DateTime::Now().ToString("-d-M-yyyy(H-m)"),
                  path.extension().string());
}

std::string FileUtilities::GetMD5OfText(std::string_view text) {
    return Digest(Digest::Algorithm::Md5, text).LowerHex();
}

std::string FileUtilities::GetMD5OfBytes(const engine::Bytes& bytes) {
    return Digest(Digest::Algorithm::Md5, bytes).LowerHex();
}

std::string FileUtilities::GetMD5OfFile(const std::string& path) {
    // The byte-order mark is left out, so a file has the same digest with or without it. For a
    // file with a mark, this differs from GetMD5OfBytes over its raw bytes.
    return IsFile(path) ? GetMD5OfText(ReadWithoutMark(path)) : "NA";
}

std::string FileUtilities::GenerateSHA256(std::string_view text) {
    return Digest(Digest::Algorithm::Sha256, Strings::ToAscii(text)).UpperHex();
}

void FileUtilities::LogDeserializing(const std::string& xml) {
    QzDebug::Log("Deserialize to String : " + xml);
}

// Not a template: `fill` hides the record's type, and `type` supplies the name passed to the XML
// reader. If `fill` throws halfway, DeserializeFromXml either passes the error on or returns none,
// so a partly filled record never reaches the caller.
bool FileUtilities::ReadXml(const std::optional<std::string>& xml, const std::type_info& type,
                            const std::function<void(const JsonValue&)>& fill, const std::string& key,
                            bool rethrow) {
    if (!xml) {
        QzDebug::LogError("Deserialize error inData is null!");
        return false;
    }
    try {
        fill(XmlText::Read(*xml, engine::ShortTypeName(type)));
        // Only std::runtime_error and its descendants are handled below; a std::logic_error leaves
        // without a log entry and without touching the cache.
        return true;
    } catch (const std::runtime_error& error) {
        QzDebug::LogError(
            Concat("Deserialize error = ", engine::ShortTypeName(typeid(error)), ": ", error, " \n ", xml));
        if (!key.empty()) {
            // This must come before DeleteKey, after which the answer would be false. It replaces
            // the caller's `rethrow`, so with a key that has no preference the error ends here
            // even if `rethrow` was true.
            rethrow = engine::Preferences::HasKey(key);
            mCacheTable.remove(key);
            engine::Preferences::DeleteKey(key);
        }
        if (rethrow) {
            // A bare throw raises the original exception with its own type, where `throw error`
            // would slice it to std::runtime_error.
            throw;
        }
        return false;
    }
}

void FileUtilities::AddToCache(const std::string& name, const engine::Bytes& bytes) {
    QzDebug::Log("Adding " + name + " to cache.", Mask::Resources);
    if (WriteToFile(name, bytes)) {
        mCacheTable.add(name);
        QzDebug::Log("loaded & cached : " + name, Mask::Resources | Mask::UpdateManager);
    }
}

void FileUtilities::AddToCache(const std::string& name, const std::string& text) {
    QzDebug::Log("Adding " + name + " to cache.", Mask::Resources);
    QzDebug::Log("loaded & cached in the preferences : " + name, Mask::Resources | Mask::UpdateManager);
    // Stored under the name itself, the same key that ReadXml deletes. The table is told
    // afterwards, so an exception here leaves no entry for a text that was not stored.
    engine::Preferences::SetString(name, text);
    mCacheTable.add(name);
}

// Both functions must be set, as they are called without a test and an empty std::function throws
// std::bad_function_call.
void FileUtilities::SetCacheTable(FileCacheTable table) {
    mCacheTable = std::move(table);
}

std::string FileUtilities::EncryptOrDecrypt(std::string_view text) {
    return FileScrambler().EncryptOrDecrypt(text);
}

std::string FileUtilities::EncryptAndEncode(std::string_view text) {
    return FileScrambler().EncryptAndEncode(text);
}

std::string FileUtilities::DecryptAndDecode(std::string_view text) {
    return FileScrambler().DecryptAndDecode(text);
}

// Static in Scrambler, so unlike the three functions above, this and Decode take no key from the
// product settings.
std::string FileUtilities::Encode(std::string_view text) {
    return Scrambler::Encode(text);
}

std::string FileUtilities::Decode(std::string_view base64) {
    return Scrambler::Decode(base64);
}

}  // namespace QuivaneGames
