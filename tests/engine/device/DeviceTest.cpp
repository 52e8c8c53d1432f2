#include <sys/resource.h>

#include <csignal>

#include "engine/core/Files.h"
#include "engine/device/DesktopJava.h"
#include "engine/device/Device.h"
#include "engine/device/Java.h"
#include "engine/device/Preferences.h"
#include "engine/device/RemoteSettings.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class DeviceTest : public test::EngineTest {
protected:
    test::TempFolder mFolder;
    // The folder "data" does not exist at first, so saving has to create it. This field is built
    // from mFolder and must stay declared after it.
    std::filesystem::path mFile = mFolder.Path() / "data" / "preferences.json";
};

TEST_F(DeviceTest, SavedPreferencesComeBackWithTheirKinds) {
    Preferences::Open(mFile);
    Preferences::SetInt("count", -7);
    // A whole number is the risky case for a float, since its written form may look like an
    // integer.
    Preferences::SetFloat("volume", 2);
    Preferences::SetString("name", "\"रुरा\"\n");
    Preferences::SetInt("gone", 1);
    // "gone" reaches the disk first, so the second Save must remove it there and not merely in
    // memory.
    Preferences::Save();
    Preferences::DeleteKey("gone");
    Preferences::Save();
    Preferences::SetInt("unsaved", 1);

    // Opening again drops what is in memory, so everything below comes from the file, and
    // "unsaved" is lost.
    Preferences::Open(mFile);
    EXPECT_EQ(Preferences::GetInt("count"), -7);
    EXPECT_EQ(Preferences::GetFloat("volume"), 2);
    EXPECT_EQ(Preferences::GetString("name"), "\"रुरा\"\n");
    // A key that holds a text gives the default when it is asked for as a number.
    EXPECT_EQ(Preferences::GetInt("name", 5), 5);
    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_FALSE(Preferences::HasKey("unsaved"));
}

TEST_F(DeviceTest, DamagedPreferencesAreNamedAndSetAside) {
    // Well-formed JSON, but nested 200,000 deep, enough to exhaust the stack of a reader that
    // calls itself for each level.
    const std::string deep = "{\"a\":" + std::string(200'000, '[') + std::string(200'000, ']') + "}";
    for (const std::string damaged : {"", "{\"count\": ", "[1]", "\xff\xfe", deep.c_str()}) {
        Files::Write(mFile, damaged);
        mLog.Clear();
        Preferences::Open(mFile);
        Preferences::SetInt("count", 1);
        Preferences::Save();
        Preferences::Open(mFile);

        // Exactly one problem for the two openings: the first names the damaged file, and the
        // second finds the good one saved in between. The damaged content is kept byte for byte
        // beside it.
        EXPECT_THAT(mLog.Problems(), ElementsAre(HasSubstr(mFile.string())));
        EXPECT_EQ(Files::ReadText(mFile.string() + ".damaged"), damaged);
        EXPECT_EQ(Preferences::GetInt("count"), 1);
    }
}

TEST_F(DeviceTest, DyingInTheMiddleOfASaveLosesNothing) {
    Preferences::Open(mFile);
    Preferences::SetInt("count", 1);
    Preferences::Save();

    // Runs in the child process of the exit check, so neither the limit nor the signal handler
    // touches the test itself. Writing 100,000 characters passes the limit of 1000 bytes and
    // raises SIGXFSZ, which the handler turns into a SIGKILL: the process dies during the write,
    // with no chance to tidy up.
    const auto saveUntilKilled = [] {
        const rlimit smallFiles{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &smallFiles);
        std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
        Preferences::SetString("big", std::string(100'000, 'x'));
        Preferences::Save();
    };
    EXPECT_EXIT(saveUntilKilled(), testing::KilledBySignal(SIGKILL), "");

    // The parent reads the file that the child was about to replace, and it must still hold the
    // earlier save.
    Preferences::Open(mFile);
    EXPECT_EQ(Preferences::GetInt("count"), 1);
}

TEST_F(DeviceTest, AFailedSaveIsReportedAndTriedAgain) {
    Preferences::Open(mFile);
    // A plain file in the folder's place makes the save fail whatever rights the test runs with.
    Files::Write(mFile.parent_path(), "a file where the folder should be");
    Preferences::SetInt("count", 1);
    Preferences::Save();
    EXPECT_THAT(mLog.Problems(), ElementsAre(HasSubstr("Cannot save the preferences")));

    std::filesystem::remove(mFile.parent_path());
    // Nothing is set in between, so the failed change must have remained pending for this Save to
    // write it.
    Preferences::Save();
    Preferences::Open(mFile);
    EXPECT_EQ(Preferences::GetInt("count"), 1);
}

TEST_F(DeviceTest, EachDataFolderKeepsAnIdentifierOfItsOwn) {
    const test::TempFolder other;
    const std::string id = Device::InstallationId(mFolder.Path());
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(Device::InstallationId(mFolder.Path()), id);
    EXPECT_NE(Device::InstallationId(other.Path()), id);
    // Without a folder there is nowhere to keep an identifier, so each call makes a new one.
    EXPECT_NE(Device::InstallationId({}), Device::InstallationId({}));

    const std::filesystem::path file = mFolder.Path() / "device-id";
    EXPECT_EQ(Files::ReadText(file), id + "\n");
    std::string upper = id;
    std::ranges::transform(upper, upper.begin(), ::toupper);
    // Each entry breaks the form of 32 lowercase hex digits in one way: nothing at all, one digit
    // short, one too many, capitals, a line break in front, or a letter beyond f. None may be
    // repaired into the old identifier; a new one is made, kept and mentioned in the log.
    for (const std::string& damaged :
         {std::string(), id.substr(1), id + "0", upper, "\n" + id, std::string(32, 'g')}) {
        Files::Write(file, damaged);
        mLog.Clear();
        const std::string replaced = Device::InstallationId(mFolder.Path());
        EXPECT_THAT(replaced, testing::MatchesRegex("[0-9a-f]{32}")) << damaged;
        EXPECT_NE(replaced, id) << damaged;
        EXPECT_EQ(Device::InstallationId(mFolder.Path()), replaced) << damaged;
        EXPECT_TRUE(mLog.Contains("is damaged")) << damaged;
    }
}

TEST_F(DeviceTest, RemoteSettingsFallBackAndAnnounceUpdates) {
    float heard = 0;
    RemoteSettings::Updated().Add({this, [&] { heard = RemoteSettings::GetFloat("seconds", 5); }});
    RemoteSettings::Update({{"seconds", 8}, {"mail", "a@b"}});
    EXPECT_EQ(heard, 8);
    // A text asked for as a whole number gives the default, as it does with preferences.
    EXPECT_EQ(RemoteSettings::GetInt("mail", 3), 3);
    // An empty update clears all values and is announced as well, so the listener hears its own
    // default of 5.
    RemoteSettings::Update({});
    EXPECT_EQ(heard, 5);
}

TEST_F(DeviceTest, AJavaSystemDescribesTheDeviceAndOnlyAPlainAndroidIdIsTaken) {
    DeviceFacts facts;
    const DeviceFacts before = facts;
    Java::DescribeDevice(facts);
    EXPECT_EQ(facts.model, before.model) << "the desktop's bridge knows no model";
    EXPECT_EQ(facts.uniqueId, "");

    DesktopJava::Class("android.os.Build").Field("MANUFACTURER", "Google").Field("MODEL", "Pixel 7a");
    DesktopJava::Class("android.os.Build$VERSION").Field("RELEASE", "14").Field("SDK_INT", 34);
    const JavaObject locale =
        JavaStandIn::Make("java.util.Locale")->Returns("toLanguageTag", "hi-IN").Handle();
    DesktopJava::Class("java.util.Locale").Returns("getDefault", locale);
    const JavaObject resolver = JavaStandIn::Make("android.content.ContentResolver")->Handle();
    DesktopJava::Activity().Returns("getContentResolver", resolver);
    std::string androidId = "9F86D081884C7D65";
    DesktopJava::Class("android.provider.Settings$Secure")
        .Method("getString", [&](const JavaArguments& arguments) {
            // The inner parentheses keep the commas of the braces from splitting the macro's
            // argument.
            EXPECT_TRUE((arguments == JavaArguments{resolver, std::string("android_id")}));
            return JavaValue(androidId);
        });
    Java::DescribeDevice(facts);
    EXPECT_EQ(facts.model, "Google Pixel 7a");
    EXPECT_EQ(facts.operatingSystem, "Android OS 14 / API-34");
    EXPECT_EQ(facts.culture, "hi-IN");
    // The identifier is taken in lowercase, although the system gave capitals.
    EXPECT_EQ(facts.uniqueId, "9f86d081884c7d65");

    // Empty, with a space, with a line break that smuggles in a second line, or 65 characters
    // long: such identifiers are dropped whole, not trimmed.
    for (const std::string& bad :
         std::vector<std::string>{"", "9f86 d081", "9f86\r\nuuid: x", std::string(65, 'a')}) {
        androidId = bad;
        DeviceFacts other;
        Java::DescribeDevice(other);
        EXPECT_EQ(other.uniqueId, "") << bad;
    }
}

TEST_F(DeviceTest, AJavaSystemThatCannotTellLeavesTheFactsAsTheyAre) {
    // What the system answers and what must come of it; an empty JavaValue stands for no answer.
    struct Answers {
        JavaValue maker, model, release;
        std::string expectedModel, expectedSystem;
    };
    // No answer and an empty text count the same. With only one of maker and model the other
    // stands alone, without a stray space. The system's name needs the release, so the API level
    // 34 by itself leaves it as it was.
    const std::vector<Answers> cases{
        {{}, {}, {}, "kept", "kept"},
        {std::string(), std::string(), std::string(), "kept", "kept"},
        {{}, std::string("Pixel 7a"), std::string("14"), "Pixel 7a", "Android OS 14 / API-34"},
        {std::string("Google"), {}, {}, "Google", "kept"},
    };
    for (const Answers& answers : cases) {
        DesktopJava::Class("android.os.Build")
            .Field("MANUFACTURER", answers.maker)
            .Field("MODEL", answers.model);
        DesktopJava::Class("android.os.Build$VERSION").Field("RELEASE", answers.release).Field("SDK_INT", 34);
        // Values set beforehand show whether a fact was left alone or overwritten with nothing.
        DeviceFacts facts{.model = "kept", .operatingSystem = "kept"};
        Java::DescribeDevice(facts);
        EXPECT_EQ(facts.model, answers.expectedModel) << answers.expectedModel;
        EXPECT_EQ(facts.operatingSystem, answers.expectedSystem) << answers.expectedModel;
    }
}

// A phone's regional preferences, as the first day of the week, come as extensions of its language tag.
TEST_F(DeviceTest, AJavaSystemsCultureIsItsLanguageAndRegion) {
    std::string tag;
    const JavaObject locale =
        JavaStandIn::Make("java.util.Locale")
            ->Method("toLanguageTag", [&](const JavaArguments&) { return JavaValue(tag); })
            .Handle();
    DesktopJava::Class("java.util.Locale").Returns("getDefault", locale);
    // The tag is cut before the single letter u or x that begins its extensions; a language
    // without a region stays as it is.
    for (const auto& [given, culture] : std::vector<std::pair<std::string, std::string>>{
             {"hi-IN", "hi-IN"},
             {"hi-IN-u-fw-mon-mu-celsius", "hi-IN"},
             {"hi-IN-x-lvariant-xx", "hi-IN"},
             {"en-US-u-nu-latn", "en-US"},
             {"kn", "kn"},
         }) {
        tag = given;
        DeviceFacts facts;
        Java::DescribeDevice(facts);
        EXPECT_EQ(facts.culture, culture) << given;
    }
}

TEST_F(DeviceTest, JavaStandInsGetTypedArgumentsAndMistakesThrow) {
    JavaArguments received;
    DesktopJava::Class("test.Plugin")
        .Method("send", [&](const JavaArguments& arguments) { received = arguments; })
        .Constructor([](const JavaArguments& arguments) {
            return JavaStandIn::Make("test.Plugin")->Returns("name", arguments.at(0)).Handle();
        });
    const JavaObject plugin = JavaObject::Class("test.Plugin");
    const JavaObject instance = JavaObject::New("test.Plugin", "first");

    plugin.Call("send", "text", 1, std::int64_t{2}, true, instance);
    // The types must survive along with the values: a literal arrives as a string, and 1 and 2
    // remain integers of different widths.
    EXPECT_TRUE((received == JavaArguments{std::string("text"), 1, std::int64_t{2}, true, instance}));
    EXPECT_EQ(instance.Call<std::string>("name"), "first");

    // The mistakes in turn: an unknown class, method and field, a text asked for as an int, and a
    // call on no object.
    EXPECT_THROW(JavaObject::Class("test.Missing"), JavaException);
    EXPECT_THROW(plugin.Call("missing"), JavaException);
    EXPECT_THROW(plugin.Get<int>("missing"), JavaException);
    EXPECT_THROW(instance.Call<int>("name"), JavaException);
    EXPECT_THROW(JavaObject().Call("send"), JavaException);
}

}  // namespace
}  // namespace engine
