#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace engine {
class Text;
}

namespace QuivaneGames::UI {

/// Keeps the text on its object in the selected language, from its first frame on.
class UILocalize : public engine::Component {
public:
    static void Describe(engine::Type<UILocalize>& type);

    void OnLocalize();

    /// When empty, what the text says at first is the key.
    std::string key;

protected:
    void OnEnable() override;
    void OnStart() override { Begin(); }

    void Begin();
    virtual void PrepareLabel(engine::Text& /*label*/) {}

private:
    bool mStarted = false;
};

/// The same from the moment it wakes, and in the language's font.
class UILocalizeRLB : public UILocalize {
protected:
    void OnCreate() override { Begin(); }
    void OnStart() override {}
    void PrepareLabel(engine::Text& label) override;
};

}  // namespace QuivaneGames::UI
