#pragma once

#include <vector>

#include "engine/canvas/Screen.h"
#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Announces each turn of the screen. Kept across scenes.
class Orientation : public engine::Component {
public:
    static inline engine::Event<engine::ScreenOrientation> OnOrientationChange;

    /// The screen's size in pixels when the component woke.
    static inline int Width = 0;
    static inline int Height = 0;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::ScreenOrientation mPrevOrientation = engine::ScreenOrientation::Unknown;
};

/// When it wakes in an orientation that is not allowed, turns the screen to the first allowed one and
/// deactivates its own object. An empty list allows all.
class SetOrientation : public engine::Component {
public:
    static void Describe(engine::Type<SetOrientation>& type);

protected:
    void OnCreate() override;

private:
    bool ShouldChangeOrientation() const;

    std::vector<engine::ScreenOrientation> _AllowedOrientations;
};

}  // namespace QuivaneGames
