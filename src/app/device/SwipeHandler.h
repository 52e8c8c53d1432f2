#pragma once

#include <cstdint>

#include "app/BaseBehaviour.h"

namespace QuivaneGames {

enum class SwipeDirection : std::uint8_t { None, Up, Down, Right, Left };

struct SigOnSwipe : Signal<SwipeDirection> {};

/// Recognises a quick swipe anywhere on the screen. Where SigOnSwipe is not bound it does nothing.
class SwipeHandler : public BaseBehaviour {
public:
    enum class Axis : std::uint8_t { None, Horizontal, Vertical, Both };

    static void Describe(engine::Type<SwipeHandler>& type);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    /// An exact diagonal counts as vertical.
    SwipeDirection DirectionOf(engine::Vec2 movement) const;

    Axis _AllowedDirection = Axis::Both;
    float _MaxSwipeTime = 0.5F;
    /// As a fraction of the screen, like the positions below.
    float _MinSwipeDistance = 0.17F;

    InjectSignal<SigOnSwipe> mSigOnSwipe{this};
    float mMinDistanceSqr = 0;
    engine::Vec2 mStartPos{0};
    double mStartTime = 0;
};

}  // namespace QuivaneGames
