/*
 * Keeps a fractional count that is topped up from elapsed time on each Take, so no timer is
 * needed: at 2 seconds a refill, 3 seconds add 1.5.
 */
#include "engine/core/Budget.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

bool Budget::Take() {
    Refill();
    if (mLeft < 1) {
        return false;
    }
    mLeft -= 1;
    return true;
}

void Budget::GiveBack() {
    mLeft = std::min(mBurst, mLeft + 1);
}

void Budget::Refill() {
    const double now = Time::RealSeconds();
    mLeft = std::min(mBurst, mLeft + (now - mRefilledAt) / mRefillSeconds);
    mRefilledAt = now;
}

}  // namespace engine
