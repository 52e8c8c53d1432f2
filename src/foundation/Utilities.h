#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Files.h"
#include "engine/scene/Scene.h"
#include "foundation/MimeTypeId.h"
#include "foundation/text/Format.h"

namespace QuivaneGames {

namespace UI {
class UiBase;
}

enum class AudioType { Unknown, Wav, Mpeg, OggVorbis };
enum class SleepTimeout { NeverSleep, SystemSetting };

/// Assorted functions that every layer reaches for directly. Main thread only.
class Utilities {
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;
    using TransformRef = engine::Ref<engine::Transform>;

    static constexpr std::string_view UpperCaseLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::string_view LowerCaseLetters = "abcdefghijklmnopqrstuvwxyz";
    static constexpr std::string_view Numbers = "0123456789";

    // Texts of numbers

    /// In units of 1000: "512 bytes", "1.5 KB", "2 MB".
    static std::string FormatBytes(std::int64_t bytes);
    /// Without its sign: "999,999", "1.5M".
    static std::string FormatNumber(std::int64_t number);
    /// "999", "1.5K", "1.5L", "2.5M", "2.5Cr", "2 B".
    static std::string GetNumInUSFormat(int number);
    /// "₹12,34,567.50".
    static std::string FormatToIndianCurrency(double amount, bool dontShowDecimalPointifZero);
    static std::string FormatToIndianCurrency(float amount, bool dontShowDecimalPointifZero);
    /// Cuts the general form after that many decimals, without rounding.
    static std::string Truncate(float value, int precision);
    /// Drops the last part: "1.2.3" gives "1.2". A version without a dot stays; an empty one gives "0.0".
    static std::string GetAppVersionTrimmed(std::string_view version);

    // Digests and scrambling

    /// In upper-case hexadecimal digits; a text is taken as ASCII.
    static std::string MD5Hash(std::string_view text);
    static std::string MD5Hash(const engine::Bytes& bytes);
    /// In lower-case hexadecimal digits, of the UTF-8 bytes.
    static std::string GetMd5Hash(std::string_view text);
    /// The Base64 of the salted SHA-1.
    static std::string HashText(std::string_view text);
    /// Whether the data differs from that of the last call with this preference key.
    static bool HasChanged(const std::string& key, std::string_view data);

    /// A Scrambler with the text key of the product settings.
    static std::string EncryptOrDecrypt(std::string_view text);
    static std::string EncryptAndEncode(std::string_view text);
    static std::string DecryptAndDecode(std::string_view text);
    static std::string Encode(std::string_view text);
    static std::string Decode(std::string_view base64);

    // Identifiers and random values

    /// The device's identifier.
    static std::string GetUniqueID();
    /// Seven letters and digits from the system's secure generator; the cached key lasts for the run.
    static std::string GetUniqueKey(bool useCached);
    /// None for a length below 1.
    static std::optional<std::string> GetRandomText(std::string_view alphabet, int length);
    static std::optional<std::string> GetRandomTextUpperCase(int length);
    static std::optional<std::string> GetRandomTextLowererCase(int length);
    static std::optional<std::string> GetRandomTextMixedCase(int length);
    static std::optional<std::string> GetRandomTextAlphaNumeric(int length);
    /// Picks an index with a chance in proportion to its weight; 0 when there is no weight at all.
    static int GetRandomIndex(const std::vector<int>& weights);

    // Device, app and mail

    /// Opens the mail app with a mail to support that describes the device.
    static void SendEmail(std::string_view subject);
    static std::string GetEscapeURL(std::string_view text);
    static std::string GetLanguage();
    static void SetFirstLaunchDate();
    /// False when none is stored. Raises FormatError when the stored text is no date.
    static bool GetFirstLaunchDate(DateTime& date);
    /// Registered users have numeric ids.
    static bool IsGuestUser(std::string_view userId);
    static std::string GetFirstName(std::string_view fullName);
    /// -1 when there is no such level.
    static int GetQualityIndexByName(std::string_view name);
    static int GetSleepTimeoutValue(SleepTimeout timeout);

    // Parsing, look-up and comparison

    /// Ignores letter case.
    static bool Equals(std::optional<std::string_view> first, std::optional<std::string_view> second);
    /// Both raise FormatError for a piece that is not a number.
    static std::vector<int> ConvertStringToIntArray(std::string_view text, char separator);
    static std::vector<float> ConvertStringToFloatArray(std::string_view text, char separator);

    /// The value's text form; empty when the key is missing.
    template <class Map>
    static std::string TryReadValue(const Map& map, const std::string& key) {
        return map.contains(key) ? ToText(map.at(key)) : std::string();
    }

    static AudioType GetAudioType(std::string_view fileName);
    /// A name without an extension counts as an image, as avatar addresses need. An unknown extension, or
    /// one in capitals, is logged and gives none.
    static std::optional<std::string> GetMimeType(std::string_view fileName);
    static MimeTypeId GetMimeTypeId(std::string_view fileName);

    template <class T>
    static T GetDefault() {
        return T{};
    }

    /// Keeps an empty reference empty, and raises std::bad_cast for an object of another class.
    template <class T>
    static engine::Ref<T> Cast(const engine::Ref<engine::Object>& object) {
        return object ? engine::Ref<T>(&dynamic_cast<T&>(*object)) : nullptr;
    }

    /// `GetMemberName<&Seat::score>()` is "score".
    template <auto Member>
    static std::string GetMemberName() {
        return std::string(engine::detail::NameInSignature(engine::detail::Signature<Member>()));
    }

    /// Not clamped.
    static engine::Vec3 Lerp(engine::Vec3 from, engine::Vec3 to, float time) {
        return from + (to - from) * time;
    }

    /// True when the callback belongs to an object and that object lives.
    static bool IsCallerAlive(const engine::CallbackBase& callback) {
        return static_cast<bool>(callback.Receiver());
    }

    // Scene objects

    /// Clones a template as AddChild does, names the clone and returns its own component of the class T.
    /// A failure is logged and gives none.
    template <class T>
    static engine::Ref<T> Instantiate(const engine::Ref<engine::Object>& original, const std::string& name,
                                      const TransformRef& parent) {
        const ObjectRef clone = InstantiateObject(original, name, parent);
        return clone ? clone->GetComponent<T>() : nullptr;
    }

    /// Under a parent the clone has no offset, rotation or scale; without one it is placed as the template
    /// is.
    static ObjectRef AddChild(const TransformRef& parent, const ObjectRef& original);

    /// Both look at every loaded object: inactive ones, templates and assets too.
    template <class T>
    static engine::Ref<T> FindObjectOfType() {
        for (const auto& object : engine::AllObjects()) {
            if (const engine::Ref<T> found = object.As<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    static void DestroyComponents() {
        for (const auto& object : engine::AllObjects()) {
            if (const engine::Ref<T> found = object.As<T>()) {
                DestroyAndLog(object, found->Name());
            }
        }
    }

    /// Searches depth first, from the object itself. Inactive children are passed over unless asked for.
    static TransformRef FindChildTransform(const ObjectRef& object, std::string_view name,
                                           bool inactive = false);

    /// The nearest screen at or above the transform. A template only because screens lie in a higher layer.
    template <class Screen = UI::UiBase>
    static engine::Ref<Screen> GetUiBase(const TransformRef& transform) {
        return transform ? transform->GetComponentInParents<Screen>() : nullptr;
    }

    /// Sends to the `depth` nearest ancestors. Raises DeadReference when there are fewer.
    static void SendMessageUpwards(const ObjectRef& object, std::string_view method, int depth,
                                   engine::Receiver receiver);

    /// Gives the object a drawing layer of its own, and takes it away again.
    static void AddCanvas(const ObjectRef& object, bool clickable, int sortingOrder);
    static void RemoveCanvas(const ObjectRef& object);

    /// For the caller to start. The waits are in scaled time.
    static engine::Routine WaitAndDelete(float waitTime, ObjectRef object);
    static engine::Routine WaitAndActivate(float waitTime, ObjectRef object, bool active);
    static engine::Routine WaitAndActivateAfterFrameEnd(ObjectRef object, bool active,
                                                        engine::Callback<> callback = {});

private:
    static ObjectRef InstantiateObject(const engine::Ref<engine::Object>& original, const std::string& name,
                                       const TransformRef& parent);
    static void DestroyAndLog(const engine::Ref<engine::Object>& object, const std::string& name);

    static inline std::string mUniqueCode;
};

}  // namespace QuivaneGames
