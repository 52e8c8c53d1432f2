#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Files.h"
#include "engine/core/Object.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/json/XmlText.h"

namespace QuivaneGames {

/// The resource manager's table of what is cached on the device, as the file utilities see it.
struct FileCacheTable {
    /// Records the file with its current version.
    std::function<void(const std::string& name)> add;
    std::function<void(const std::string& name)> remove;
};

/// Files, their digests and XML. A `name` lies in the persistent data folder and may not climb out of it;
/// a `path` is taken as it is. A file is replaced whole or not at all. Unless a function says otherwise,
/// its errors are raised.
class FileUtilities {
public:
    /// Create missing folders. A failure is logged and gives false.
    static bool WriteToFile(const std::string& name, const engine::Bytes& bytes);
    static bool WriteToFile(const std::string& name, const engine::Bytes& bytes, const std::string& folder);
    /// Creates missing folders.
    static void WriteToFile(const std::string& path, std::string_view text);

    /// Without any byte-order mark.
    static std::string ReadFromFile(const std::string& name);
    /// Tries the argument as a name, then as a path; none, with an error in the engine's log, if both fail.
    static std::optional<engine::Bytes> ReadBytes(const std::string& nameOrPath);
    static bool FileExists(const std::string& name);
    /// A missing file is no error.
    static void Delete(const std::string& name);

    static std::uint64_t GetFileSize(const std::string& path);
    static bool HasBOM(const std::string& path);
    static bool IsDirectory(const std::string& path);
    static void CreateDirectoryRecursively(const std::string& path);
    /// Deletes the files that match the pattern (with * and ?) at any depth, and counts them.
    static int CleanDirectory(const std::string& path, const std::string& searchPattern);
    static void DeleteDirectory(const std::string& path);

    /// Without the dot.
    static std::string GetExtension(std::string_view fileName);
    /// "DeviceLog.txt" gives "DeviceLog-5-3-2024(14-7).txt", by the local clock.
    static std::string GetTimeStamp(std::string_view fileName);

    /// In lower-case hexadecimal digits.
    static std::string GetMD5OfText(std::string_view text);
    static std::string GetMD5OfBytes(const engine::Bytes& bytes);
    /// Of the file's text; "NA" when there is no such file.
    static std::string GetMD5OfFile(const std::string& path);
    /// Of the text as ASCII, in upper-case hexadecimal digits.
    static std::string GenerateSHA256(std::string_view text);

    /// The XML of a record (see JsonRecord). The two differ in the encoding that the declaration names.
    template <class T>
    static std::string Serialize(const T& record) {
        return XmlText::Write(JsonConverter::Write(record), engine::ShortTypeName(typeid(record)), "utf-16");
    }

    template <class T>
    static std::string SerializeToXMLWithUTF8(const T& record) {
        return XmlText::Write(JsonConverter::Write(record), engine::ShortTypeName(typeid(record)), "utf-8");
    }

    template <class T>
    static void WriteToXMLFile(const T& record, const std::string& name) {
        engine::Files::Write(PathOf(name), Serialize(record));
    }

    /// A failure is logged and gives none.
    template <class T>
    static std::optional<T> Deserialize(const std::string& xml) {
        LogDeserializing(xml);
        return DeserializeFromXml<T>(xml, "", false);
    }

    /// A failure is logged. With a key, the cached copy of that name is then dropped, and the error is
    /// raised exactly when there was such a copy; without one, when `rethrow` is set.
    template <class T>
    static std::optional<T> DeserializeFromXml(const std::optional<std::string>& xml, const std::string& key,
                                               bool rethrow) {
        T record{};
        const auto fill = [&record](const JsonValue& value) { JsonConverter::Read(value, record); };
        return ReadXml(xml, typeid(T), fill, key, rethrow) ? std::optional(std::move(record)) : std::nullopt;
    }

    /// Stores the bytes as a file and, if that succeeded, records it in the cache table.
    static void AddToCache(const std::string& name, const engine::Bytes& bytes);
    /// Stores the text as the preference of that name and records it in the cache table.
    static void AddToCache(const std::string& name, const std::string& text);
    /// Until this is called nothing is recorded.
    static void SetCacheTable(FileCacheTable table);

    /// A Scrambler with the file key of the product settings.
    static std::string EncryptOrDecrypt(std::string_view text);
    static std::string EncryptAndEncode(std::string_view text);
    static std::string DecryptAndDecode(std::string_view text);
    static std::string Encode(std::string_view text);
    static std::string Decode(std::string_view base64);

private:
    static std::filesystem::path PathOf(const std::string& name);
    static void LogDeserializing(const std::string& xml);
    static bool ReadXml(const std::optional<std::string>& xml, const std::type_info& type,
                        const std::function<void(const JsonValue&)>& fill, const std::string& key,
                        bool rethrow);

    static inline FileCacheTable mCacheTable{[](const std::string&) {}, [](const std::string&) {}};
};

}  // namespace QuivaneGames
