#pragma once

#include <algorithm>
#include <functional>
#include <optional>

#include "ui/core/UiItem.h"

namespace QuivaneGames::UI {

enum class BindingType { None, Int, Float, String, LocalizedString, Texture, Sprite };

/// Says which widget shows the record field `_Name`, and how.
struct BindingData {
    static void Describe(engine::Type<BindingData>& type);

    std::string _Name;
    BindingType _Type = BindingType::None;
    engine::Ref<UiItem> _Item;
};

/// What `UiMenu` and `UiContainer` have in common: widgets cloned from a template under a grid node, one of
/// them selected, in a scroll view that scrolls only while they do not fit.
class WidgetList {
public:
    using Item = engine::Ref<UiItem>;

    virtual ~WidgetList() = default;

    /// Clones the template; empty when that carries no widget.
    Item AddWidget();
    Item AddWidget(const Item& widget);
    /// The text also becomes the object's name.
    Item AddWidget(const std::string& widgetText);
    template <class T>
    engine::Ref<T> AddWidget(const std::string& widgetText = {}) {
        return AddWidget(widgetText).template As<T>();
    }

    /// Writes each record's described fields into the bound widgets. It creates none, so the last record
    /// stays.
    template <class T>
    void AddWidgets(const std::vector<T>& records) {
        for (const T& record : records) {
            for (const auto& [name, value] : engine::TypeOf<T>().Inspect(&record)) {
                Bind(name, value);
            }
        }
    }

    /// Destroys the grid's own children, except the template, at the end of the frame.
    virtual void ClearWidgets();

    /// Every widget at or below the grid, also inactive ones and those being cleared.
    virtual std::vector<Item> GetChildren();
    /// Without those being cleared.
    template <class T = UiItem>
    std::vector<engine::Ref<T>> GetChildren(bool includeInactive) const {
        auto children = _Grid->GetComponentsInChildren<T>(includeInactive);
        std::erase_if(children, [](const engine::Ref<T>& child) { return child->IsDestroying(); });
        return children;
    }

    /// `compare` is negative when its first widget belongs before its second.
    void Sort(const std::function<int(const Item&, const Item&)>& compare) {
        Arrange(GetChildren(), compare);
    }

    const Item& pSelectedItem() const { return mSelectedItem; }
    virtual void OnSelect(const Item& item);
    /// Also scrolls the widget into view.
    virtual void SetSelected(const Item& item);

    /// Looks again, once the layout has settled, at which axes need to scroll.
    void UpdateScrolling();

    engine::Ref<engine::SceneObject> _Template;
    engine::Ref<engine::Transform> _Grid;
    std::vector<BindingData> _BindingData;
    bool _AutoControlSrcolling = true;
    engine::Event<Item> OnItemSelected;

protected:
    explicit WidgetList(engine::Component& host) : mHost(host) {}

    template <class T>
    static void DescribeList(engine::Type<T>& type) {
        type.Field("_Template", &WidgetList::_Template)
            .Field("_Grid", &WidgetList::_Grid)
            .Field("_BindingData", &WidgetList::_BindingData)
            .Field("_AutoControlSrcolling", &WidgetList::_AutoControlSrcolling)
            .Method("OnSelect", &WidgetList::OnSelect)
            .Method("SetSelected", &WidgetList::SetSelected)
            .Method("ClearWidgets", &WidgetList::ClearWidgets)
            .Method("UpdateScrolling", &WidgetList::UpdateScrolling);
    }

    template <class Widget, class Compare>
    static void Arrange(std::vector<Widget> widgets, const Compare& compare) {
        if (compare) {
            std::ranges::stable_sort(widgets,
                                     [&](const Widget& a, const Widget& b) { return compare(a, b) < 0; });
            for (int index = 0; const Widget& widget : widgets) {
                widget->GetTransform()->SetSiblingIndex(index++);
            }
        }
    }

    /// The first frame's work: hides the template and adopts the widgets that scene data put in the grid.
    void StartList();
    virtual float ScrollingUpdateDelay() const = 0;
    virtual void OnScrollingStateUpdated(bool /*horizontal*/, bool /*vertical*/) {}

    Item mSelectedItem;

private:
    void Subscribe(UiItem& widget);
    void Bind(std::string_view field, const engine::FieldValue& value);
    void DoUpdateScrolling();

    engine::Component& mHost;
    engine::Callback<Item> mOnSelect{&mHost, [this](const Item& item) { OnSelect(item); }};
    /// What the scroll view allowed when it was first looked at.
    std::optional<bool> mIsVerticalScrollEnabled;
    std::optional<bool> mIsHorizontalScrollEnabled;
};

}  // namespace QuivaneGames::UI
