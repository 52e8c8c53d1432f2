/*
 * Formats numbers for display, hashes and scrambles texts, draws random values, classifies file
 * names and reads or stores a few device facts. The functions are mostly independent, but families
 * share one helper: the currency overloads use Rupees, the random texts use GetRandomText, and
 * both MIME look-ups use FindMediaType. What lasts between runs is kept in Preferences: the first
 * launch date, the guest key and the digests of HasChanged. The one value held in memory is
 * mUniqueCode, filled on the first request for a cached key.
 */
#include "foundation/Utilities.h"

#include <openssl/rand.h>

#include <algorithm>
#include <numeric>

#include "engine/canvas/Screen.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/device/Preferences.h"
#include "engine/device/RemoteSettings.h"
#include "engine/net/Url.h"
#include "foundation/Errors.h"
#include "foundation/FileUtilities.h"
#include "foundation/QzDebug.h"
#include "foundation/config/ConfigKeys.h"
#include "foundation/config/ProductSettings.h"
#include "foundation/crypto/Digest.h"
#include "foundation/crypto/Scrambler.h"
#include "foundation/text/StringExtensions.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {
namespace {

using engine::Preferences;

constexpr const char* kFirstLaunchKey = "FIRST_LAUNCH_DATE";
constexpr std::size_t kUniqueKeyLength = 7;

struct Unit {
    int size;
    std::string_view suffix;
};

// Both tables must run from the largest unit down, because the formatters take the first unit that
// fits. In ascending order, 2,000,000 would already stop at the thousands.
constexpr Unit kByteUnits[] = {{1'000'000'000, " GB"}, {1'000'000, " MB"}, {1000, " KB"}};
constexpr Unit kCountUnits[] = {
    {1'000'000'000, " B"}, {10'000'000, "Cr"}, {1'000'000, "M"}, {100'000, "L"}, {1000, "K"}};

struct MediaType {
    std::string_view extensions;
    std::string_view mimeType;
    MimeTypeId id;
};

// The extensions are in lower case, with their dots and without spaces, because FindMediaType
// compares them exactly. The images must stay first: that row also answers for names without an
// extension.
constexpr MediaType kMediaTypes[] = {{".png,.jpg,.jpeg", "image/*", MimeTypeId::Images},
                                     {".pdf", "application/pdf", MimeTypeId::Pdf},
                                     {".mp4", "video/mp4", MimeTypeId::Video},
                                     {".json", "application/json", MimeTypeId::None},
                                     {".ogg", "audio/ogg", MimeTypeId::Audio}};

// The extension of the file that a name or an address points at, in lower case: a query, a fragment and the
// host of an address are no part of it.
std::string PathExtension(std::string_view fileName) {
    // "pic.PNG?v=2" is cut to "pic.PNG" here and ends as "png".
    std::string_view path = fileName.substr(0, fileName.find_first_of("?#"));
    // The search for the path starts behind "://", or its own slashes would be found. An address
    // with no further slash has no path, so the dots in its host are not taken for an extension.
    if (const std::size_t scheme = path.find("://"); scheme != std::string_view::npos) {
        const std::size_t slash = path.find('/', scheme + 3);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
    }
    return Strings::ToLower(FileUtilities::GetExtension(path));
}

const MediaType* FindMediaType(std::string_view fileName) {
    const std::string extension = PathExtension(fileName);
    if (extension.empty()) {
        return &kMediaTypes[0];  // a picture: avatar addresses have no extension
    }
    for (const MediaType& type : kMediaTypes) {
        // Whole entries are compared rather than parts of the list, so "jp" does not match ".jpg".
        const std::vector<std::string> listed = Strings::Split(type.extensions, ',');
        if (std::ranges::find(listed, '.' + extension) != listed.end()) {
            return &type;
        }
    }
    QzDebug::LogException(Concat("Failed to get MimeType for ", fileName));
    return nullptr;
}

// Only an exact ".00" is dropped, so an amount ending in ".50" keeps both decimals.
std::string Rupees(const FormatArgument& amount, bool dropZeroDecimals) {
    constexpr std::string_view kZeroDecimals = ".00";
    const std::string text = ToText(amount, "c", Culture::HindiIndia());
    return dropZeroDecimals && text.ends_with(kZeroDecimals)
               ? text.substr(0, text.size() - kZeroDecimals.size())
               : text;
}

Scrambler TextScrambler() {
    return Scrambler(ProductSettings::Keys()._TextScramblerKey);
}

std::string DrawUniqueKey() {
    constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz1234567890";
    std::string key;
    while (key.size() < kUniqueKeyLength) {
        std::uint8_t byte = 0;
        // Any result but 1 means that no random byte was delivered. Without this check the byte
        // could stay 0 and the loop would go on drawing.
        if (RAND_bytes(&byte, 1) != 1) {
            throw CryptographicError("The secure random generator failed.");
        }
        // A zero byte is drawn again, so the loop can take more than seven turns. A byte of 37
        // gives 37 % 36 = 1, the letter b.
        if (byte != 0) {
            key += kAlphabet[byte % kAlphabet.size()];
        }
    }
    return key;
}

}  // namespace

std::string Utilities::FormatBytes(std::int64_t bytes) {
    // The sign survives the division, so -1500 counts as kilobytes and gives -1.5. Taking the
    // magnitude of a double also avoids the overflow that the smallest 64-bit integer would cause.
    const auto amount = static_cast<double>(bytes);
    for (const Unit& unit : kByteUnits) {
        if (std::abs(amount) >= unit.size) {
            return Concat(StringExtensions::StripDecimalPoints(ToText(amount / unit.size, "0.0")),
                          unit.suffix);
        }
    }
    return Concat(bytes, " bytes");
}

std::string Utilities::FormatNumber(std::int64_t number) {
    constexpr double kMillion = 1'000'000;
    const double magnitude = std::abs(static_cast<double>(number));
    // From a million up the quotient is not shortened: 1,234,567 gives "1.234567M".
    return magnitude < kMillion ? ToText(magnitude, "N0", Culture::EnglishUS())
                                : Concat(magnitude / kMillion, "M");
}

std::string Utilities::GetNumInUSFormat(int number) {
    // Negative numbers reach no unit, so they are written in full like those below 1000.
    for (const Unit& unit : kCountUnits) {
        if (number >= unit.size) {
            // Integer division would lose the fraction: 150,000 / 100,000 has to give 1.5 for
            // "1.5L". A remainder of 0 selects the format without decimals, so 200,000 gives "2L".
            const float quotient = static_cast<float>(number) / static_cast<float>(unit.size);
            return Concat(ToText(quotient, number % unit.size == 0 ? "0" : "0.0"), unit.suffix);
        }
    }
    return ToText(number, "n0");
}

std::string Utilities::FormatToIndianCurrency(double amount, bool dontShowDecimalPointifZero) {
    return Rupees(amount, dontShowDecimalPointifZero);
}

std::string Utilities::FormatToIndianCurrency(float amount, bool dontShowDecimalPointifZero) {
    return Rupees(amount, dontShowDecimalPointifZero);
}

std::string Utilities::Truncate(float value, int precision) {
    const std::string text = ToText(value);
    const std::size_t point = text.find('.');
    if (precision < 0 || point == std::string::npos) {
        return text;
    }
    // An exponent stays, or 1.5E-07 would turn into 1.5.
    const std::size_t exponent = std::min(text.find('E'), text.size());
    // For "3.14159" and precision 2 the point is at 1, so the length is 1 + 1 + 2 = 4 and "3.14"
    // remains. Precision 0 drops the point as well. The minimum below keeps a large precision from
    // copying the exponent twice.
    const std::size_t length = precision == 0 ? point : point + 1 + static_cast<std::size_t>(precision);
    return text.substr(0, std::min(length, exponent)) + text.substr(exponent);
}

std::string Utilities::GetAppVersionTrimmed(std::string_view version) {
    return version.empty() ? "0.0" : std::string(version.substr(0, version.rfind('.')));
}

std::string Utilities::MD5Hash(std::string_view text) {
    return Digest(Digest::Algorithm::Md5, Strings::ToAscii(text)).UpperHex();
}

std::string Utilities::MD5Hash(const engine::Bytes& bytes) {
    return Digest(Digest::Algorithm::Md5, bytes).UpperHex();
}

// Not interchangeable with MD5Hash: the letter case of the digits differs even for plain ASCII, so
// a digest from one never equals one from the other if it contains a letter.
std::string Utilities::GetMd5Hash(std::string_view text) {
    return FileUtilities::GetMD5OfText(text);
}

std::string Utilities::HashText(std::string_view text) {
    // The salt follows the text, and a new salt changes every result, so hashes kept from before
    // would no longer match.
    return Digest(Digest::Algorithm::Sha1, Concat(text, ProductSettings::Keys()._HashSalt)).ToBase64();
}

// The call also records the new digest: asking twice with the same data gives true at most the
// first time. Callers that need the answer again must keep it.
bool Utilities::HasChanged(const std::string& key, std::string_view data) {
    const std::string digest = MD5Hash(data);
    const std::string stored = Preferences::GetString(key);
    const bool changed = stored != digest;
    // Checked before the digest is stored, so the first call for a key writes no log entry.
    if (Preferences::HasKey(key)) {
        QzDebug::Log(Concat("CanSave : ", stored, ", ", digest, ", Updated?? ", changed));
    }
    if (changed) {
        Preferences::SetString(key, digest);
    }
    return changed;
}

std::string Utilities::EncryptOrDecrypt(std::string_view text) {
    return TextScrambler().EncryptOrDecrypt(text);
}

std::string Utilities::EncryptAndEncode(std::string_view text) {
    return TextScrambler().EncryptAndEncode(text);
}

std::string Utilities::DecryptAndDecode(std::string_view text) {
    return TextScrambler().DecryptAndDecode(text);
}

// Encode and Decode use the Scrambler's static functions, so the text key plays no part in them.
std::string Utilities::Encode(std::string_view text) {
    return Scrambler::Encode(text);
}

std::string Utilities::Decode(std::string_view base64) {
    return Scrambler::Decode(base64);
}

std::string Utilities::GetUniqueID() {
    const std::string& id = engine::Device::Facts().uniqueId;
    // An id stored earlier is never overwritten here, while the result is always the device's
    // current one. The two can therefore differ.
    if (!Preferences::HasKey(GameConfig::Guestkey)) {
        Preferences::SetString(GameConfig::Guestkey, id);
    }
    return id;
}

std::string Utilities::GetUniqueKey(bool useCached) {
    // Without useCached a fresh key is drawn and the cached one stays untouched, so later cached
    // calls still agree with earlier ones.
    if (useCached && mUniqueCode.empty()) {
        mUniqueCode = DrawUniqueKey();
    }
    return useCached ? mUniqueCode : DrawUniqueKey();
}

std::optional<std::string> Utilities::GetRandomText(std::string_view alphabet, int length) {
    if (length <= 0) {
        return std::nullopt;
    }
    // Works on code points, so a character of several bytes is picked whole and the length counts
    // characters, not bytes. With an empty alphabet no index is valid, and at() raises
    // std::out_of_range.
    const std::u32string characters = Strings::ToCodePoints(alphabet);
    std::u32string text;
    while (std::ssize(text) < length) {
        text += characters.at(
            static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(characters.size()))));
    }
    return Strings::FromCodePoints(text);
}

std::optional<std::string> Utilities::GetRandomTextUpperCase(int length) {
    return GetRandomText(UpperCaseLetters, length);
}

std::optional<std::string> Utilities::GetRandomTextLowererCase(int length) {
    return GetRandomText(LowerCaseLetters, length);
}

std::optional<std::string> Utilities::GetRandomTextMixedCase(int length) {
    return GetRandomText(Concat(UpperCaseLetters, LowerCaseLetters), length);
}

std::optional<std::string> Utilities::GetRandomTextAlphaNumeric(int length) {
    return GetRandomText(Concat(Numbers, UpperCaseLetters, LowerCaseLetters), length);
}

int Utilities::GetRandomIndex(const std::vector<int>& weights) {
    int remaining = engine::Random::Range(0, std::accumulate(weights.begin(), weights.end(), 0));
    // Each weight takes its share off the draw, and the one that pushes it below 0 wins. With
    // weights 2, 3, 5 and a draw of 4, the rest goes to 2 and then -1, giving index 1. A weight of
    // 0 cannot cause the drop, so its index is not picked here.
    for (std::size_t index = 0; index < weights.size(); ++index) {
        remaining -= weights[index];
        if (remaining < 0) {
            return static_cast<int>(index);
        }
    }
    return 0;
}

void Utilities::SendEmail(std::string_view subject) {
    const auto settings = ProductSettings::pInstance();
    const std::string address = engine::RemoteSettings::GetString("SupportMailID", settings->_SupportMailID);
    // GetUniqueID may store the guest key as a side effect, so preparing a mail can write a
    // preference.
    const std::string body = Concat(
        "\n\n<-------Please type above this line------->\n\n-------------------------------------",
        "\nDevice : ", PlatformUtilities::GetDeviceModel(), "\nOS : ", PlatformUtilities::GetOSVersion(),
        "\nVersion : ", ProductSettings::GetProductVersion(), "\nBuild : ", settings->_BuildNumber,
        "\nGuest UUID : ", GetUniqueID());
    // Subject and body are escaped because a raw "&", "#" or line break would break up the
    // address.
    engine::Device::OpenUrl(
        Concat("mailto:", address, "?subject=", GetEscapeURL(subject), "&body=", GetEscapeURL(body)));
}

std::string Utilities::GetEscapeURL(std::string_view text) {
    return engine::Url::Escape(text);
}

std::string Utilities::GetLanguage() {
    const std::string locale = "en";
    engine::Log::Info("Sys Lang : " + engine::Device::Facts().language + ",  Locale :  " + locale);
    return locale;
}

void Utilities::SetFirstLaunchDate() {
    // Replaces any date already stored, so callers that want to keep the first one must check
    // GetFirstLaunchDate beforehand.
    Preferences::SetString(kFirstLaunchKey, DateTime::UtcNow().ToString());
}

bool Utilities::GetFirstLaunchDate(DateTime& date) {
    // The caller's date is left as it was when nothing is stored.
    if (!Preferences::HasKey(kFirstLaunchKey)) {
        return false;
    }
    date = DateTime::Parse(Preferences::GetString(kFirstLaunchKey));
    return true;
}

bool Utilities::IsGuestUser(std::string_view userId) {
    // Goes by the form of the id alone: "12345" counts as registered, "guest_7" as a guest.
    return !Strings::TryParse<double>(userId);
}

std::string Utilities::GetFirstName(std::string_view fullName) {
    // Without a space the whole name is returned; a leading space gives an empty text.
    return std::string(fullName.substr(0, fullName.find(' ')));
}

int Utilities::GetQualityIndexByName(std::string_view name) {
    const std::vector<std::string>& levels = engine::Device::Facts().qualityLevels;
    // Letter case is ignored and the first match wins. The index is only meaningful in the order
    // of the device's own list.
    const auto level =
        std::ranges::find_if(levels, [name](const std::string& known) { return Equals(known, name); });
    return level == levels.end() ? -1 : static_cast<int>(level - levels.begin());
}

int Utilities::GetSleepTimeoutValue(SleepTimeout timeout) {
    return timeout == SleepTimeout::NeverSleep ? engine::Screen::kNeverSleep
                                               : engine::Screen::kSystemSleepTimeout;
}

bool Utilities::Equals(std::optional<std::string_view> first, std::optional<std::string_view> second) {
    // If either text is absent, the result is true only when both are. An empty text is present,
    // so it does not equal an absent one.
    return first && second ? Strings::EqualsIgnoreCase(*first, *second) : first == second;
}

std::vector<int> Utilities::ConvertStringToIntArray(std::string_view text, char separator) {
    return Strings::ParseList<int>(text, separator);
}

std::vector<float> Utilities::ConvertStringToFloatArray(std::string_view text, char separator) {
    return Strings::ParseList<float>(text, separator);
}

AudioType Utilities::GetAudioType(std::string_view fileName) {
    // Takes the name as it is, without the address handling of PathExtension, and ignores letter
    // case.
    const std::string extension = Strings::ToUpper(FileUtilities::GetExtension(fileName));
    if (extension == "WAV") {
        return AudioType::Wav;
    }
    if (extension == "MP3") {
        return AudioType::Mpeg;
    }
    return extension == "OGG" ? AudioType::OggVorbis : AudioType::Unknown;
}

std::optional<std::string> Utilities::GetMimeType(std::string_view fileName) {
    const MediaType* type = FindMediaType(fileName);
    return type != nullptr ? std::optional<std::string>(type->mimeType) : std::nullopt;
}

MimeTypeId Utilities::GetMimeTypeId(std::string_view fileName) {
    const MediaType* type = FindMediaType(fileName);
    // None is also the id of .json files, so it does not prove that the type is unknown;
    // GetMimeType tells the two apart.
    return type != nullptr ? type->id : MimeTypeId::None;
}

}  // namespace QuivaneGames
