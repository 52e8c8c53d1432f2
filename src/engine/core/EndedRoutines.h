#pragma once

namespace engine::detail {

/// Destroys the local variables of the routines that have ended. The runtime does so before it frees any
/// object, because their destructors may still use the routine's owner.
void DropEndedRoutines();

}  // namespace engine::detail
