#include "engine/net/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/TrustedRoots.h"

namespace engine {
namespace {

constexpr long kMaxRedirects = 20;
constexpr int kIdleMilliseconds = 60'000;
constexpr int kStatusOk = 200;
constexpr int kFirstErrorStatus = 400;
constexpr int kStatusNotFound = 404;
/// A body grows as it comes up to this length, doubling its room; past it, it takes room for the longest
/// body allowed at once.
constexpr std::size_t kBodyGrownByDoubling = std::size_t{1} << 20;

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::string WithoutSpaces(const std::string& url) {
    std::string escaped;
    for (const char c : url) {
        escaped += c == ' ' ? std::string("%20") : std::string(1, c);
    }
    return escaped;
}

float Fraction(curl_off_t done, curl_off_t total) {
    return total > 0 ? static_cast<float>(static_cast<double>(done) / static_cast<double>(total)) : 0.0F;
}

/// One transfer while libcurl works on it.
class Exchange {
public:
    Exchange(std::shared_ptr<HttpTransfer> transfer, CURLM* multi, CURLSH* cookies)
        : mTransfer(std::move(transfer)), mMulti(multi) {
        if (mTransfer->usesCookieCache) {
            Set(CURLOPT_SHARE, cookies);
            Set(CURLOPT_COOKIEFILE, "");
        }
        ConfigureConnection();
        ConfigureRequest();
        ConfigureReply();
        curl_multi_add_handle(mMulti, mEasy);
    }

    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    ~Exchange() {
        curl_multi_remove_handle(mMulti, mEasy);
        curl_easy_cleanup(mEasy);
        curl_slist_free_all(mHeaders);
    }

    bool Is(const CURL* easy) const { return easy == mEasy; }
    bool IsOver() const { return mTransfer->done || mTransfer->abandoned; }
    void ForgetCookies() { Set(CURLOPT_COOKIELIST, "ALL"); }

    void Finish(CURLcode outcome) {
        Judge(outcome);
        if (mResponse.Succeeded()) {
            mTransfer->uploadProgress = 1;
            mTransfer->downloadProgress = 1;
        }
        mTransfer->End(std::move(mResponse));
    }

    /// Holds a detached transfer to its deadline, which no owner watches; true if it is one.
    bool WatchDeadline() {
        if (!mTransfer->onDone || mTransfer->done) {
            return false;
        }
        mTransfer->EndIfOverdue(Time::RealSeconds());
        return true;
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        curl_easy_setopt(mEasy, option, value);
    }

    long Info(CURLINFO which) const {
        long value = 0;
        curl_easy_getinfo(mEasy, which, &value);
        return value;
    }

    void ConfigureConnection() {
        Set(CURLOPT_URL, WithoutSpaces(mTransfer->url).c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https,file");
        // A redirect never leads to a local file, nor from a secure address to a plain one.
        const bool secure = SameHeaderName(std::string_view(mTransfer->url).substr(0, 6), "https:");
        Set(CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMaxRedirects);
        Set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        // The same roots as the sockets, in place of libcurl's own.
        const TrustedRoots roots = TrustedRoots::Find();
        Set(CURLOPT_CAINFO, roots.file.empty() ? nullptr : roots.file.c_str());
        Set(CURLOPT_CAPATH, roots.folders.empty() ? nullptr : roots.folders.c_str());
        Set(CURLOPT_PROXY, "");
        Set(CURLOPT_NOSIGNAL, 1L);
    }

    void ConfigureRequest() {
        const std::string& method = mTransfer->method;
        const bool hasBody = !mTransfer->body.empty() || method == "POST" || method == "PUT";
        if (hasBody) {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(mTransfer->body.size()));
            Set(CURLOPT_POSTFIELDS, mTransfer->body.data());
        }
        if (method == "HEAD") {
            Set(CURLOPT_NOBODY, 1L);
        } else if (method != (hasBody ? "POST" : "GET")) {
            Set(CURLOPT_CUSTOMREQUEST, method.c_str());
        }
        for (const auto& [name, value] : mTransfer->headers) {
            // "Name;" is libcurl's spelling of an empty value, "Name:" removes one of its own headers.
            AddHeaderLine(value.empty() ? name + ";" : name + ": " + value);
        }
        AddHeaderLine("Expect:");
        AddHeaderLine("Content-Type:");
        Set(CURLOPT_HTTPHEADER, mHeaders);
    }

    void AddHeaderLine(const std::string& line) { mHeaders = curl_slist_append(mHeaders, line.c_str()); }

    void ConfigureReply() {
        Set(CURLOPT_ACCEPT_ENCODING, "");
        Set(CURLOPT_ERRORBUFFER, mErrorText.data());
        Set(CURLOPT_HEADERDATA, this);
        Set(CURLOPT_HEADERFUNCTION, &Exchange::OnHeaderLine);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_WRITEFUNCTION, &Exchange::OnBody);
        Set(CURLOPT_XFERINFODATA, mTransfer.get());
        Set(CURLOPT_XFERINFOFUNCTION, &Exchange::OnProgress);
        Set(CURLOPT_NOPROGRESS, 0L);
    }

    static std::size_t OnHeaderLine(char* data, std::size_t /*one*/, std::size_t size, void* self) {
        static_cast<Exchange*>(self)->ReadHeaderLine(Trimmed({data, size}));
        return size;
    }

    static std::size_t OnBody(char* data, std::size_t /*one*/, std::size_t size, void* self) {
        auto& exchange = *static_cast<Exchange*>(self);
        if (exchange.mResponse.body.size() + size > exchange.mTransfer->longestReply) {
            exchange.mIsTooLarge = true;
            return 0;
        }
        std::string& body = exchange.mResponse.body;
        if (body.size() + size > body.capacity() && body.size() + size > kBodyGrownByDoubling) {
            // Doubled, a body near its bound would be copied into room for twice as much, and held in both at
            // once. The room for the longest is only given pages as the reply fills it.
            body.reserve(exchange.mTransfer->longestReply);
        }
        body.append(data, size);
        exchange.mTransfer->downloadedBytes += size;
        return size;
    }

    static int OnProgress(void* shared, curl_off_t downloadSize, curl_off_t downloaded, curl_off_t uploadSize,
                          curl_off_t uploaded) {
        auto& transfer = *static_cast<HttpTransfer*>(shared);
        transfer.downloadProgress = Fraction(downloaded, downloadSize);
        transfer.uploadProgress = Fraction(uploaded, uploadSize);
        transfer.uploadedBytes = static_cast<std::uint64_t>(uploaded);
        return 0;
    }

    void ReadHeaderLine(std::string_view line) {
        if (line.starts_with("HTTP/")) {
            // Each redirect starts over: only the last reply's headers count.
            mResponse.headers = {};
            mHeaderSpellings.clear();
            mStatusLine = line;
            mHasWholeHead = false;
            const std::size_t afterCode = line.find(' ', line.find(' ') + 1);
            mResponse.statusText = afterCode == std::string_view::npos ? "" : line.substr(afterCode + 1);
        } else if (line.empty()) {
            mHasWholeHead = !mStatusLine.empty();
        } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            AddReplyHeader(line.substr(0, colon), Trimmed(line.substr(colon + 1)));
        }
    }

    void AddReplyHeader(std::string_view name, std::string_view value) {
        // Found by the name in one letter case: a head of many thousand names must not be gone over for each.
        const auto [known, isNew] = mHeaderSpellings.try_emplace(LowerCase(name), name);
        if (isNew) {
            mResponse.headers[std::string(name)] = value;
        } else {
            mResponse.headers.at(known->second).append(",").append(value);
        }
    }

    static std::string LowerCase(std::string_view name) {
        std::string lower(name);
        std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
        return lower;
    }

    void Judge(CURLcode outcome) {
        mResponse.status = static_cast<int>(Info(CURLINFO_RESPONSE_CODE));
        mResponse.reachedServer = Info(CURLINFO_REQUEST_SIZE) > 0;
        const std::string failure = mErrorText[0] != '\0' ? mErrorText.data() : curl_easy_strerror(outcome);
        if (outcome == CURLE_FILE_COULDNT_READ_FILE) {
            mResponse.status = kStatusNotFound;
            Fail(HttpResult::ProtocolError, failure);
        } else if (mIsTooLarge) {
            mResponse.body = std::string();
            Fail(HttpResult::DataProcessingError, "The reply is too large");
        } else if (outcome == CURLE_BAD_CONTENT_ENCODING) {
            Fail(HttpResult::DataProcessingError, failure);
        } else if (outcome != CURLE_OK) {
            Fail(HttpResult::ConnectionError, failure);
        } else if (!mStatusLine.empty() && (!mHasWholeHead || mResponse.status < kStatusOk)) {
            // A reply that ends within its head, or after a status that only says that more is to come, is
            // cut off; so is one whose status does not read.
            Fail(HttpResult::ConnectionError, "The reply ends before it is whole: " + mStatusLine);
        } else if (mResponse.status >= kFirstErrorStatus) {
            Fail(HttpResult::ProtocolError, mStatusLine);
        } else {
            mResponse.result = HttpResult::Success;
            mResponse.status = mStatusLine.empty() ? kStatusOk : mResponse.status;
        }
    }

    void Fail(HttpResult result, const std::string& error) {
        mResponse.result = result;
        mResponse.error = error;
    }

    std::shared_ptr<HttpTransfer> mTransfer;
    CURLM* mMulti;
    CURL* mEasy = curl_easy_init();
    curl_slist* mHeaders = nullptr;
    std::array<char, CURL_ERROR_SIZE> mErrorText{};
    std::string mStatusLine;
    /// Whether the blank line that ends the head of the last reply has come.
    bool mHasWholeHead = false;
    bool mIsTooLarge = false;
    HttpResponse mResponse;
    /// The names of the reply's headers in lower case, each with the spelling it is kept under.
    std::unordered_map<std::string, std::string> mHeaderSpellings;
};

}  // namespace

bool HttpTransfer::End(HttpResponse reply) {
    if (mEnded.exchange(true)) {
        return false;
    }
    response = std::move(reply);
    if (onDone) {
        Guarded([this] { onDone(response); });
    }
    {
        const std::scoped_lock lock(mEndMutex);
        done = true;
    }
    mEndChanged.notify_all();
    return true;
}

bool HttpTransfer::EndIfOverdue(double now) {
    if (const std::uint64_t moved = uploadedBytes + downloadedBytes; moved != mBytesSeen) {
        mBytesSeen = moved;
        mLastMovedAt = now;
    }
    const auto hasPassed = [now](double since, float limit) {
        return limit > 0 && now - since >= limit - Time::kTolerance;
    };
    // Bytes that moved either way show that the request went out; without any, it cannot be told.
    HttpResponse overdue{.result = HttpResult::TimedOut, .reachedServer = mBytesSeen > 0};
    if (hasPassed(sentAt, deadline.totalSeconds)) {
        overdue.error = fmt::format("Request timed out after {} s", deadline.totalSeconds);
    } else if (hasPassed(std::max(sentAt, mLastMovedAt), deadline.stallSeconds)) {
        overdue.error = fmt::format("Request stalled: nothing moved for {} s", deadline.stallSeconds);
    } else {
        return false;
    }
    return End(std::move(overdue));
}

void HttpTransfer::WaitForEnd(std::chrono::milliseconds longest) {
    std::unique_lock lock(mEndMutex);
    mEndChanged.wait_for(lock, longest, [this] { return done.load(); });
}

/// libcurl's side of the worker. It lives on the worker's thread; only `Wake` is called from others.
class HttpWorker::Loop {
public:
    Loop() {
        mMulti = curl_multi_init();
        mCookies = curl_share_init();
        curl_share_setopt(mCookies, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    }

    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    ~Loop() {
        mExchanges.clear();
        curl_multi_cleanup(mMulti);
        curl_share_cleanup(mCookies);
    }

    void Wake() { curl_multi_wakeup(mMulti); }

    void Add(const std::shared_ptr<HttpTransfer>& transfer) {
        mExchanges.push_back(std::make_unique<Exchange>(transfer, mMulti, mCookies));
        if (transfer->usesCookieCache && transfer->cookieGeneration > mCookieGeneration) {
            mCookieGeneration = transfer->cookieGeneration;
            mExchanges.back()->ForgetCookies();
        }
    }

    /// Moves every transfer on, then sleeps until there is more to do.
    void Turn() {
        int count = 0;
        curl_multi_perform(mMulti, &count);
        while (const CURLMsg* message = curl_multi_info_read(mMulti, &count)) {
            for (const auto& exchange : mExchanges) {
                if (exchange->Is(message->easy_handle)) {
                    exchange->Finish(message->data.result);
                }
            }
        }
        bool watching = false;
        for (const auto& exchange : mExchanges) {
            watching = exchange->WatchDeadline() || watching;
        }
        std::erase_if(mExchanges, [](const auto& exchange) { return exchange->IsOver(); });
        const auto wait = watching ? static_cast<int>(HttpWorker::kDeadlineCheck.count()) : kIdleMilliseconds;
        curl_multi_poll(mMulti, nullptr, 0, wait, nullptr);
    }

private:
    CURLM* mMulti = nullptr;
    CURLSH* mCookies = nullptr;
    unsigned mCookieGeneration = 0;
    std::vector<std::unique_ptr<Exchange>> mExchanges;
};

std::shared_ptr<HttpWorker> HttpWorker::Shared() {
    // libcurl first, which starts OpenSSL: its exit handler, whoever set it up, then runs after the one
    // below. A request kept in static storage made before either holds the worker past both.
    [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    // Never destroyed, so that the exit handler, which is set after it, finds it whole.
    static const auto* const instance = new std::shared_ptr<HttpWorker>(std::make_shared<HttpWorker>());
    [[maybe_unused]] static const int stops = std::atexit([] { (*instance)->Stop(); });
    return *instance;
}

HttpWorker::HttpWorker() : mThread(&HttpWorker::Run, this) {}

HttpWorker::~HttpWorker() {
    Stop();
}

void HttpWorker::Stop() {
    {
        const std::scoped_lock lock(mMutex);
        mStopping = true;
    }
    Wake();
    if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id()) {
        mThread.join();
    }
}

void HttpWorker::Start(std::shared_ptr<HttpTransfer> transfer) {
    {
        const std::scoped_lock lock(mMutex);
        mWaiting.push_back(std::move(transfer));
    }
    Wake();
}

void HttpWorker::Abandon(HttpTransfer& transfer) {
    transfer.abandoned = true;
    Wake();
}

void HttpWorker::Wake() {
    const std::scoped_lock lock(mMutex);
    if (mLoop != nullptr) {
        mLoop->Wake();
    }
}

void HttpWorker::Run() {
    Loop loop;
    std::unique_lock lock(mMutex);
    mLoop = &loop;
    while (!mStopping) {
        const auto waiting = std::exchange(mWaiting, {});
        lock.unlock();
        for (const auto& transfer : waiting) {
            loop.Add(transfer);
        }
        loop.Turn();
        lock.lock();
    }
    mLoop = nullptr;
}

bool SameHeaderName(std::string_view left, std::string_view right) {
    return std::ranges::equal(
        left, right, [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace engine
