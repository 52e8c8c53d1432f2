/*
 * Spins a row of reels, each to a chosen symbol. `KickOff` adds a window per stop index; the
 * window works out its stops, has its strip filled with sprites and starts the spin from the
 * strip's callback. The strip runs downwards in local y, jumps up by one round whenever it has
 * reached 0, and is placed on its exact stop at the end.
 */
#include "ui/rewards/SlotMachine.h"

#include "engine/assets/Sprite.h"
#include "engine/canvas/layout/Fitters.h"
#include "engine/canvas/layout/LayoutGroup.h"
#include "engine/core/Time.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames::SlotMachine {

using engine::Time;

void UiReelBehaviour::Init(const Symbols& spritesPerReel, int spaceBetweenTwoSymbolsInSameReel,
                           const engine::Callback<>& onSlotMachineSetUpDone) {
    const auto layout = GetComponent<engine::VerticalLayout>();
    engine::Padding padding = layout->GetPadding();
    // The gap below the last symbol equals the gaps between symbols, so one round is the number of
    // symbols times height plus spacing.
    padding.bottom = static_cast<float>(spaceBetweenTwoSymbolsInSameReel);
    layout->SetSpacing(padding.bottom);
    layout->SetPadding(padding);
    for (const engine::Ref<engine::Sprite>& sprite : spritesPerReel) {
        if (const Item symbol = AddWidget("Symbol")) {
            symbol->SetSprite(sprite);
        }
    }
    // Layout and fitter are switched on only when all the symbols are in place.
    layout->SetEnabled(true);
    if (const auto fitter = GetComponent<engine::ContentFitter>()) {
        fitter->SetEnabled(true);
    }
    // Comes last because the callback starts the spin.
    onSlotMachineSetUpDone();
}

void UiSlotBehaviour::Describe(engine::Type<UiSlotBehaviour>& type) {
    type.Extends<UiItem>()
        .Field("_AnimationCurve", &UiSlotBehaviour::_AnimationCurve)
        .Field("_UiReelBehaviour", &UiSlotBehaviour::_UiReelBehaviour)
        .Field("_HasSpringEffect", &UiSlotBehaviour::_HasSpringEffect)
        .Field("_SpringEffectDistance", &UiSlotBehaviour::_SpringEffectDistance)
        .Field("_SpringEffectDuration", &UiSlotBehaviour::_SpringEffectDuration)
        .Field("_SpringEffectSpeed", &UiSlotBehaviour::_SpringEffectSpeed);
}

void UiSlotBehaviour::Init(float rotationTime, int valueToStopAt, const Symbols& spritesPerReel,
                           int spaceBetweenTwoSymbolsInSameReel) {
    const int count = static_cast<int>(spritesPerReel.size());
    const float unit = Height() + static_cast<float>(spaceBetweenTwoSymbolsInSameReel);
    // The y of a full round, from which the strip starts again: height 100, spacing 10 and 5
    // symbols give 550.
    mMaxYPosReelCanGoTo = static_cast<int>(std::ceil(unit * static_cast<float>(count)));
    // Must come before the strip's `Init`, whose callback looks up the stop.
    PopulateReelStopPositions(Height(), count, spaceBetweenTwoSymbolsInSameReel);
    const auto spin = [this, rotationTime, valueToStopAt] {
        // An index without a symbol is logged and its reel stays still.
        if (const auto stop = mReelIndexUnitsPair.find(valueToStopAt); stop != mReelIndexUnitsPair.end()) {
            StartRoutine(SpinReel(rotationTime, stop->second));
        } else {
            QzDebug::LogError(Format("{0} has no symbol {1} to stop at", Owner()->Path(), valueToStopAt));
        }
    };
    _UiReelBehaviour->Init(spritesPerReel, spaceBetweenTwoSymbolsInSameReel, {this, spin});
}

void UiSlotBehaviour::SnapToExactPosition(int yStopPos) {
    SetStripY(static_cast<float>(yStopPos));
}

// Works out travel and resting y for each symbol, for a strip that starts at 0. With height 100,
// spacing 10 and 5 symbols a round is 550. Symbol 1 travels 440 and rests at 110. Symbol 3 counts
// as near: it travels 550 + 220 = 770 and rests at 1100 - 770 = 330. The resting y is thus the
// symbol's index times 110 in both cases.
void UiSlotBehaviour::PopulateReelStopPositions(float height, int symbolCount, int spacing) {
    const float unit = height + static_cast<float>(spacing);
    const int total = static_cast<int>(unit) * symbolCount;
    mReelIndexUnitsPair.clear();
    for (int symbol = 0; symbol < symbolCount; ++symbol) {
        // A symbol of the second half is so near that the strip goes round once more.
        const bool isNear = symbol > symbolCount / 2;
        const float beyondOneRound = unit * static_cast<float>(isNear ? symbolCount - symbol : -symbol);
        const int units = static_cast<int>(static_cast<float>(total) + beyondOneRound);
        mReelIndexUnitsPair[symbol] = {units, (isNear ? 2 * total : total) - units};
    }
}

engine::Routine UiSlotBehaviour::SpinReel(float rotationTime, ReelUnits stop) {
    const auto total = static_cast<float>(stop.UnitsToMove);
    float moved = 0;
    float timer = 0;
    // Ends on time or on distance, whichever comes first. A time of 0 skips the loop, and with it
    // the divisions by that time.
    while (timer < rotationTime && moved < total) {
        // The factor 2 makes up for a curve whose mean is one half. At full speed, a travel of 440
        // in 2 seconds moves 8.8 in a frame of 0.02 seconds.
        const float step =
            total * Time::Delta() * _AnimationCurve.Evaluate(timer / rotationTime) * 2 / rotationTime;
        SetStripY((StripY() <= 0 ? static_cast<float>(mMaxYPosReelCanGoTo) : StripY()) - step);
        // The distance is summed apart from y, which jumps at each round.
        moved += step;
        timer += Time::Delta();
        co_await engine::EndOfFrame();
    }
    // With a speed of 0 the clock in `Spring` would stand still and the routine would never end.
    if (_HasSpringEffect && _SpringEffectSpeed > 0) {
        const float y = StripY();
        co_await Spring(y, y - _SpringEffectDistance);
        co_await Spring(y - _SpringEffectDistance, y);
    }
    // Makes up for what frame steps, the jump at each round or an early end of the loop left over.
    SnapToExactPosition(stop.YStopPos);
}

engine::Routine UiSlotBehaviour::Spring(float fromY, float toY) {
    float clock = 0;
    while (clock < _SpringEffectDuration) {
        clock += Time::Delta() * _SpringEffectSpeed;
        SetStripY(engine::Lerp(fromY, toY, clock / _SpringEffectDuration));
        co_await engine::EndOfFrame();
    }
}

float UiSlotBehaviour::StripY() const {
    return _UiReelBehaviour->GetTransform()->LocalPosition().y;
}

// Keeps x and sets z to 0.
void UiSlotBehaviour::SetStripY(float y) {
    engine::Transform& strip = *_UiReelBehaviour->GetTransform();
    strip.SetLocalPosition({strip.LocalPosition().x, y, 0});
}

void UiSlotMachine::Describe(engine::Type<UiSlotMachine>& type) {
    type.Extends<UiMenu>()
        .Field("_SpinTime", &UiSlotMachine::_SpinTime)
        .Field("_TimeOffset", &UiSlotMachine::_TimeOffset)
        .Field("_IndicesToStopReelAt", &UiSlotMachine::_IndicesToStopReelAt)
        .Field("_SpritesPerReel", &UiSlotMachine::_SpritesPerReel)
        .Field("_SpaceBetweenTwoSymbolsInSameReel", &UiSlotMachine::_SpaceBetweenTwoSymbolsInSameReel)
        .Method("OnSpinComplete", &UiSlotMachine::OnSpinComplete);
}

// With the defaults the 17th reel reaches the limit, 2 + 16 * 0.5 = 10 seconds; later ones stop
// together with it.
float UiSlotMachine::ClampRotationTimeForReelUnderConsideration(float rotationTime) {
    return std::clamp(rotationTime, MIN_RANGE_FOR_SPIN_TIME, MAX_RANGE_FOR_SPIN_TIME);
}

void UiSlotMachine::KickOff(std::vector<int> indicesToStopReelAt) {
    // The name must be the one registered in `Describe`.
    CallAfter("OnSpinComplete", _SpinTime);
    _IndicesToStopReelAt = std::move(indicesToStopReelAt);
    float spinTime = _SpinTime;
    for (const int stopIndex : _IndicesToStopReelAt) {
        if (const auto reel = AddWidget<UiSlotBehaviour>("Slot")) {
            reel->Init(ClampRotationTimeForReelUnderConsideration(spinTime), stopIndex, _SpritesPerReel,
                       _SpaceBetweenTwoSymbolsInSameReel);
        }
        // Grows even when no widget was added, so a reel's time depends only on its place in the
        // list: 2, 2.5, 3 seconds and so on with the defaults.
        spinTime += _TimeOffset;
    }
}

}  // namespace QuivaneGames::SlotMachine
