#pragma once

#include <optional>
#include <string>

#include "ioc/Signal.h"

namespace QuivaneGames::Tutorials {

class TutorialData;

/// The tutorial's name, and whether to play it even when it is complete.
struct SigPlayTutorial : Signal<std::string, bool> {};
/// Ends the current tutorial as skipped.
struct SigStopTutorial : Signal<> {};
struct SigPauseTutorial : Signal<bool> {};
/// Jumps to the step of that index, without its delay.
struct SigSetTutorialStep : Signal<int> {};
struct SigGoToNextStep : Signal<> {};
/// Shows or hides the current step's cut-out.
struct SigShowMask : Signal<bool> {};
struct SigDestroyTutorials : Signal<> {};

struct SigTutorialStarted : Signal<std::string, engine::Ref<TutorialData>> {};
/// The tutorial, whether it was skipped, and if so at which step.
struct SigTutorialComplete : Signal<std::string, bool, std::optional<std::string>> {};
/// The tutorial, the step's name and index, and whether it is being entered or left.
struct SigOnTutorialStep : Signal<std::string, std::string, int, bool> {};
struct SigOnTutorialStepSetupDone : Signal<std::string, std::string, int, bool> {};
/// The hand has tapped; passes the step's name.
struct SigOnHandTap : Signal<std::string> {};

}  // namespace QuivaneGames::Tutorials
