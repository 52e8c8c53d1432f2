#include "engine/net/TrustedRoots.h"

#include <openssl/x509.h>

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

std::string Setting(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    return value != nullptr ? value : fallback;
}

}  // namespace

TrustedRoots TrustedRoots::Find() {
    TrustedRoots roots{.file = Setting(X509_get_default_cert_file_env(), X509_get_default_cert_file()),
                       .folders = Setting(X509_get_default_cert_dir_env(), X509_get_default_cert_dir())};
    // A file that is not there is no root, for OpenSSL; for libcurl it would fail every request.
    std::error_code unreadable;
    if (!std::filesystem::is_regular_file(roots.file, unreadable)) {
        roots.file.clear();
    }
    return roots;
}

}  // namespace engine
