#pragma once

namespace engine {

/// So that a flood of something costs a handful however long the module runs: a few may go at once,
/// and the budget regains one every `refillSeconds` of the engine's real-time clock, up to the burst.
class Budget {
public:
    constexpr Budget(double burst, double refillSeconds)
        : mBurst(burst), mRefillSeconds(refillSeconds), mLeft(burst) {}

    /// Takes one; false when there is none to take.
    bool Take();
    /// Gives one back, for something that was taken for and did not happen.
    void GiveBack();

private:
    void Refill();

    double mBurst;
    double mRefillSeconds;
    double mLeft;
    double mRefilledAt = 0;
};

}  // namespace engine
