#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace test {

/// Collects the engine's log while it lives.
class LogRecorder : public engine::Object {
public:
    LogRecorder();

    std::vector<std::string> Texts(engine::LogKind kind) const;
    /// The errors, failed assertions and exceptions so far.
    std::vector<std::string> Problems() const;
    /// Whether any entry so far contains `text`.
    bool Contains(std::string_view text) const;
    void Clear() { mEntries.clear(); }

private:
    std::vector<engine::LogEntry> mEntries;
};

/// A running engine on a stepped clock, without a screen. It is an Object, so a test can be the
/// receiver of its own callbacks: `{this, [&] { ... }}`.
class EngineTest : public testing::Test, public engine::Object {
protected:
    static constexpr double kFrameSeconds = 1.0 / 30;

    EngineTest();
    ~EngineTest() override;

    /// One frame at the clock's present time.
    virtual void RunOneFrame() { engine::Runtime::RunFrame(); }

    void RunFrames(int count = 1);
    void RunFor(double seconds);
    /// Runs frames until `condition` holds; false when `seconds` of engine time were not enough.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double seconds = 60);
    /// For work on other threads: runs frames while the engine's clock stands still, until
    /// `condition` holds. False after 20 s on the real clock.
    [[nodiscard]] bool Await(const std::function<bool()>& condition);

    /// A new root object with one component.
    template <class T>
    static engine::Ref<T> Make(std::string name = "Test") {
        return engine::SceneObject::Make(std::move(name))->AddComponent<T>();
    }

    /// Builds one object from scene data and wakes it. Its classes must be registered.
    static engine::Ref<engine::SceneObject> Build(std::string_view json,
                                                  const engine::Ref<engine::Transform>& parent = nullptr);

    engine::SteppedClock mClock;
    LogRecorder mLog;
};

}  // namespace test
