#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/net/HttpForm.h"
#include "engine/net/HttpWorker.h"

namespace engine {
namespace {

std::atomic<unsigned> gCookieGeneration = 0;

bool IsToken(const std::string& text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c > ' ' && c <= '~' && c != ':'; });
}

bool FitsOneLine(const std::string& text) {
    return std::ranges::none_of(text, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [known, value] : headers) {
        if (SameHeaderName(known, name)) {
            return value;
        }
    }
    return std::nullopt;
}

HttpRequest::HttpRequest(std::string method, std::string url) : mTransfer(std::make_shared<HttpTransfer>()) {
    if (!IsToken(method)) {
        throw std::invalid_argument("Not an HTTP method: " + method);
    }
    mTransfer->method = std::move(method);
    mTransfer->url = std::move(url);
}

HttpRequest::~HttpRequest() {
    if (mWorker && !mTransfer->done && !mTransfer->onDone) {
        mWorker->Abandon(*mTransfer);
    }
}

HttpRequest& HttpRequest::SetHeader(const std::string& name, const std::string& value) {
    if (!IsToken(name) || !FitsOneLine(value)) {
        throw std::invalid_argument("The header \"" + name + "\" has an invalid name or value.");
    }
    auto& headers = Unsent().headers;
    const auto known =
        std::ranges::find_if(headers, [&](const auto& header) { return SameHeaderName(header.first, name); });
    if (known == headers.end()) {
        headers.emplace_back(name, value);
    } else {
        known->second = value;
    }
    return *this;
}

HttpRequest& HttpRequest::SetBody(std::string body) {
    Unsent().body = std::move(body);
    return *this;
}

HttpRequest& HttpRequest::SetForm(const HttpForm& form) {
    return SetHeader("Content-Type", form.ContentType()).SetBody(form.Body());
}

HttpRequest& HttpRequest::SetDeadline(HttpDeadline deadline) {
    Unsent().deadline = deadline;
    return *this;
}

HttpRequest& HttpRequest::SetLongestReply(std::size_t bytes) {
    Unsent().longestReply = bytes;
    return *this;
}

HttpRequest& HttpRequest::BypassCookieCache() {
    Unsent().usesCookieCache = false;
    return *this;
}

HttpRequest& HttpRequest::Send() {
    Unsent().cookieGeneration = gCookieGeneration;
    mTransfer->sentAt = Time::RealSeconds();
    mWorker = HttpWorker::Shared();
    mWorker->Start(mTransfer);
    return *this;
}

void HttpRequest::SendDetached(std::function<void(const HttpResponse&)> onDone) {
    Unsent().onDone = std::move(onDone);
    Send();
}

const HttpResponse& HttpRequest::SendAndWait() {
    Send();
    while (!IsDone()) {
        mTransfer->WaitForEnd(HttpWorker::kDeadlineCheck);
    }
    return Response();
}

bool HttpRequest::IsDone() const {
    if (mWorker && !mTransfer->done && !mTransfer->onDone && mTransfer->EndIfOverdue(Time::RealSeconds())) {
        mWorker->Abandon(*mTransfer);
    }
    return mTransfer->done;
}

const HttpResponse& HttpRequest::Response() const {
    static const HttpResponse kPending;
    return IsDone() ? mTransfer->response : kPending;
}

std::string HttpRequest::TakeBody() {
    return IsDone() ? std::move(mTransfer->response.body) : std::string();
}

const std::string& HttpRequest::GetUrl() const {
    return mTransfer->url;
}

float HttpRequest::UploadProgress() const {
    return mTransfer->uploadProgress;
}

float HttpRequest::DownloadProgress() const {
    return mTransfer->downloadProgress;
}

std::uint64_t HttpRequest::DownloadedBytes() const {
    return mTransfer->downloadedBytes;
}

void HttpRequest::ClearCookieCache() {
    ++gCookieGeneration;
}

HttpTransfer& HttpRequest::Unsent() {
    if (mWorker) {
        throw std::logic_error("The request has already been sent.");
    }
    return *mTransfer;
}

}  // namespace engine
