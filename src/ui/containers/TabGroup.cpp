/*
 * Keeps a list of items sorted by their tab order and moves the focus through it. The list is
 * sorted once, on start; each Tab press then looks up the focused object in it and selects its
 * neighbour, wrapping at both ends.
 */
#include "ui/containers/TabGroup.h"

#include "engine/canvas/input/Input.h"
#include "engine/controls/Control.h"

namespace QuivaneGames::UI {

using engine::Focus;
using engine::Input;
using engine::KeyCode;

void TabGroupItem::Describe(engine::Type<TabGroupItem>& type) {
    type.Extends<Component>().Field("_TabOrder", &TabGroupItem::_TabOrder);
}

void TabGroup::Describe(engine::Type<TabGroup>& type) {
    type.Extends<Component>()
        .Field("_TabItems", &TabGroup::_TabItems)
        .Method("SetSelected", &TabGroup::SetSelected)
        .Method("OnTabPressed", &TabGroup::OnTabPressed);
}

void TabGroup::SetSelected(int index) {
    if (index >= 0 && index < std::ssize(_TabItems) && _TabItems[index]) {
        Focus::Select(_TabItems[index]->Owner());
    }
}

void TabGroup::OnStart() {
    // Empty entries must go first, since the sort reads each item's order.
    std::erase(_TabItems, engine::Ref<TabGroupItem>());
    // Stable, so items with equal orders, such as the default -1, keep their order in the list.
    std::ranges::stable_sort(_TabItems, {}, [](const auto& item) { return item->_TabOrder; });
    SetSelected(0);
}

void TabGroup::OnUpdate() {
    const engine::Ref<engine::SceneObject> selected = Focus::Selected();
    if (!Input::WasKeyPressed(KeyCode::Tab) || !selected || !selected->GetComponent<engine::Control>()) {
        return;
    }
    // Without this, a focused control that has no TabGroupItem would match an empty entry in the
    // search.
    std::erase(_TabItems, engine::Ref<TabGroupItem>());
    const auto current =
        std::find(_TabItems.begin(), _TabItems.end(), selected->GetComponent<TabGroupItem>());
    if (current != _TabItems.end()) {
        const auto count = std::ssize(_TabItems);
        const int step = Input::IsKeyHeld(KeyCode::LeftShift) ? -1 : 1;
        // Adding the count keeps the sum from going negative: with three items, a step back from 0
        // gives (0 - 1 + 3) % 3 = 2.
        SetSelected(static_cast<int>((current - _TabItems.begin() + step + count) % count));
    }
}

}  // namespace QuivaneGames::UI
