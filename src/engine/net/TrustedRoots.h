#pragma once

#include <string>

namespace engine {

/// The certificates that HTTP requests and WebSockets trust, decided here for both, so that a server that
/// one of them trusts the other trusts too: the file named by SSL_CERT_FILE and the folders named by
/// SSL_CERT_DIR, or else OpenSSL's own file and folder, which hold the system's roots.
struct TrustedRoots {
    std::string file;     ///< Certificates in PEM form; empty when there is no such file.
    std::string folders;  ///< Certificates under their hashed names, separated by ':'; may be empty.

    /// As the environment says now.
    static TrustedRoots Find();
};

}  // namespace engine
