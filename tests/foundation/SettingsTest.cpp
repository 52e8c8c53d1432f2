/*
 * Checks the settings a product ships with, and the digests, ciphers and encodings, several of
 * which take their keys from them. Tests write to the one shared ProductSettings instance or swap
 * a hook such as Crypto::IVFunc, then call static functions that read it, so the change must come
 * before the call. Many expected digests and ciphertexts are fixed values, which catch a change
 * that a mere round trip would let pass.
 */
#include "engine/assets/ContentFolder.h"
#include "engine/device/Device.h"
#include "engine/device/RemoteSettings.h"
#include "foundation/Errors.h"
#include "foundation/FileUtilities.h"
#include "foundation/FoundationTypes.h"
#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"
#include "foundation/config/ProductSettings.h"
#include "foundation/crypto/Base64.h"
#include "foundation/crypto/Crypto.h"
#include "foundation/crypto/CryptoUtilities.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace QuivaneGames {
namespace {

using Environment = PlatformUtilities::Environment;
using Platform = PlatformUtilities::Platform;
using testing::HasSubstr;
using testing::StartsWith;

/// Runs on the shipped product settings.
class Settings : public test::EngineTest {
protected:
    Settings() { RegisterFoundationTypes(); }

    static ProductSettings& Product() { return *ProductSettings::pInstance(); }
};

using Ciphers = Settings;

// Reads two digits per byte, so "6bc1" becomes 0x6B and 0xC1. An odd last digit becomes a byte of
// its own, and std::stoi throws on a pair such as "zz".
engine::Bytes FromHex(const std::string& hex) {
    engine::Bytes bytes;
    for (std::size_t at = 0; at < hex.size(); at += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)));
    }
    return bytes;
}

TEST_F(Settings, WithoutTheAssetTheVersionFallsBack) {
    const test::TempFolder empty;
    engine::ContentFolder::Use(empty.Path());
    EXPECT_EQ(ProductSettings::GetProductVersion(), "1.0");
    EXPECT_TRUE(mLog.Contains("Could not find ProductSettings asset under Resources folder"));
    EXPECT_EQ(ProductSettings::Keys()._AesKey, "");
}

TEST_F(Settings, TheBuildsEnvironmentAndPlatformChooseTheRow) {
    EXPECT_EQ(ProductSettings::GetProductVersion(0), 1);
    EXPECT_EQ(ProductSettings::GetProductVersion(2), 0);
    EXPECT_EQ(ProductSettings::GetVersionInfo(), "v 1.0-1");

    // Two rows are for live and the first one wins: "b" is used and "c" is not reached. The
    // platform and the file name are then appended.
    Product()._CDNPaths = {{{Environment::dev, "a"}, {Environment::live, "b"}, {Environment::live, "c"}}};
    EXPECT_EQ(PlatformUtilities::GetCDNPath("x"), "b/rura/Android/x");
    EXPECT_EQ((PlatformVars{{{Platform::iOS, "i"}, {Platform::Android, "a"}}}.Value()), "a");
    // No row is for live, and the default row does not stand in for it, so the result tests false
    // and the failure is logged. The next check reads the newest entry, so nothing else may log in
    // between.
    EXPECT_FALSE((EnvironmentPath{{{Environment::qa, "q"}, {}}}.Path()));
    EXPECT_EQ(QzDebug::mDebugLogs().back().logString, "Could not find path for live");
    EXPECT_THAT(PlatformUtilities::GetAllEnvironementType(),
                testing::ElementsAre("DEV", "QA", "STAGE", "LIVE", "BETA", "DEMO"));

    Product().Products = {{Platform::iOS, "3.1"}};
    EXPECT_FALSE(ProductSettings::GetCurrentProductInfo());
    EXPECT_TRUE(mLog.Contains("Could not find platform data for : Android"));
}

// The row with 9 is applied: B is switched off and no longer found, which also shows that the null
// before it is skipped. A stays, since neither the row with 7 nor the later "Live" row takes
// effect.
TEST_F(Settings, ObjectsAreSwitchedByTheFirstMatchingEnvironment) {
    const auto root =
        Build(R"({"components": {"GameObjectStateControllerByEnv": {"_ActionType": "Disable", "_EnvData": [
        {"envType": 7, "_Objects": ["A"]}, {"envType": 9, "_Objects": [null, "B"]}, {"envType": "Live", "_Objects": ["A"]}]}},
        "name": "Root", "children": [{"name": "A"}, {"name": "B"}]})");
    EXPECT_TRUE(engine::Scene::Find("A"));
    EXPECT_FALSE(engine::Scene::Find("B"));
}

TEST_F(Settings, AMailsSubjectCannotAddRecipients) {
    std::string link;
    engine::Device::Actions().openUrl = [&link](const std::string& url) { link = url; };
    engine::RemoteSettings::Update({{"SupportMailID", std::string("help@a.invalid")}});
    Utilities::SendEmail("Hi there&cc=x");
    // A bare & would end the subject and begin a cc field. Written as %26 and %3D, the characters
    // stay part of the subject.
    EXPECT_THAT(link, StartsWith("mailto:help@a.invalid?subject=Hi%20there%26cc%3Dx&body=%0A%0A"));
    EXPECT_THAT(link, HasSubstr("%0AVersion%20%3A%201.0%0ABuild%20%3A%201%0A"));
}

// RFC 1321, RFC 3174 and FIPS 180-2.
TEST_F(Ciphers, DigestsMatchThePublishedVectors) {
    EXPECT_EQ(FileUtilities::GetMD5OfText(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Utilities::MD5Hash("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // Characters outside ASCII are hashed as question marks, one for ₹ and two for 🎲, as in UTF-16
    // units. Different texts can therefore share a digest.
    EXPECT_EQ(Utilities::MD5Hash("₹🎲"), Utilities::MD5Hash("???"));
    EXPECT_EQ(FileUtilities::GenerateSHA256("abc"),
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    // The salt goes after the text: "ab" and "c" make "abc", whose SHA-1 digest is expected. The
    // Base64 text holds its 20 raw bytes, not its hex digits.
    Product()._Keys._HashSalt = "c";
    EXPECT_EQ(Base64::Decode(Utilities::HashText("ab")), FromHex("a9993e364706816aba3e25717850c26c9cd0d89d"));
}

TEST_F(Ciphers, ASignatureCoversIdKeyTicksAndTextInThatOrder) {
    // With live's key the parts join as "me", "ssage", " dig" and "est", giving "message digest"
    // from RFC 1321. QA's key must lead to another digest.
    Product()._Keys._SigningKeys = {._QA = "other", ._Live = "ssage"};
    EXPECT_EQ(CryptoUtilities::GetMd5Hash("me", " dig", "est"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_NE(QVCrypto::GetMd5Hash(QVCrypto::Environment::QA, "est", "me", " dig"),
              "f96b697d7cb7938d525a2f31aaf161d0");
}

// NIST SP 800-38A, F.2.5.
TEST_F(Ciphers, AesMatchesThePublishedVector) {
    const auto key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const auto iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const auto plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    const auto cipher = FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");
    // Two whole blocks give two blocks back, so no padding is added. Below, 17 bytes are no whole
    // number of blocks, 5 bytes are no AES key, and 32 bytes are too long for an IV of 16.
    EXPECT_EQ(AesCryptography::Encrypt(plain, key, iv), cipher);
    EXPECT_EQ(AesCryptography::Decrypt(cipher, key, iv), plain);
    EXPECT_THROW(AesCryptography::Decrypt(engine::Bytes(17), key, iv), CryptographicError);
    EXPECT_THROW(AesCryptography::Decrypt(cipher, engine::Bytes(5), iv), CryptographicError);
    EXPECT_THROW(AesCryptography::Decrypt(cipher, key, key), CryptographicError);
}

TEST_F(Ciphers, TheShippedKeyReadsFilesEncryptedElsewhere) {
    const engine::Bytes file = Base64::Decode("fs94fv0iRtJS6dra3oxTg0vtNDJHRfj6urAtSsumVgM=");
    // The 20 bytes are filled up with 12 zeros to make two blocks, and Decrypt leaves those zeros
    // for its caller to handle.
    EXPECT_EQ(engine::AsText(Crypto::Decrypt(file)), "twenty bytes of text" + std::string(12, '\0'));
    EXPECT_EQ(Crypto::Encrypt(engine::ToBytes("twenty bytes of text")), file);

    Crypto::IVFunc = [] { return std::string(16, 'v'); };
    EXPECT_NE(Crypto::Encrypt(engine::ToBytes("twenty bytes of text")), file);
}

TEST_F(Ciphers, ScramblingIsUndoneByItself) {
    const std::string text = "A text longer than any key, with ₹, ರೂರಾ and 🎲.";
    EXPECT_NE(Utilities::EncryptAndEncode(text), Utilities::Encode(text));
    EXPECT_NE(Utilities::EncryptAndEncode(text), FileUtilities::EncryptAndEncode(text));
    EXPECT_EQ(Utilities::DecryptAndDecode('"' + Utilities::EncryptAndEncode(text) + '"'), text);
    const auto live = QVCrypto::Environment::Live;
    EXPECT_EQ(QVCrypto::EncryptOrDecrypt(live, QVCrypto::EncryptOrDecrypt(live, text)), text);
    EXPECT_THROW(QVCrypto::EncryptOrDecrypt(static_cast<QVCrypto::Environment>(9), text), CryptographicError);

    EXPECT_EQ(Utilities::Decode("Zm9v\nYg=="), "foob");
    // In turn: a length that is no multiple of four, too much padding, padding before data, and a
    // character outside the alphabet.
    for (const char* bad : {"Zm9", "Z===", "Zm=v", "Zm9!"}) {
        EXPECT_THROW(Utilities::Decode(bad), FormatError) << bad;
    }
}

}  // namespace
}  // namespace QuivaneGames
