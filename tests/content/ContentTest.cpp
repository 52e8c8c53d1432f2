/*
 * Gives the content tests a device of their own: a copy of the packed content, empty data and
 * cache folders, and the signals that loading needs. By default the content is local;
 * UseContentServer switches to the loopback server, and Publish then adds changed items to the
 * list served there. Init has to finish before Load is used. The helpers that wait do so by
 * running frames, and the others read references, requests and log entries to show what loading
 * did.
 */
#include "ContentTest.h"

#include "content/ContentTypes.h"
#include "content/FrameworkEventManager.h"
#include "content/UpdateManager.h"
#include "content/loading/LoadAsset.h"
#include "content/loading/Resource.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/ContentFolder.h"
#include "engine/device/Device.h"
#include "engine/device/Preferences.h"
#include "foundation/ExtensionMethods.h"
#include "foundation/QzDebug.h"
#include "foundation/config/ProductSettings.h"

namespace QuivaneGames {

using engine::Files;

ResourceCallback ContentTest::Answers::Callback() {
    return {this, [this](ResourceEvent event, const auto&, const ResourceObject& object, const auto&) {
                // Progress is left out, so a list that is not empty means that an answer has come,
                // which is what Load waits for. A later answer replaces the loaded object.
                if (event != ResourceEvent::PROGRESS) {
                    events.push_back(event);
                    loaded = object;
                }
            }};
}

ContentTest::ContentTest() {
    engine::ContentFolder::Use("content-content");
    copy(engine::ContentFolder::Path(), mDevice.Path() / "app", std::filesystem::copy_options::recursive);
    // From here on the copy is the content folder, so a test may change or delete files without
    // touching the packed content.
    engine::ContentFolder::Use(mDevice.Path() / "app");
    engine::Device::Facts().dataFolder = mDevice.Path() / "data";
    engine::Device::Facts().cacheFolder = mDevice.Path() / "cache";
    engine::Preferences::Open(mDevice.Path() / "data/preferences.json");
    RegisterContentTypes();
    // Logged searches for messages of these two groups, so they have to be switched on.
    QzDebug::AddMask("Resources,UpdateManager");

    mBindings = test::TestBindings::Start([](test::TestBindings& bindings) {
        bindings
            .BindSignals<SigSendFrameworkEvent, SigSceneReady, SigLoadAssetFromBundle, SigGetVersionListHash,
                         SigTimerRegister, SigTimerUnregister, SigTimerUnregisterAll,
                         UpdateManager::SigAssetUpdated, UpdateManager::SigCheckForAssetUpdate>();
        bindings.On<SigLoadAssetFromBundle>().Do<CmdLoadAssetFromBundle>();
    });
    // Listens before FrameworkEventManager is made, so that no milestone sent after that is
    // missed.
    mBindings->GetSignal<SigSendFrameworkEvent>()->AddListener(
        {this, [this](const std::string& name) { mMilestones.push_back(name); }});
    Make<FrameworkEventManager>();
}

void ContentTest::UseContentServer() {
    const auto settings = ProductSettings::pInstance();
    settings->_LocalBuild = false;
    settings->_CDNPaths._Paths = {{PlatformUtilities::Environment::live, mServer.Url("")}};
    // The same word ends kListPath: the hash is part of the address from which the list is
    // fetched.
    AsyncLoader::VersionListHash = "current";
    const std::string shipped = Files::ReadText(Shipped("version_list.json"));
    // Starts as the shipped list, so a published item is the one difference between server and
    // app.
    mPublished = ExtensionMethods::FromJson<VersionList>(shipped);
    mServer.Serve(kListPath, {.body = shipped});
}

std::string ContentTest::Publish(const std::string& name, const std::string& contents) {
    // The path ends in the hash of the contents, so changed contents get a new path. The list is
    // served again at its old path with the new hash and size.
    mPublished[name] = {engine::ContentHash(contents), contents.size()};
    mServer.Serve(kListPath, {.body = ExtensionMethods::ToJson(mPublished)});
    const std::string path = "/app/Android/" + name + "/" + mPublished[name].hash;
    mServer.Serve(path, {.body = contents});
    return path;
}

std::string ContentTest::BundleWithName(const std::string& bundle, const std::string& text) const {
    const auto file = mDevice.Path() / "draft";
    // The name goes into the JSON as it is, so it must hold no quotes or backslashes.
    const std::string index = R"({"name":")" + bundle + R"(","assets":{"Name":{"kind":"text","source":""}}})";
    engine::BundleArchive::Write(file, {{engine::BundleArchive::kIndex, {index}}, {"Name", {text}}});
    return Files::ReadText(file);
}

void ContentTest::Init() {
    int calls = 0;
    ResourceManager::Init({this, [&calls] { ++calls; }});
    ASSERT_TRUE(Await([&] { return calls > 0; }));
    // The extra frames give a wrong second callback time to arrive before the count is checked.
    Settle();
    ASSERT_EQ(calls, 1);
}

ContentTest::Answers ContentTest::Load(const std::string& path, ResourceType type) {
    Answers answers;
    ResourceManager::Load(path, answers.Callback(), type);
    // EXPECT, because ASSERT works only in functions that return void. After a timeout the caller
    // gets an Answers without events.
    EXPECT_TRUE(Await([&] { return !answers.events.empty(); })) << path;
    return answers;
}

int ContentTest::References(const std::string& key) {
    const auto resource = ResourceManager::GetResource(key);
    return resource ? resource->pRefCount() : 0;
}

int ContentTest::RequestsFor(const std::string& path) const {
    // Compares the complete target, so a path that merely begins the same is not counted, while
    // repeated requests are.
    return static_cast<int>(
        std::ranges::count(mServer.Requests(), path, &support::LoopbackServer::Request::target));
}

bool ContentTest::Logged(std::string_view text) {
    return std::ranges::any_of(QzDebug::mDebugLogs(),
                               [&](const auto& entry) { return Strings::Contains(entry.logString, text); });
}

}  // namespace QuivaneGames
