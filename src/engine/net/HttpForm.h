#pragma once

#include <string>
#include <vector>

namespace engine {

/// A form to post: URL-encoded while it has only fields, multipart once it has a file.
class HttpForm {
public:
    HttpForm& AddField(std::string name, std::string value);
    HttpForm& AddFile(std::string name, std::string content, std::string fileName,
                      std::string contentType = "application/octet-stream");

    std::string ContentType() const;
    std::string Body() const;

private:
    struct Entry {
        std::string name;
        std::string value;
        std::string fileName;
        std::string contentType;  ///< Empty for a field.
    };

    std::string UrlEncodedBody() const;
    std::string MultipartBody() const;

    std::vector<Entry> mEntries;
    std::string mBoundary;  ///< Chosen with the first file.
};

}  // namespace engine
