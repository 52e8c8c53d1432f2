#pragma once

#include "engine/text/Text.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::UI {

/// A marquee: a text that is too long for its box runs through it to the left, followed by a copy. The text's
/// rectangle is as wide as the text, and it and the box have their pivots in the middle. The component is
/// enabled only while the text runs, and only then notices by itself that the text has changed.
class UiTextScroller : public engine::Component {
public:
    static void Describe(engine::Type<UiTextScroller>& type);

    /// Stops, measures the text and, if it is too long, starts again after `_StartDelay`.
    void Compute();
    void StartScrolling() { SetEnabled(true); }

    engine::Ref<engine::Transform> _TextItem;
    /// The box.
    engine::Ref<engine::Transform> _Parent;
    /// Units per second.
    float _Speed = 250;
    /// The gap between the text and its copy.
    float _Offset = 200;
    float _StartDelay = 3;

protected:
    void OnStart() override { Compute(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void OnTextChanged(const engine::Ref<engine::Text>& text);
    void PrepareCopy(const std::string& text);
    /// Puts a copy that has left the box at the other's far side.
    void Wrap(const engine::Ref<engine::Transform>& copy, const engine::Ref<engine::Transform>& other) const;

    engine::Ref<engine::Transform> _TextItemCloned;
    float mWidth = 0;
    engine::Rect mParentRect;
    /// The text's anchored position before it began to run.
    std::optional<engine::Vec2> mRestPosition;
};

}  // namespace QuivaneGames::UI
