#pragma once

#include "engine/controls/ScrollView.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::UI {

/// Tells a row when it scrolls into or out of a scroll view. The first look is not reported.
class UiVisibilityChangeNotify : public engine::Component {
public:
    static void Describe(engine::Type<UiVisibilityChangeNotify>& type);

    /// As of the last scroll event.
    bool pIsVisible();
    void OnScroll(engine::Vec2 delta);

    engine::Ref<engine::ScrollView> _ScrollRect;
    engine::Callback<engine::Ref<UiVisibilityChangeNotify>, bool> OnVisibilityChangeEvent;

protected:
    void OnStart() override;

private:
    std::optional<bool> mVisibilityStatus;
};

/// The same for a row that is moved behind a mask by other means; it looks every frame.
class UiVisibilityChangeNotifyMasked : public engine::Component {
public:
    enum class ScrollDirection { Vertical, Horizontal };

    static void Describe(engine::Type<UiVisibilityChangeNotifyMasked>& type);

    bool pIsVisible();

    ScrollDirection _ScrollDirection = ScrollDirection::Vertical;
    engine::Ref<engine::Transform> _MaskedRectTransform;
    engine::Callback<engine::Ref<UiVisibilityChangeNotifyMasked>, bool> OnVisibilityChangeEvent;

protected:
    void OnUpdate() override;

private:
    std::optional<bool> mVisibilityStatus;
};

}  // namespace QuivaneGames::UI
