#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// An absolute network address, taken apart.
struct Url {
    std::string scheme;  ///< In lower case.
    std::string host;    ///< An IPv6 address comes without its brackets.
    std::uint16_t port = 0;
    std::string target;  ///< Path and query, ready for a request line.

    /// Nothing unless `text` is an http, https, ws or wss address.
    static std::optional<Url> Parse(const std::string& text);

    /// The "file://" address of a local file.
    static std::string FromPath(const std::filesystem::path& path);

    /// Percent-encodes everything but letters, digits and "-._~", for use as a query or form value.
    static std::string Escape(std::string_view text);

    /// Undoes `Escape`, and reads "+" as a space. A broken escape is left as it is.
    static std::string Unescape(std::string_view text);

    bool IsSecure() const;

    /// The host, with the port unless it is the scheme's default.
    std::string Authority() const;

    /// Scheme, host and port. Safe to log: a path or query may carry a token.
    std::string Origin() const;
};

}  // namespace engine
