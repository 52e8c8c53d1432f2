#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// The marker of one touch.
class TouchItem : public engine::Component {
public:
    static void Describe(engine::Type<TouchItem>& type);

    /// Shows it for `_HoldTime` seconds from now.
    void Show();

private:
    float _HoldTime = 1;
};

/// Marks where fingers come down; holding three for `_WaitTime` seconds switches that on or off.
/// It removes itself on its first frame, so that no player meets it; a testers' build overrides OnStart.
class ShowTouches : public engine::Component {
public:
    static void Describe(engine::Type<ShowTouches>& type);

protected:
    void OnStart() override { engine::Destroy(Owner()); }
    void OnUpdate() override;

private:
    void WatchForSwitch();
    const engine::Ref<TouchItem>& MarkerAt(std::size_t index);

    engine::Ref<TouchItem> _Template;
    float _WaitTime = 5;

    std::vector<engine::Ref<TouchItem>> mTouches;
    bool mShowTouches = false;
    float mElapsedTime = 0;
};

}  // namespace QuivaneGames
