/*
 * Opens and closes the panels of an accordion. CacheItems() must run first, as it numbers the
 * items by which a selection is looked up. OnSelect() then makes sure the item has a panel and
 * passes through the overridable hooks to the item, which shows the panel right below itself or
 * hides it.
 */
#include "ui/containers/UiExpand.h"

#include "engine/controls/Scrollbar.h"
#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"

namespace QuivaneGames::UI {

using engine::Ref;

void UiExpandItem::Describe(engine::Type<UiExpandItem>& type) {
    type.Extends<UiItem>().Field("_ExpandBtn", &UiExpandItem::_ExpandBtn);
}

void UiExpandItem::OnExpand() {
    if (_ExpandBtn) {
        _ExpandBtn->PlayAnim("OnExpand");
    }
    mScrollRect->Owner()->SetActive(true);
    // By way of the end, since leaving a place before the item would shift the item's own.
    engine::Transform& panel = *mScrollRect->GetTransform();
    panel.SetAsLastSibling();
    panel.SetSiblingIndex(GetTransform()->SiblingIndex() + 1);
    if (const Ref<engine::Scrollbar>& bar = mScrollRect->GetScrollbar(engine::kVertical)) {
        // Scrolls to the top, which is value 1 on a bar that runs upwards and 0 otherwise.
        bar->SetValue(bar->Direction() == engine::TrackDirection::BottomToTop ? 1 : 0);
    }
}

void UiExpandItem::OnShrink() {
    if (_ExpandBtn) {
        _ExpandBtn->PlayAnim("OnShrink");
    }
    mScrollRect->Owner()->SetActive(false);
}

void UiExpand::Describe(engine::Type<UiExpand>& type) {
    type.Extends<UiMenu>()
        .Field("_ScrollRect", &UiExpand::_ScrollRect)
        .Field("_AllowMultiple", &UiExpand::_AllowMultiple)
        .Field("_ParentLayout", &UiExpand::_ParentLayout)
        .Method("OnSelect", static_cast<void (UiExpand::*)(const Ref<UiExpandItem>&)>(&UiExpand::OnSelect))
        .Method("CacheItems", &UiExpand::CacheItems);
}

void UiExpand::OnSelect(const Ref<UiExpandItem>& item) {
    // The lookup also gives the item its panel on first use, which the calls below rely on. The
    // last test catches an item that is not cached but has the index of one that is.
    if (!item || !GetScrollRect(item->Index()) || !item->scrollRect()) {
        QzDebug::LogError("The selected item is not one of the cached items of " + Owner()->Path());
        return;
    }
    if (_AllowMultiple) {
        // Set before the hooks run, because they act on the current item.
        mCurrentItem = item;
        item->IsExpanded() ? OnReselect() : OnSelect();
        return;
    }
    // The items share one panel here, so IsExpanded() could not tell them apart and mCurrentItem
    // decides. With A open, selecting B closes A and opens B; selecting B again closes it and
    // leaves no current item.
    if (mCurrentItem) {
        OnReselect();
    }
    mCurrentItem = mCurrentItem == item ? nullptr : item;
    if (mCurrentItem) {
        OnSelect();
    }
}

void UiExpand::CacheItems() {
    mExpandableItems.clear();
    for (int index = 0; index < _ParentLayout->ChildCount(); ++index) {
        if (const auto item = _ParentLayout->Child(index)->GetComponent<UiExpandItem>()) {
            // Children without the component are counted too, so items at places 0 and 2 get the
            // indexes 0 and 2. Look them up by index, not by position in the list.
            item->SetIndex(index);
            mExpandableItems.push_back(item);
        }
    }
    _ScrollRect->Owner()->SetActive(false);
}

Ref<engine::ScrollView> UiExpand::GetScrollRect(int index) {
    const auto found = std::ranges::find_if(
        mExpandableItems, [index](const Ref<UiExpandItem>& item) { return item && item->Index() == index; });
    if (found == mExpandableItems.end()) {
        return nullptr;
    }
    const Ref<UiExpandItem> item = *found;
    if (!item->scrollRect()) {
        // With several open at once, each item needs a panel of its own, placed in the layout;
        // otherwise all get the same one.
        item->SetScrollRect(_AllowMultiple
                                ? Utilities::Instantiate<engine::ScrollView>(
                                      _ScrollRect->Owner(), Concat("ScrollItem-", index), _ParentLayout)
                                : _ScrollRect);
    }
    return item->scrollRect();
}

}  // namespace QuivaneGames::UI
