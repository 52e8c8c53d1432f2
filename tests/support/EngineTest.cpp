/*
 * Steps the engine from a test on a clock that moves only when told to. RunFrames advances that
 * clock before each frame, and RunFor and RunUntil build on it; Await instead runs frames with the
 * clock still and measures its limit in real time. The fixture installs its clock and a fixed
 * random seed on construction, and the recorder filters the entries that its log listener has
 * gathered.
 */
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Random.h"
#include "engine/scene/SceneData.h"

namespace test {

using namespace engine;

LogRecorder::LogRecorder() {
    Log::AddListener({this, [this](const LogEntry& entry) { mEntries.push_back(entry); }});
}

std::vector<std::string> LogRecorder::Texts(LogKind kind) const {
    std::vector<std::string> texts;
    for (const LogEntry& entry : mEntries) {
        if (entry.kind == kind) {
            texts.push_back(entry.text);
        }
    }
    return texts;
}

std::vector<std::string> LogRecorder::Problems() const {
    std::vector<std::string> texts;
    for (const LogEntry& entry : mEntries) {
        if (entry.kind != LogKind::Info && entry.kind != LogKind::Warning) {
            texts.push_back(entry.text);
        }
    }
    return texts;
}

bool LogRecorder::Contains(std::string_view text) const {
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [&](const LogEntry& entry) { return entry.text.find(text) != std::string::npos; });
}

EngineTest::EngineTest() {
    Time::SetClock(&mClock);
    Random::Seed(1);
}

EngineTest::~EngineTest() {
    // Quit runs while the stepped clock is still installed; the clock is a member that dies after
    // this body, so the engine must let go of it here.
    Runtime::Quit();
    Time::SetClock(nullptr);
}

void EngineTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        mClock.Advance(kFrameSeconds);
        RunOneFrame();
    }
}

void EngineTest::RunFor(double seconds) {
    // Rounding absorbs floating-point error: 0.5 s gives 15 frames even if the quotient falls just
    // below 15, while 0.01 s gives none.
    RunFrames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, double seconds) {
    const double deadline = mClock.Monotonic() + seconds;
    // Testing the condition before the deadline lets the last frame still succeed.
    while (!condition()) {
        if (mClock.Monotonic() >= deadline) {
            return false;
        }
        RunFrames();
    }
    return true;
}

bool EngineTest::Await(const std::function<bool()>& condition) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
        RunOneFrame();
    }
    return true;
}

Ref<SceneObject> EngineTest::Build(std::string_view json, const Ref<Transform>& parent) {
    Ref<SceneObject> object = SceneData::BuildTemplate(nlohmann::ordered_json::parse(json), "test", nullptr);
    Scene::Add(object, parent);
    return object;
}

}  // namespace test
