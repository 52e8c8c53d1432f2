/*
 * Builds an Android mail intent through Java calls and hands it to a chooser started from the
 * current activity. Send fills in the address, subject and text, then attaches either the
 * screenshot or the log file. When there is nothing to attach, that is logged and the mail goes on
 * without it. Init changes the class from which the activity is read, so it has to run before Send
 * to have an effect. SaveScreenshot does not depend on the mail and can be used alone.
 */
#include "diagnostics/tools/DebugEmail.h"

#include "diagnostics/logs/LogConsole.h"
#include "engine/assets/Bitmap.h"
#include "engine/canvas/Screen.h"
#include "foundation/FileUtilities.h"
#include "foundation/QzDebug.h"
#include "foundation/collections/DictionaryExtensionMethods.h"
#include "foundation/config/PlatformUtilities.h"

namespace QuivaneGames {
namespace {

using engine::JavaObject;

constexpr const char* kUriClass = "android.net.Uri";
constexpr const char* kIntentClass = "android.content.Intent";
constexpr const char* kScreenshotName = "Screenshot.png";

// Java's putExtra returns the intent, hence the object as result type. The intent is changed in
// place, so the result can be ignored.
template <class Value>
void PutExtra(const JavaObject& intent, const char* name, const Value& value) {
    intent.Call<JavaObject>("putExtra", name, value);
}

std::string WithMeta(const std::string& message, const engine::StringMap& meta) {
    return meta.empty()
               ? message
               : Concat(message,
                        "\n\n-----------------------------Meta Data------------------------------------\n",
                        DictionaryExtensionMethods::Printable(meta));
}

// The extra takes a Uri object, so the path is wrapped in a File and then in a Uri. An intent
// holds one value per name: a second call would replace the first attachment.
void Attach(const JavaObject& intent, const std::string& path) {
    const JavaObject file = JavaObject::New("java.io.File", path);
    PutExtra(intent, "android.intent.extra.STREAM",
             JavaObject::Class(kUriClass).Call<JavaObject>("fromFile", file));
}

void AttachScreenshot(const JavaObject& intent) {
    if (const auto path = DebugEmail::SaveScreenshot()) {
        Attach(intent, *path);
        engine::Log::Info("Attching file screenshot");
    } else {
        QzDebug::LogError("Failed to attach screenshot to email");
    }
}

void AttachLogFile(const JavaObject& intent) {
    if (const std::string path = LogConsole::ConcealedFilePath(); !path.empty()) {
        Attach(intent, path);
        engine::Log::Info("Attching log file");
    } else {
        engine::Log::Warning("Log file path is empty");
    }
}

}  // namespace

void DebugEmail::Init(const std::string& mainActivity) {
    if (!mainActivity.empty()) {
        mMainActivity = mainActivity;
    }
}

void DebugEmail::Send(const std::string& supportEmailId, const std::string& subject,
                      const std::string& message, bool takeScreenShot, const engine::StringMap& meta,
                      const std::vector<std::string>& cc, const std::vector<std::string>& bcc) {
    if (PlatformUtilities::IsEditor()) {
        engine::Log::Info("this feature works on Android device only");
        return;
    }
    // startActivity comes last, so a failure at an earlier step leaves no half-filled mail on the
    // screen.
    engine::Guarded([&] {
        const JavaObject intent = JavaObject::New(kIntentClass, "android.intent.action.SENDTO");
        // SENDTO with a bare "mailto:" narrows the choice to mail apps; the recipient follows as
        // an extra.
        intent.Call<JavaObject>("setData", JavaObject::Class(kUriClass).Call<JavaObject>("parse", "mailto:"));
        // Mail apps read this extra as an array of addresses, so even a single one goes in a list.
        PutExtra(intent, "android.intent.extra.EMAIL", std::vector{supportEmailId});
        PutExtra(intent, "android.intent.extra.SUBJECT", subject);
        PutExtra(intent, "android.intent.extra.TEXT", WithMeta(message, meta));
        if (!cc.empty()) {
            PutExtra(intent, "android.intent.extra.CC", cc);
        }
        if (!bcc.empty()) {
            PutExtra(intent, "android.intent.extra.BCC", bcc);
        }
        if (takeScreenShot) {
            AttachScreenshot(intent);
        } else {
            AttachLogFile(intent);
        }
        const auto chooser =
            JavaObject::Class(kIntentClass).Call<JavaObject>("createChooser", intent, "Send mail...");
        // The activity is read from the class, not from an object, so mMainActivity must name a
        // class with a static currentActivity field.
        JavaObject::Class(mMainActivity).Get<JavaObject>("currentActivity").Call("startActivity", chooser);
    });
}

std::optional<std::string> DebugEmail::SaveScreenshot() {
    const engine::Bitmap picture = engine::Screen::Capture();
    if (picture.pixels.empty() ||
        !FileUtilities::WriteToFile(kScreenshotName, picture.Encode(engine::ImageFormat::Png))) {
        return std::nullopt;
    }
    // WriteToFile got the bare name; this path relies on that function writing into the persistent
    // data folder.
    return Concat(PlatformUtilities::GetPersistentDataPath(), "/", kScreenshotName);
}

}  // namespace QuivaneGames
