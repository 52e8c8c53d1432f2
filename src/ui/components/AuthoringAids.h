#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

// Components that scenes under construction carry. In a running game they do no more than log.

namespace QuivaneGames::UI {

/// Names preferences for authoring tools to clear, and complains when it was left in a scene.
class PlayerPrefsHelper : public engine::Component {
public:
    static void Describe(engine::Type<PlayerPrefsHelper>& type);

    bool _DeleteAll = false;
    std::vector<std::string> _Keys;

protected:
    void OnCreate() override;
};

/// The targets of a test panel's three buttons.
class UiFirebaseTest : public engine::Component {
public:
    static void Describe(engine::Type<UiFirebaseTest>& type);

    void OnClickException() { engine::Log::Info("OnClickException"); }
    void OnClickFirebaseEvent() { engine::Log::Info("OnClickFirebaseEvent"); }
    void OnClickFirebaseCustomEvent() { engine::Log::Info("OnClickFirebaseCustomEvent"); }
};

class WriteEXIF : public engine::Component {};

}  // namespace QuivaneGames::UI
