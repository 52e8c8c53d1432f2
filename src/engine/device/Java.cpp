#include "engine/device/Java.h"

#include "engine/device/DesktopJava.h"

namespace engine {
namespace {

std::unique_ptr<JavaBridge>& InstalledBridge() {
    static std::unique_ptr<JavaBridge> bridge;
    return bridge;
}

}  // namespace

JavaObject JavaObject::Class(const std::string& name) {
    return JavaObject(Java::Bridge().FindClass(name));
}

JavaPeer& JavaObject::Require(const std::string& member) const {
    if (!mPeer) {
        throw JavaException("java.lang.NullPointerException: " + member);
    }
    return *mPeer;
}

void Java::Install(std::unique_ptr<JavaBridge> bridge) {
    InstalledBridge() = std::move(bridge);
}

JavaBridge& Java::Bridge() {
    return InstalledBridge() ? *InstalledBridge() : DesktopJava::Instance();
}

int Java::SdkLevel() {
    return JavaObject::Class("android.os.Build$VERSION").Get<std::int32_t>("SDK_INT");
}

}  // namespace engine
