/*
 * Wraps the Java VM for one stretch of work on one thread. SetVm has to come first; each Jni then
 * fetches the thread's environment and opens a frame of local references that its destructor
 * closes, so a reference returned by a method here must not be used after that object ends. Check
 * turns a pending Java exception into a C++ one, and the other methods run their results through
 * it.
 */
#include "engine/platform/jni/Jni.h"

#include <utf8cpp/utf8.h>

#include <algorithm>

#include "engine/device/Java.h"

namespace engine {
namespace {

constexpr jint kLocalReferences = 32;
constexpr char16_t kReplacementCharacter = u'\uFFFD';

JavaVM* gVm = nullptr;

/// Java allows half a surrogate pair in a text; UTF-8 does not.
void ReplaceLoneSurrogates(std::u16string& units) {
    const auto isHigh = [](char16_t unit) { return (unit & 0xFC00) == 0xD800; };
    const auto isLow = [](char16_t unit) { return (unit & 0xFC00) == 0xDC00; };
    for (std::size_t i = 0; i < units.size(); ++i) {
        // A whole pair is stepped over: D83D DE00 stays as it is, while D83D followed by anything
        // but a low half becomes FFFD.
        if (isHigh(units[i]) && i + 1 < units.size() && isLow(units[i + 1])) {
            ++i;
        } else if (isHigh(units[i]) || isLow(units[i])) {
            units[i] = kReplacementCharacter;
        }
    }
}

}  // namespace

void Jni::SetVm(JavaVM* vm) {
    gVm = vm;
}

JNIEnv* Jni::Environment() {
    void* env = nullptr;
    return gVm != nullptr && gVm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK ? static_cast<JNIEnv*>(env)
                                                                          : nullptr;
}

Jni::Jni() : mEnv(Environment()) {
    if (mEnv == nullptr) {
        throw JavaException("This thread is not attached to a Java VM");
    }
    mEnv->PushLocalFrame(kLocalReferences);
    // If no frame could be pushed, this throws out of the constructor; the destructor then does
    // not run, so no frame is popped that was never pushed.
    Check();
}

Jni::~Jni() {
    mEnv->PopLocalFrame(nullptr);
}

void Jni::Check() const {
    if (mEnv->ExceptionCheck() == JNI_FALSE) {
        return;
    }
    jthrowable thrown = mEnv->ExceptionOccurred();
    // Cleared before asking for the description, because JNI forbids most calls while an exception
    // is pending. The reference to the throwable stays valid.
    mEnv->ExceptionClear();
    jmethodID toString = mEnv->GetMethodID(mEnv->GetObjectClass(thrown), "toString", "()Ljava/lang/String;");
    jobject description = mEnv->CallObjectMethod(thrown, toString);
    // toString may itself throw; that exception is cleared too, and a general name stands in for
    // the text.
    if (mEnv->ExceptionCheck() == JNI_TRUE) {
        mEnv->ExceptionClear();
        throw JavaException("java.lang.Throwable");
    }
    throw JavaException(ToText(description));
}

jclass Jni::FindClass(std::string name) const {
    std::ranges::replace(name, '.', '/');
    return Checked(mEnv->FindClass(name.c_str()));
}

jobject Jni::Ask(jobject target, const char* method, const std::string& resultType) const {
    jclass type = mEnv->GetObjectClass(target);
    jmethodID id = Checked(mEnv->GetMethodID(type, method, ("()" + resultType).c_str()));
    // Released early, so that callers asking in a loop do not fill the frame.
    mEnv->DeleteLocalRef(type);
    return Checked(mEnv->CallObjectMethod(target, id));
}

jstring Jni::ToJava(const std::string& text) const {
    // utf8to16 throws on malformed input, so invalid bytes are replaced first.
    const std::u16string units = utf8::utf8to16(utf8::replace_invalid(text));
    return Checked(
        mEnv->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size())));
}

std::string Jni::ToText(jobject text) const {
    if (text == nullptr) {
        return {};
    }
    auto* const string = static_cast<jstring>(text);
    const jsize length = mEnv->GetStringLength(string);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    mEnv->GetStringRegion(string, 0, length, reinterpret_cast<jchar*>(units.data()));
    // Needed before the conversion, which throws on half a pair.
    ReplaceLoneSurrogates(units);
    return utf8::utf16to8(units);
}

}  // namespace engine
