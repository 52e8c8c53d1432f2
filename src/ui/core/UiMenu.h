#pragma once

#include "ui/core/UiBase.h"
#include "ui/core/WidgetList.h"

namespace QuivaneGames::UI {

/// A screen that holds a list of widgets.
class UiMenu : public UiBase, public WidgetList {
public:
    static void Describe(engine::Type<UiMenu>& type);

    UiMenu() : WidgetList(static_cast<engine::Component&>(*this)) {}

    using WidgetList::GetChildren;
    std::vector<Item> GetChildren() override;

    using WidgetList::Sort;
    /// Sorts the active widgets of class T.
    template <class T>
    void Sort(const std::function<int(const engine::Ref<T>&, const engine::Ref<T>&)>& compare) {
        Arrange(GetChildren<T>(false), compare);
    }

    void RegisterID() {}

    /// When set, answers `GetChildren()`.
    std::function<std::vector<Item>(UiMenu&)> GetChildItemsFun;

protected:
    void OnStart() override;
    float ScrollingUpdateDelay() const override;
};

/// A list of widgets that is not a screen.
class UiContainer : public engine::Component, public WidgetList {
public:
    static void Describe(engine::Type<UiContainer>& type);

    UiContainer() : WidgetList(static_cast<engine::Component&>(*this)) {}

protected:
    void OnStart() override { StartList(); }
    float ScrollingUpdateDelay() const override { return 0.25F; }
};

}  // namespace QuivaneGames::UI
