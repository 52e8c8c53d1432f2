#include "ui/core/UiMenu.h"

#include "engine/core/Time.h"

namespace QuivaneGames::UI {

void UiMenu::Describe(engine::Type<UiMenu>& type) {
    DescribeList(type.Extends<UiBase>());
}

void UiMenu::OnStart() {
    UiBase::OnStart();
    StartList();
}

std::vector<UiMenu::Item> UiMenu::GetChildren() {
    return GetChildItemsFun ? GetChildItemsFun(*this) : WidgetList::GetChildren();
}

float UiMenu::ScrollingUpdateDelay() const {
    return engine::Time::Delta();
}

void UiContainer::Describe(engine::Type<UiContainer>& type) {
    DescribeList(type.Extends<Component>());
}

}  // namespace QuivaneGames::UI
