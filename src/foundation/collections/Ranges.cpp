/*
 * Registers the bounds of the two range types with the engine and gives each a random pick and a
 * text form.
 */
#include "foundation/collections/Ranges.h"

#include "engine/core/Random.h"
#include "foundation/text/Format.h"

namespace QuivaneGames {

void FloatRange::Describe(engine::Type<FloatRange>& type) {
    // The names are plain text, so renaming a member leaves the registered name unchanged.
    type.Field("_Min", &FloatRange::_Min).Field("_Max", &FloatRange::_Max);
}

float FloatRange::GetRandomValue() const {
    return engine::Random::Range(_Min, _Max);
}

std::string FloatRange::ToString() const {
    return Format("Min : {0}, Max : {1}", _Min, _Max);
}

void IntRange::Describe(engine::Type<IntRange>& type) {
    type.Field("_Min", &IntRange::_Min).Field("_Max", &IntRange::_Max);
}

int IntRange::GetRandomValue() const {
    // With bounds 1 and 3 this gives 1 or 2.
    return engine::Random::Range(_Min, _Max);
}

std::string IntRange::ToString() const {
    return Format("Min : {0}, Max : {1}", _Min, _Max);
}

}  // namespace QuivaneGames
