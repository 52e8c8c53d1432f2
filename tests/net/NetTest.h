#pragma once

#include "foundation/QzDebug.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"
#include "support/TestBindings.h"

namespace test {

/// A running engine with this layer's log areas on and a server on loopback.
class NetTest : public EngineTest {
protected:
    NetTest() { QuivaneGames::QzDebug::AddMask("Game,Networking,WebService,Analytics,Purchasing"); }

    template <class... Signals>
    void Bind(const std::function<void(TestBindings&)>& more = nullptr) {
        mBindings = TestBindings::Start([&](TestBindings& bindings) {
            bindings.BindSignals<Signals...>();
            if (more) {
                more(bindings);
            }
        });
    }

    template <class Signal>
    engine::Ref<Signal> Get() const {
        return mBindings->GetSignal<Signal>();
    }

    /// Notes each dispatch of the signal in `mHeard`, as `label` and the values.
    template <class Signal>
    void Hear(const std::string& label) {
        Get<Signal>()->AddListener({this, [this, label](const auto&... values) {
                                        mHeard.push_back((label + ... + QuivaneGames::Concat(" ", values)));
                                    }});
    }

    /// Waits until `count` things have been heard, and hands them over.
    std::vector<std::string> Heard(std::size_t count = 0) {
        EXPECT_TRUE(Await([&] { return mHeard.size() >= count; }));
        return std::exchange(mHeard, {});
    }

    /// Whether the engine's log or the debug log, both of which get uploaded, contains `text`.
    bool Logged(const std::string& text) const {
        return mLog.Contains(text) || QuivaneGames::QzDebug::GetLogString().find(text) != std::string::npos;
    }

    /// A component whose fields `configure` sets before it wakes.
    template <class T>
    static engine::Ref<T> MakeWith(const std::function<void(T&)>& configure) {
        const auto object = engine::SceneObject::MakeTemplate("Test");
        const auto component = object->AddComponent<T>();
        configure(*component);
        engine::Scene::Add(object);
        return component;
    }

    support::LoopbackServer mServer;
    engine::Ref<TestBindings> mBindings;
    std::vector<std::string> mHeard;
};

}  // namespace test
