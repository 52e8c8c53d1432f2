#pragma once

#include "engine/core/Object.h"

/// Assets and templates whose owner has let go of them, but which may still be in use. Each is destroyed by
/// the first sweep that finds no reference to it.
namespace engine::Orphans {

/// The references to an asset, or to any part of a template.
long CountReferences(const Object& object);

/// `ownReferences` is how many of them a template holds to itself.
void Add(const Ref<Object>& object, long ownReferences = 0);

/// What only the destroyed ones referred to follows them over the next frames.
void Sweep();

}  // namespace engine::Orphans
