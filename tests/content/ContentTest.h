#pragma once

#include "content/ResourceManager.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"
#include "support/TestBindings.h"

namespace QuivaneGames {

/// A device with a private copy of the packed test content, and a content server for builds that use one.
class ContentTest : public test::EngineTest {
protected:
    /// The final events that one caller of Load has had.
    struct Answers : engine::Object {
        ResourceCallback Callback();
        bool Are(ResourceEvent only) const { return events == std::vector{only}; }

        std::vector<ResourceEvent> events;
        ResourceObject loaded;
    };

    ContentTest();

    std::filesystem::path Shipped(const std::string& name) const {
        return mDevice.Path() / "app/Data" / name;
    }
    /// Makes this a build that fetches from mServer.
    void UseContentServer();
    /// Serves a new version of the item and lists it. Returns its path on the server.
    std::string Publish(const std::string& name, const std::string& contents);
    /// The file of a bundle with the one text asset "Name".
    std::string BundleWithName(const std::string& bundle, const std::string& text) const;

    void Init();
    /// Loads and waits for the answer.
    Answers Load(const std::string& path, ResourceType type);
    /// Runs enough frames for unloads and those that they cause.
    void Settle() { RunFrames(4); }
    /// 0 for what is not loaded.
    static int References(const std::string& key);
    int RequestsFor(const std::string& path) const;
    /// Whether the in-memory debug log has the text.
    static bool Logged(std::string_view text);

    static constexpr const char* kListPath = "/app/Android/version_list.json/current";

    test::TempFolder mDevice;
    support::LoopbackServer mServer;
    engine::Ref<test::TestBindings> mBindings;
    std::vector<std::string> mMilestones;
    VersionList mPublished;
};

}  // namespace QuivaneGames
