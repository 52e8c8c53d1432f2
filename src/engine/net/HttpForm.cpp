#include "engine/net/HttpForm.h"

#include <fmt/format.h>

#include <random>

#include "engine/net/Url.h"

namespace engine {
namespace {

/// Unguessable, so that no uploaded content can end its own section.
std::string NewBoundary() {
    std::random_device random;
    return fmt::format("form-{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

std::string Quoted(const std::string& name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c == '"' || c == '\r' || c == '\n' ? Url::Escape({&c, 1}) : std::string(1, c);
    }
    return quoted + '"';
}

}  // namespace

HttpForm& HttpForm::AddField(std::string name, std::string value) {
    mEntries.push_back({std::move(name), std::move(value), "", ""});
    return *this;
}

HttpForm& HttpForm::AddFile(std::string name, std::string content, std::string fileName,
                            std::string contentType) {
    if (mBoundary.empty()) {
        mBoundary = NewBoundary();
    }
    mEntries.push_back({std::move(name), std::move(content), std::move(fileName), std::move(contentType)});
    return *this;
}

std::string HttpForm::ContentType() const {
    return mBoundary.empty() ? "application/x-www-form-urlencoded"
                             : "multipart/form-data; boundary=" + mBoundary;
}

std::string HttpForm::Body() const {
    return mBoundary.empty() ? UrlEncodedBody() : MultipartBody();
}

std::string HttpForm::UrlEncodedBody() const {
    std::string body;
    for (const Entry& entry : mEntries) {
        body += fmt::format("{}{}={}", body.empty() ? "" : "&", Url::Escape(entry.name),
                            Url::Escape(entry.value));
    }
    return body;
}

std::string HttpForm::MultipartBody() const {
    std::string body;
    for (const Entry& entry : mEntries) {
        body += fmt::format("--{}\r\nContent-Disposition: form-data; name={}", mBoundary, Quoted(entry.name));
        if (!entry.contentType.empty()) {
            body +=
                fmt::format("; filename={}\r\nContent-Type: {}", Quoted(entry.fileName), entry.contentType);
        }
        body.append("\r\n\r\n").append(entry.value).append("\r\n");
    }
    return body + "--" + mBoundary + "--\r\n";
}

}  // namespace engine
