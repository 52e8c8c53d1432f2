/*
 * Supplies time and a screen's shape without a window: waiting sleeps on the running clock if
 * there is one, and otherwise just moves the stepped clock on.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

namespace engine {

const Clock& HeadlessPlatform::GetClock() const {
    if (mRunningClock) {
        return *mRunningClock;
    }
    return mSteppedClock;
}

void HeadlessPlatform::WaitUntil(double time) {
    if (mRunningClock) {
        mRunningClock->SleepUntil(time);
    } else {
        // The lower bound of 0 keeps a time already past from turning the clock back.
        mSteppedClock.Advance(std::max(time - mSteppedClock.Monotonic(), 0.0));
    }
}

void HeadlessPlatform::SetSize(int width, int height) {
    // A resize that stays landscape, or stays portrait, keeps the exact orientation set before.
    if (const ScreenOrientation lies = OrientationOfWindow(width, height);
        IsLandscape(lies) != IsLandscape(mDisplay.orientation)) {
        mDisplay.orientation = lies;
    }
    mDisplay.width = width;
    mDisplay.height = height;
}

void HeadlessPlatform::SetOrientation(ScreenOrientation orientation) {
    if (orientation == ScreenOrientation::Unknown || orientation == ScreenOrientation::AutoRotation) {
        return;
    }
    // A 1920 by 1080 landscape screen asked for portrait becomes 1080 by 1920; between two
    // landscape orientations the size stays.
    if (IsLandscape(orientation) != IsLandscape(mDisplay.orientation)) {
        std::swap(mDisplay.width, mDisplay.height);
    }
    mDisplay.orientation = orientation;
}

}  // namespace engine
