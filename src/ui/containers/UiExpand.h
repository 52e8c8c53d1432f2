#pragma once

#include "engine/controls/ScrollView.h"
#include "ui/core/UiMenu.h"

namespace QuivaneGames::UI {

/// A heading of an accordion, which opens a scrollable panel below itself.
class UiExpandItem : public UiItem {
public:
    static void Describe(engine::Type<UiExpandItem>& type);

    virtual void OnExpand();
    virtual void OnShrink();
    bool IsExpanded() const { return mScrollRect && mScrollRect->Owner()->IsActiveSelf(); }

    const engine::Ref<engine::ScrollView>& scrollRect() const { return mScrollRect; }
    void SetScrollRect(engine::Ref<engine::ScrollView> panel) { mScrollRect = std::move(panel); }
    /// The item's place among the layout's children when the items were cached.
    int Index() const { return mIndex; }
    void SetIndex(int index) { mIndex = index; }

    /// Has the animations "OnExpand" and "OnShrink".
    engine::Ref<UiItem> _ExpandBtn;

private:
    engine::Ref<engine::ScrollView> mScrollRect;
    int mIndex = 0;
};

/// An accordion: one item open at a time in a shared panel, or several, each in a copy of it.
class UiExpand : public UiMenu {
public:
    static void Describe(engine::Type<UiExpand>& type);

    using UiMenu::OnSelect;
    /// Opens the item, or closes it if it is open. Scene data binds the items' clicks to it as "OnSelect".
    virtual void OnSelect(const engine::Ref<UiExpandItem>& item);
    /// Call it once the items exist.
    virtual void CacheItems();
    /// The panel of the item with that index, made on first use; empty when there is no such item.
    virtual engine::Ref<engine::ScrollView> GetScrollRect(int index);

    engine::Ref<engine::ScrollView> _ScrollRect;
    bool _AllowMultiple = false;
    /// Holds the items and their panels.
    engine::Ref<engine::Transform> _ParentLayout;

protected:
    virtual void OnExpand(const engine::Ref<UiExpandItem>& item, int /*index*/) { item->OnExpand(); }
    virtual void OnShrink(const engine::Ref<UiExpandItem>& item, int /*index*/) { item->OnShrink(); }
    /// These close and open the current item.
    virtual void OnReselect() { OnShrink(mCurrentItem, mCurrentItem->Index()); }
    virtual void OnSelect() { OnExpand(mCurrentItem, mCurrentItem->Index()); }

    engine::Ref<UiExpandItem> mCurrentItem;
    std::vector<engine::Ref<UiExpandItem>> mExpandableItems;
};

}  // namespace QuivaneGames::UI
