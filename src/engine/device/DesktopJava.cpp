#include "engine/device/DesktopJava.h"

namespace engine {
namespace {

/// Stands in for a phone on purpose: the SDK level chooses the host plug-in's entry and the vibration calls,
/// and the desktop takes the path of a current phone.
constexpr std::int32_t kSdkLevel = 33;

}  // namespace

std::shared_ptr<JavaStandIn> JavaStandIn::Make(std::string name) {
    return std::make_shared<JavaStandIn>(std::move(name));
}

JavaStandIn& JavaStandIn::Returns(const std::string& name, JavaValue result) {
    return Method(name, [result = std::move(result)](const JavaArguments&) { return result; });
}

JavaStandIn& JavaStandIn::Field(const std::string& name, JavaValue value) {
    mFields[name] = std::move(value);
    return *this;
}

JavaStandIn& JavaStandIn::Constructor(std::function<JavaObject(const JavaArguments&)> body) {
    mConstructor = std::move(body);
    return *this;
}

JavaValue JavaStandIn::Call(const std::string& method, const JavaArguments& arguments) {
    const auto found = mMethods.find(method);
    if (found == mMethods.end()) {
        throw JavaException("java.lang.NoSuchMethodError: " + mName + "." + method);
    }
    return found->second(arguments);
}

JavaValue JavaStandIn::Get(const std::string& field) {
    const auto found = mFields.find(field);
    if (found == mFields.end()) {
        throw JavaException("java.lang.NoSuchFieldError: " + mName + "." + field);
    }
    return found->second;
}

JavaObject JavaStandIn::Construct(const JavaArguments& arguments) {
    if (!mConstructor) {
        throw JavaException("java.lang.NoSuchMethodError: " + mName + ".<init>");
    }
    return mConstructor(arguments);
}

DesktopJava::DesktopJava() {
    const JavaObject vibrator =
        JavaStandIn::Make("android.os.Vibrator")->Returns("hasVibrator", false).Handle();
    mActivity->Method("getSystemService", [vibrator](const JavaArguments& arguments) {
        return arguments == JavaArguments{"vibrator"} ? vibrator : JavaObject();
    });
    Register(Java::kPlayerClass).Field("currentActivity", mActivity->Handle());
    Register("android.os.Build$VERSION").Field("SDK_INT", kSdkLevel);
    Register("android.os.VibrationEffect").Field("DEFAULT_AMPLITUDE", -1);
}

DesktopJava& DesktopJava::Instance() {
    // Never destroyed, so that a module in static storage can still use it as the process exits.
    static DesktopJava& instance = *new DesktopJava;
    return instance;
}

JavaStandIn& DesktopJava::Class(const std::string& name) {
    return Instance().Register(name);
}

JavaStandIn& DesktopJava::Activity() {
    return *Instance().mActivity;
}

std::shared_ptr<JavaPeer> DesktopJava::FindClass(const std::string& name) {
    const auto found = mClasses.find(name);
    if (found == mClasses.end()) {
        throw JavaException("java.lang.ClassNotFoundException: " + name);
    }
    return found->second;
}

JavaStandIn& DesktopJava::Register(const std::string& name) {
    auto& standIn = mClasses[name];
    if (!standIn) {
        standIn = JavaStandIn::Make(name);
    }
    return *standIn;
}

}  // namespace engine
