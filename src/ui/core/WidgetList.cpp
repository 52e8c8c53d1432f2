#include "ui/core/WidgetList.h"

#include "engine/canvas/Canvas.h"
#include "engine/controls/ScrollView.h"
#include "engine/controls/Scrollbar.h"
#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"
#include "ui/layout/RectTransformExtensions.h"

namespace QuivaneGames::UI {
namespace {

std::string TextOf(const engine::FieldValue& value) {
    if (const auto* real = std::get_if<double>(&value)) {
        return ToText(static_cast<float>(*real));
    }
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        return ToText(*whole);
    }
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}

std::optional<int> NumberOf(const engine::FieldValue& value) {
    const auto* whole = std::get_if<std::int64_t>(&value);
    return whole ? std::optional(static_cast<int>(*whole)) : std::nullopt;
}

void ControlAxis(engine::ScrollView& view, engine::Axis axis, std::optional<bool>& wasAllowed) {
    wasAllowed = wasAllowed.value_or(view.Scrolls(axis));
    if (!*wasAllowed) {
        return;
    }
    const bool overflows = view.Content()->SizeDelta()[axis] > view.Viewport()->Size()[axis];
    view.SetScrolls(axis, overflows);
    if (!overflows && view.GetScrollbar(axis)) {
        view.GetScrollbar(axis)->SetValue(0.5F);
    }
}

}  // namespace

void BindingData::Describe(engine::Type<BindingData>& type) {
    type.Field("_Name", &BindingData::_Name)
        .Field("_Type", &BindingData::_Type)
        .Field("_Item", &BindingData::_Item);
}

void WidgetList::StartList() {
    if (_Template) {
        _Template->SetActive(false);
    }
    if (_Grid) {
        for (const Item& widget : WidgetList::GetChildren()) {
            Subscribe(*widget);
        }
    }
    UpdateScrolling();
}

void WidgetList::Subscribe(UiItem& widget) {
    widget._OnClick.Remove(mOnSelect);
    widget._OnClick.Add(mOnSelect);
}

WidgetList::Item WidgetList::AddWidget() {
    const Item widget = Utilities::Instantiate<UiItem>(_Template, "MenuItem", nullptr);
    if (!widget) {
        return nullptr;
    }
    widget->Owner()->SetActive(true);
    UpdateScrolling();
    return AddWidget(widget);
}

WidgetList::Item WidgetList::AddWidget(const Item& widget) {
    widget->GetTransform()->SetParent(_Grid, false);
    Subscribe(*widget);
    return widget;
}

WidgetList::Item WidgetList::AddWidget(const std::string& widgetText) {
    const Item widget = AddWidget();
    if (widget && !widgetText.empty()) {
        widget->SetText(widgetText);
        widget->Owner()->SetName(widgetText);
    }
    return widget;
}

void WidgetList::Bind(std::string_view field, const engine::FieldValue& value) {
    const auto binding = std::ranges::find(_BindingData, field, &BindingData::_Name);
    if (binding == _BindingData.end()) {
        QzDebug::LogError(Concat("Could not find Binding for property: ", field));
        return;
    }
    switch (binding->_Type) {
        case BindingType::Int:
            return binding->_Item->SetText(NumberOf(value), false);
        case BindingType::Float:
            return binding->_Item->SetRawText(TextOf(value));
        case BindingType::String:
            return binding->_Item->SetText(TextOf(value));
        case BindingType::LocalizedString:
            return binding->_Item->SetLocaleText(TextOf(value));
        case BindingType::Texture:
            return binding->_Item->SetTexture(TextOf(value));
        case BindingType::Sprite:
            return binding->_Item->SetSprite(TextOf(value));
        case BindingType::None:
            return QzDebug::LogError(
                Format("Invalid type {0} for property {1}", binding->_Type, binding->_Name));
    }
    QzDebug::LogError(Format("Add support for type {0}", binding->_Type));
}

void WidgetList::ClearWidgets() {
    for (const Item& widget : WidgetList::GetChildren()) {
        if (widget->Owner() != _Template && widget->GetTransform()->Parent() == _Grid) {
            widget->SetIsDestroying(true);
            engine::Destroy(widget->Owner());
        }
    }
}

std::vector<WidgetList::Item> WidgetList::GetChildren() {
    return _Grid->GetComponentsInChildren<UiItem>(true);
}

void WidgetList::OnSelect(const Item& item) {
    if (item != mSelectedItem) {
        mSelectedItem = item;
        OnItemSelected.Invoke(item);
    }
}

void WidgetList::SetSelected(const Item& item) {
    if (item == mSelectedItem) {
        return;
    }
    OnSelect(item);
    if (const auto view = _Grid->GetComponentInParents<engine::ScrollView>(); view && item) {
        RectTransformExtensions::SnapTo(view, item->GetTransform());
    }
}

void WidgetList::UpdateScrolling() {
    mHost.CallAfter({&mHost, [this] { DoUpdateScrolling(); }}, ScrollingUpdateDelay());
}

void WidgetList::DoUpdateScrolling() {
    const auto view =
        _Grid && _AutoControlSrcolling ? _Grid->GetComponentInParents<engine::ScrollView>() : nullptr;
    if (!view) {
        return;
    }
    engine::Canvas::ForceUpdate();  // Widgets added since the last layout count too.
    ControlAxis(*view, engine::kVertical, mIsVerticalScrollEnabled);
    ControlAxis(*view, engine::kHorizontal, mIsHorizontalScrollEnabled);
    OnScrollingStateUpdated(view->Scrolls(engine::kHorizontal), view->Scrolls(engine::kVertical));
}

}  // namespace QuivaneGames::UI
