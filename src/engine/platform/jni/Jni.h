#pragma once

#include <jni.h>

#include <string>

namespace engine {

/// One stretch of work with the Java VM on the calling thread. Local references end with it, and a Java
/// exception becomes a `JavaException`, so none is ever left pending.
class Jni {
public:
    /// Called once, when the library is loaded.
    static void SetVm(JavaVM* vm);

    /// The calling thread's environment; null on a thread that Java does not know, as at exit.
    static JNIEnv* Environment();

    Jni();
    Jni(const Jni&) = delete;
    Jni& operator=(const Jni&) = delete;
    ~Jni();

    JNIEnv* operator->() const { return mEnv; }

    /// Throws what the last call into Java raised, if anything.
    void Check() const;

    template <class Value>
    Value Checked(Value value) const {
        Check();
        return value;
    }

    /// Takes a dotted name.
    jclass FindClass(std::string name) const;

    /// Calls a method that has no parameters and returns an object; `resultType` is its JNI descriptor.
    jobject Ask(jobject target, const char* method, const std::string& resultType) const;

    /// Texts cross as UTF-16: JNI's own byte form is not UTF-8 for emoji and NUL.
    jstring ToJava(const std::string& text) const;
    std::string ToText(jobject text) const;

private:
    JNIEnv* mEnv;
};

}  // namespace engine
