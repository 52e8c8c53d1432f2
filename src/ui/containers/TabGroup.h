#pragma once

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::UI {

/// Gives the control on its object a place in a TabGroup.
class TabGroupItem : public engine::Component {
public:
    static void Describe(engine::Type<TabGroupItem>& type);

    int _TabOrder = -1;
};

/// Moves the focus round its items with Tab, and back with the left Shift and Tab. It selects the first item
/// on its first frame, and leaves the key alone while none of its items has the focus.
class TabGroup : public engine::Component {
public:
    static void Describe(engine::Type<TabGroup>& type);

    /// An index outside the list is ignored.
    void SetSelected(int index);
    void OnTabPressed(int /*order*/) {}

    std::vector<engine::Ref<TabGroupItem>> _TabItems;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace QuivaneGames::UI
