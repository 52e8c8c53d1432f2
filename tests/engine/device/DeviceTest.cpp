#include <sys/resource.h>

#include <csignal>

#include "engine/core/Files.h"
#include "engine/device/DesktopJava.h"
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
    std::filesystem::path mFile = mFolder.Path() / "data" / "preferences.json";
};

TEST_F(DeviceTest, SavedPreferencesComeBackWithTheirKinds) {
    Preferences::Open(mFile);
    Preferences::SetInt("count", -7);
    Preferences::SetFloat("volume", 2);
    Preferences::SetString("name", "\"रुरा\"\n");
    Preferences::SetInt("gone", 1);
    Preferences::Save();
    Preferences::DeleteKey("gone");
    Preferences::Save();
    Preferences::SetInt("unsaved", 1);

    Preferences::Open(mFile);
    EXPECT_EQ(Preferences::GetInt("count"), -7);
    EXPECT_EQ(Preferences::GetFloat("volume"), 2);
    EXPECT_EQ(Preferences::GetString("name"), "\"रुरा\"\n");
    EXPECT_EQ(Preferences::GetInt("name", 5), 5);
    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_FALSE(Preferences::HasKey("unsaved"));
}

TEST_F(DeviceTest, DamagedPreferencesAreNamedAndSetAside) {
    const std::string deep = "{\"a\":" + std::string(200'000, '[') + std::string(200'000, ']') + "}";
    for (const std::string damaged : {"", "{\"count\": ", "[1]", "\xff\xfe", deep.c_str()}) {
        Files::Write(mFile, damaged);
        mLog.Clear();
        Preferences::Open(mFile);
        Preferences::SetInt("count", 1);
        Preferences::Save();
        Preferences::Open(mFile);

        EXPECT_THAT(mLog.Problems(), ElementsAre(HasSubstr(mFile.string())));
        EXPECT_EQ(Files::ReadText(mFile.string() + ".damaged"), damaged);
        EXPECT_EQ(Preferences::GetInt("count"), 1);
    }
}

TEST_F(DeviceTest, DyingInTheMiddleOfASaveLosesNothing) {
    Preferences::Open(mFile);
    Preferences::SetInt("count", 1);
    Preferences::Save();

    const auto saveUntilKilled = [] {
        const rlimit smallFiles{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &smallFiles);
        std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
        Preferences::SetString("big", std::string(100'000, 'x'));
        Preferences::Save();
    };
    EXPECT_EXIT(saveUntilKilled(), testing::KilledBySignal(SIGKILL), "");

    Preferences::Open(mFile);
    EXPECT_EQ(Preferences::GetInt("count"), 1);
}

TEST_F(DeviceTest, AFailedSaveIsReportedAndTriedAgain) {
    Preferences::Open(mFile);
    Files::Write(mFile.parent_path(), "a file where the folder should be");
    Preferences::SetInt("count", 1);
    Preferences::Save();
    EXPECT_THAT(mLog.Problems(), ElementsAre(HasSubstr("Cannot save the preferences")));

    std::filesystem::remove(mFile.parent_path());
    Preferences::Save();
    Preferences::Open(mFile);
    EXPECT_EQ(Preferences::GetInt("count"), 1);
}

TEST_F(DeviceTest, RemoteSettingsFallBackAndAnnounceUpdates) {
    float heard = 0;
    RemoteSettings::Updated().Add({this, [&] { heard = RemoteSettings::GetFloat("seconds", 5); }});
    RemoteSettings::Update({{"seconds", 8}, {"mail", "a@b"}});
    EXPECT_EQ(heard, 8);
    EXPECT_EQ(RemoteSettings::GetInt("mail", 3), 3);
    RemoteSettings::Update({});
    EXPECT_EQ(heard, 5);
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
    EXPECT_TRUE((received == JavaArguments{std::string("text"), 1, std::int64_t{2}, true, instance}));
    EXPECT_EQ(instance.Call<std::string>("name"), "first");

    EXPECT_THROW(JavaObject::Class("test.Missing"), JavaException);
    EXPECT_THROW(plugin.Call("missing"), JavaException);
    EXPECT_THROW(plugin.Get<int>("missing"), JavaException);
    EXPECT_THROW(instance.Call<int>("name"), JavaException);
    EXPECT_THROW(JavaObject().Call("send"), JavaException);
}

}  // namespace
}  // namespace engine
