// The native methods of QuelixPlayer.java.

#include <atomic>
#include <thread>

#include "boot/Module.h"
#include "engine/device/Device.h"
#include "engine/device/Java.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/jni/Jni.h"
#include "engine/platform/jni/JniBridge.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "net/host/QuelixMessageManager.h"

namespace QuivaneGames {
namespace {

/// The window or its absence comes from the desktop; what the device is, from the Java side.
std::unique_ptr<engine::Platform> MakePlatform(bool windowed) {
    std::unique_ptr<engine::Platform> platform;
    if (windowed) {
        platform = std::make_unique<engine::SdlPlatform>();
    } else {
        platform = std::make_unique<engine::HeadlessPlatform>(/*speed=*/1.0);
    }
    engine::Java::DescribeDevice(engine::Device::Facts());
    return platform;
}

struct Player {
    Player(bool windowed, ModuleOptions options)
        : platform(MakePlatform(windowed)), module(*platform, std::move(options)) {}

    std::unique_ptr<engine::Platform> platform;
    Module module;
};

/// A plain pointer: when Java exits in mid-game, the game must not be taken down from under its thread.
Player* gPlayer = nullptr;
/// The thread that started the game, from the start until the game has let go of everything; none between.
/// Only it touches `gPlayer`.
std::atomic<std::thread::id> gGameThread;

/// Nothing but sending may come from another thread: it would race with the game's frames.
void RequireGameThread() {
    if (const std::thread::id owner = gGameThread;
        owner != std::thread::id() && owner != std::this_thread::get_id()) {
        throw std::logic_error("The game is driven from the thread that started it");
    }
}

Module& RunningModule() {
    RequireGameThread();
    if (gPlayer == nullptr) {
        throw std::logic_error("The game is not running");
    }
    return gPlayer->module;
}

/// Raises an IllegalStateException in Java. Its text crosses as UTF-16: ThrowNew would read it as Java's own
/// byte form, in which emoji are spelt otherwise.
void ThrowToJava(JNIEnv* env, const std::string& message) {
    try {
        const engine::Jni jni;
        jclass type = jni.FindClass("java.lang.IllegalStateException");
        jmethodID make = jni.Checked(jni->GetMethodID(type, "<init>", "(Ljava/lang/String;)V"));
        jni->Throw(static_cast<jthrowable>(jni.Checked(jni->NewObject(type, make, jni.ToJava(message)))));
    } catch (const std::exception&) {
        env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), "The game failed");
    }
}

/// No C++ exception may unwind into the Java VM.
template <class Body>
void ForJava(JNIEnv* env, const Body& body) {
    try {
        body();
    } catch (const std::exception& failure) {
        ThrowToJava(env, failure.what());
    }
}

std::string Text(jstring text) {
    return engine::Jni().ToText(text);
}

void Start(JNIEnv* env, jclass /*type*/, jstring dataFolder, jstring contentFolder, jboolean windowed) {
    ForJava(env, [&] {
        if (std::thread::id none; !gGameThread.compare_exchange_strong(none, std::this_thread::get_id())) {
            throw std::logic_error("The game is running");
        }
        try {
            gPlayer = new Player(windowed == JNI_TRUE,
                                 {.dataFolder = Text(dataFolder),
                                  .contentFolder = std::filesystem::absolute(Text(contentFolder))});
        } catch (...) {
            gGameThread = std::thread::id();
            throw;
        }
    });
}

/// The calls of runFrame under way. A host may call it again from within a message that the game hands it, as
/// it stops the game and runs it to its end; only the outermost lets go of the game, once its frame is over.
int gFramesUnderWay = 0;

jboolean RunFrame(JNIEnv* env, jclass /*type*/) {
    bool runs = false;
    ForJava(env, [&] {
        RequireGameThread();
        if (gPlayer == nullptr) {
            return;
        }
        ++gFramesUnderWay;
        try {
            runs = gPlayer->module.RunFrame();
        } catch (...) {
            --gFramesUnderWay;
            throw;
        }
        if (--gFramesUnderWay == 0 && !runs) {
            delete std::exchange(gPlayer, nullptr);
            gGameThread = std::thread::id();
        }
    });
    return runs ? JNI_TRUE : JNI_FALSE;
}

void SendMessage(JNIEnv* env, jclass /*type*/, jstring json) {
    ForJava(env, [&] { Module::SendToObject(QuelixMessageManager::kObjectName, "onMessage", Text(json)); });
}

void SendToObject(JNIEnv* env, jclass /*type*/, jstring object, jstring method, jstring text) {
    ForJava(env, [&] { Module::SendToObject(Text(object), Text(method), Text(text)); });
}

void Pause(JNIEnv* env, jclass /*type*/) {
    ForJava(env, [] { RunningModule().Pause(); });
}

void Resume(JNIEnv* env, jclass /*type*/) {
    ForJava(env, [] { RunningModule().Resume(); });
}

void Stop(JNIEnv* env, jclass /*type*/) {
    ForJava(env, [] { RunningModule().Stop(); });
}

template <class Function>
JNINativeMethod Native(const char* name, const char* signature, Function* function) {
    // The desktop's jni.h leaves out the const.
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

void RegisterNatives() {
    const std::array natives{
        Native("start", "(Ljava/lang/String;Ljava/lang/String;Z)V", &Start),
        Native("runFrame", "()Z", &RunFrame),
        Native("sendMessage", "(Ljava/lang/String;)V", &SendMessage),
        Native("sendToObject", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", &SendToObject),
        Native("pause", "()V", &Pause),
        Native("resume", "()V", &Resume),
        Native("stop", "()V", &Stop),
    };
    const engine::Jni jni;
    jni->RegisterNatives(jni.FindClass(engine::Java::kPlayerClass), natives.data(), natives.size());
    jni.Check();
}

}  // namespace
}  // namespace QuivaneGames

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::Jni::SetVm(vm);
    engine::Java::Install(std::make_unique<engine::JniBridge>());
    QuivaneGames::ForJava(engine::Jni::Environment(), &QuivaneGames::RegisterNatives);
    return JNI_VERSION_1_6;
}
