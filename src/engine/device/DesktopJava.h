#pragma once

#include <functional>
#include <map>

#include "engine/device/Java.h"

namespace engine {

/// Plays a Java class or object with C++ functions.
class JavaStandIn : public JavaPeer, public std::enable_shared_from_this<JavaStandIn> {
public:
    using Function = std::function<JavaValue(const JavaArguments&)>;

    /// A stand-in for an object; classes come from `DesktopJava::Class`.
    static std::shared_ptr<JavaStandIn> Make(std::string name);
    explicit JavaStandIn(std::string name) : mName(std::move(name)) {}

    /// Adds or replaces a method: a function of `const JavaArguments&`, with or without a result.
    template <class Body>
    JavaStandIn& Method(const std::string& name, Body body) {
        mMethods[name] = [body = std::move(body)](const JavaArguments& arguments) mutable -> JavaValue {
            if constexpr (std::is_void_v<decltype(body(arguments))>) {
                body(arguments);
                return {};
            } else {
                return body(arguments);
            }
        };
        return *this;
    }
    /// Adds or replaces a method that always gives the same answer.
    JavaStandIn& Returns(const std::string& name, JavaValue result);
    JavaStandIn& Field(const std::string& name, JavaValue value);
    JavaStandIn& Constructor(std::function<JavaObject(const JavaArguments&)> body);
    JavaObject Handle() { return JavaObject(shared_from_this()); }

    JavaValue Call(const std::string& method, const JavaArguments& arguments) override;
    JavaValue Get(const std::string& field) override;
    JavaObject Construct(const JavaArguments& arguments) override;

private:
    std::string mName;
    std::map<std::string, Function> mMethods;
    std::map<std::string, JavaValue> mFields;
    std::function<JavaObject(const JavaArguments&)> mConstructor;
};

/// The bridge where there is no Java: a host or a test registers stand-ins for the classes it plays.
/// It starts as a phone at SDK level 33 with a running activity and no vibration motor.
///
///     DesktopJava::Class("com.host.Plugin").Method("onMessage", [](const JavaArguments& arguments) {
///         Print(std::get<std::string>(arguments.at(0)));
///     });
class DesktopJava : public JavaBridge {
public:
    static DesktopJava& Instance();
    /// The stand-in for a class, registered on first use.
    static JavaStandIn& Class(const std::string& name);
    /// The stand-in for the running activity.
    static JavaStandIn& Activity();

    std::shared_ptr<JavaPeer> FindClass(const std::string& name) override;

private:
    DesktopJava();
    JavaStandIn& Register(const std::string& name);

    std::map<std::string, std::shared_ptr<JavaStandIn>> mClasses;
    std::shared_ptr<JavaStandIn> mActivity = JavaStandIn::Make("android.app.Activity");
};

}  // namespace engine
