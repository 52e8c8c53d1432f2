#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

struct DeviceFacts;
class JavaObject;
class JavaPeer;

/// An argument, a result or a field: nothing (void, null), a primitive, a text, texts or an object.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                               std::vector<std::string>, JavaObject>;
using JavaArguments = std::vector<JavaValue>;

/// A class or member that does not exist, a result of another type, or an exception on the Java side.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Holds a Java object, or a class as the owner of its static members, until the last copy goes.
/// Empty stands for null. Every operation throws `JavaException` when it fails. Main thread only.
///
///     auto activity = JavaObject::Class(Java::kPlayerClass).Get<JavaObject>("currentActivity");
///     auto vibrator = activity.Call<JavaObject>("getSystemService", "vibrator");
///     vibrator.Call("vibrate", std::int64_t{50});
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaPeer> peer) : mPeer(std::move(peer)) {}

    /// The class of that dotted name; `Call` and `Get` reach its static members.
    static JavaObject Class(const std::string& name);

    template <class... Args>
    static JavaObject New(const std::string& className, const Args&... arguments);

    template <class Result = void, class... Args>
    Result Call(const std::string& method, const Args&... arguments) const;

    template <class Result>
    Result Get(const std::string& field) const;

    explicit operator bool() const { return mPeer != nullptr; }
    bool operator==(const JavaObject&) const = default;
    const std::shared_ptr<JavaPeer>& Peer() const { return mPeer; }

private:
    JavaPeer& Require(const std::string& member) const;

    template <class Result>
    static Result As(JavaValue value, const std::string& member);

    std::shared_ptr<JavaPeer> mPeer;
};

/// The platform's side of one object or class.
class JavaPeer {
public:
    virtual ~JavaPeer() = default;
    virtual JavaValue Call(const std::string& method, const JavaArguments& arguments) = 0;
    virtual JavaValue Get(const std::string& field) = 0;
    /// For a class: makes an instance.
    virtual JavaObject Construct(const JavaArguments& arguments) = 0;
};

/// The platform's way to Java classes.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    virtual std::shared_ptr<JavaPeer> FindClass(const std::string& name) = 0;
};

/// The bridge in use: `DesktopJava` unless the platform installs another.
class Java {
public:
    /// The class whose static field "currentActivity" holds the running activity.
    static constexpr const char* kPlayerClass = "com.quelix.player.QuelixPlayer";

    static void Install(std::unique_ptr<JavaBridge> bridge);
    static JavaBridge& Bridge();
    /// The device's Android SDK level.
    static int SdkLevel();
    /// Asks the system behind the bridge for the device's model, system, culture and Android id. What it
    /// cannot tell stays as it is; an identifier that is not plain hex is not taken.
    static void DescribeDevice(DeviceFacts& facts);
};

template <class... Args>
JavaObject JavaObject::New(const std::string& className, const Args&... arguments) {
    return Class(className).Require(className).Construct({JavaValue(arguments)...});
}

template <class Result, class... Args>
Result JavaObject::Call(const std::string& method, const Args&... arguments) const {
    return As<Result>(Require(method).Call(method, {JavaValue(arguments)...}), method);
}

template <class Result>
Result JavaObject::Get(const std::string& field) const {
    return As<Result>(Require(field).Get(field), field);
}

template <class Result>
Result JavaObject::As([[maybe_unused]] JavaValue value, [[maybe_unused]] const std::string& member) {
    if constexpr (!std::is_void_v<Result>) {
        if (auto* result = std::get_if<Result>(&value)) {
            return std::move(*result);
        }
        if (std::is_class_v<Result> && std::holds_alternative<std::monostate>(value)) {
            return Result{};
        }
        throw JavaException("Java member " + member + " has another type than the caller expects");
    }
}

}  // namespace engine
