/*
 * Takes network addresses apart with libcurl's URL parser, puts them together again as an
 * authority or an origin, and does the percent-encoding around that. One byte-wise escaper serves
 * request targets, form values and file addresses, which differ only in the marks they leave
 * alone.
 */
#include "engine/net/Url.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <charconv>
#include <memory>

namespace engine {
namespace {

std::optional<std::string> Component(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK) {
        return std::nullopt;
    }
    // libcurl allocated this text, so it is copied and then released with `curl_free`.
    std::string copy = text;
    curl_free(text);
    return copy;
}

std::uint16_t DefaultPort(const Url& url) {
    return url.IsSecure() ? 443 : 80;
}

std::string EscapeExcept(std::string_view text, std::string_view keptMarks) {
    std::string escaped;
    for (const char c : text) {
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alphanumeric || keptMarks.find(c) != std::string_view::npos) {
            escaped += c;
        } else {
            // The cast keeps bytes above 0x7F from formatting as negative numbers: "é" in UTF-8
            // becomes "%C3%A9".
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return escaped;
}

std::optional<char> EscapedByteAt(std::string_view text, std::size_t index) {
    if (text[index] != '%' || index + 3 > text.size()) {
        return std::nullopt;
    }
    unsigned char byte = 0;
    const char* digits = text.data() + index + 1;
    // Both digits must be read: for "%4G" the parse stops after the 4, and the text counts as no
    // escape.
    if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2) {
        return std::nullopt;
    }
    return static_cast<char>(byte);
}

}  // namespace

std::optional<Url> Url::Parse(const std::string& text) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(),
                     CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE) != CURLUE_OK) {
        return std::nullopt;
    }
    Url url;
    url.scheme = Component(parsed.get(), CURLUPART_SCHEME).value_or("");
    url.host = Component(parsed.get(), CURLUPART_HOST).value_or("");
    if (url.host.empty() || !(url.IsSecure() || url.scheme == "http" || url.scheme == "ws")) {
        return std::nullopt;
    }
    if (url.host.starts_with('[')) {
        url.host = url.host.substr(1, url.host.size() - 2);
    }
    const auto port = Component(parsed.get(), CURLUPART_PORT);
    // Needs the scheme set above, which picks 443 or 80 when the address names no port.
    url.port = port ? static_cast<std::uint16_t>(std::stoi(*port)) : DefaultPort(url);
    std::string target = Component(parsed.get(), CURLUPART_PATH).value_or("/");
    if (const auto query = Component(parsed.get(), CURLUPART_QUERY)) {
        target += "?" + *query;
    }
    // "%" is kept so that escapes already present are not encoded twice: "/a b%20c" becomes
    // "/a%20b%20c".
    url.target = EscapeExcept(target, "-._~:/?[]@!$&'()*+,;=%");
    return url;
}

std::string Url::FromPath(const std::filesystem::path& path) {
    return "file://" + EscapeExcept(std::filesystem::absolute(path).generic_string(), "-._~/");
}

std::string Url::Escape(std::string_view text) {
    return EscapeExcept(text, "-._~");
}

std::string Url::Unescape(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const auto byte = EscapedByteAt(text, i)) {
            plain += *byte;
            // With the loop's own step this passes all three characters, so a decoded byte is not
            // read again: "%2B" yields a plus, not a space.
            i += 2;
        } else {
            plain += text[i] == '+' ? ' ' : text[i];
        }
    }
    return plain;
}

bool Url::IsSecure() const {
    return scheme == "https" || scheme == "wss";
}

std::string Url::Authority() const {
    // A colon marks an IPv6 address, whose brackets `Parse` removed: "::1" with port 8080 gives
    // "[::1]:8080".
    const std::string name = host.find(':') == std::string::npos ? host : "[" + host + "]";
    return port == DefaultPort(*this) ? name : fmt::format("{}:{}", name, port);
}

std::string Url::Origin() const {
    return scheme + "://" + Authority();
}

}  // namespace engine
