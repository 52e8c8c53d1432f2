#pragma once

#include <any>

#include "engine/scene/Component.h"
#include "foundation/IExposeData.h"

namespace QuivaneGames {

/// Answers the system's low-memory warning by freeing unused assets. A second one destroys its own object.
class MemoryManager : public engine::Component, public IExposeData {
public:
    static void Describe(engine::Type<MemoryManager>& type);

    void ReceivedMemoryWarning();
    std::any ExposeData() const override { return {}; }

    /// Counts down, once, the seconds for which the component stays enabled.
    float _UnloadWaitTime = 10;
    bool _DontDestroyOnLoad = false;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<MemoryManager> mInstance;
};

}  // namespace QuivaneGames
