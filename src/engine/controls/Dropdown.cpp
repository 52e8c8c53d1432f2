/*
 * Shows the chosen option in a caption and builds a temporary list to choose from. Open clones the
 * template, fills it with one toggle for each option, sizes it and lays a blocker beneath it;
 * picking an item or tapping the blocker calls Close, which destroys both. `mList` doubles as the
 * open flag, and the template itself stays inactive.
 */
#include "engine/controls/Dropdown.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Screen.h"
#include "engine/controls/Button.h"
#include "engine/controls/Toggle.h"
#include "engine/core/DataNode.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"

namespace engine {
namespace {

/// Above every screen, and clear of the masks around the dropdown.
constexpr int kListSortingOrder = 30000;

void Show(const DropdownOption& option, const Ref<Text>& text, const Ref<Image>& image) {
    if (text) {
        text->SetText(option.text);
    }
    if (image) {
        image->SetSprite(option.sprite);
        // Without a sprite the image is switched off instead of being left on with nothing to
        // show.
        image->SetEnabled(static_cast<bool>(option.sprite));
    }
}

// Gives the object a canvas with its own sorting order, and a raycaster to go with that canvas.
void Raise(SceneObject& object, int sortingOrder) {
    const Ref<Canvas> canvas = object.AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    object.AddComponent<Raycaster>();
}

/// Mirrors a rectangle from below its parent to above it.
void FlipUpwards(Transform& list) {
    // A list with anchors at y 0, pivot y 1 and position y -5 ends up with anchors at 1, pivot 0
    // and position 5. The minimum and maximum swap roles, so the anchors stay in order.
    const auto mirrored = [](Vec2 fraction) { return Vec2(fraction.x, 1 - fraction.y); };
    const Vec2 min = list.AnchorMin();
    const Vec2 max = list.AnchorMax();
    list.SetAnchors({min.x, 1 - max.y}, {max.x, 1 - min.y});
    list.SetPivot(mirrored(list.Pivot()));
    list.SetAnchoredPosition(list.AnchoredPosition() * Vec2(1, -1));
}

}  // namespace

void DropdownOption::Describe(Type<DropdownOption>& type) {
    type.Field("text", &DropdownOption::text).Field("sprite", &DropdownOption::sprite);
}

void ReadValue(DropdownOption& option, const DataNode& node) {
    if (node.IsText()) {
        ReadValue(option.text, node);
    } else {
        TypeOf<DropdownOption>().Read(&option, node);
    }
}

void Dropdown::Describe(Type<Dropdown>& type) {
    type.Extends<Control>()
        .Field("options", &Dropdown::mOptions)
        .Field("value", &Dropdown::mValue)
        .Field("template", &Dropdown::mTemplate)
        .Field("captionText", &Dropdown::mCaptionText)
        .Field("captionImage", &Dropdown::mCaptionImage)
        .Field("itemText", &Dropdown::mItemText)
        .Field("itemImage", &Dropdown::mItemImage)
        .Field("onValueChanged", &Dropdown::mOnValueChanged);
}

// With no options the range shrinks to -1 alone. The event comes last, when value and caption
// already agree.
void Dropdown::SetValue(int value) {
    value = std::clamp(value, -1, static_cast<int>(mOptions.size()) - 1);
    if (std::exchange(mValue, value) != value) {
        mOtherCaption.reset();
        ShowValue();
        mOnValueChanged.Invoke(value);
    }
}

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    Close();
    mOptions = std::move(options);
    // Raises no event. A value of 5 becomes 2 when three options are left, -1 stays -1, and an
    // empty list turns a positive value into 0.
    mValue = std::min(mValue, std::max(0, static_cast<int>(mOptions.size()) - 1));
    mOtherCaption.reset();
    ShowValue();
}

void Dropdown::ShowCaption(const DropdownOption& option) {
    mOtherCaption = option;
    ShowValue();
}

// A caption set by ShowCaption wins over the chosen option; with neither, the caption is emptied.
void Dropdown::ShowValue() {
    const bool chosen = mValue >= 0 && mValue < std::ssize(mOptions);
    Show(mOtherCaption.value_or(chosen ? mOptions[mValue] : DropdownOption()), mCaptionText, mCaptionImage);
}

void Dropdown::Open() {
    if (IsOpen() || !AcceptsInput() || mOptions.empty()) {
        return;
    }
    const Ref<Toggle> model = mTemplate ? mTemplate->GetComponentInChildren<Toggle>(true) : nullptr;
    // The toggle must lie below the template's root, since its copy is destroyed and the copy's
    // parent then holds the items.
    if (!model || model->GetTransform() == mTemplate) {
        Log::Error(Owner()->Path() + ": a dropdown needs a template with a toggle inside");
        return;
    }
    mList = Clone(mTemplate->Owner(), mTemplate->Parent());
    mList->SetName("List");
    const Ref<Transform> placeholder = mList->GetComponentInChildren<Toggle>(true)->GetTransform();
    const Ref<Transform> content = placeholder->Parent();
    // The items are cloned from the template's toggle, so the one that came along with the list is
    // surplus.
    DestroyNow(placeholder->Owner());

    for (int index = 0; index < std::ssize(mOptions); ++index) {
        AddItem(*model->GetTransform(), index, content);
    }
    mList->SetActive(true);
    Raise(*mList, kListSortingOrder);
    FitList(*model->GetTransform(), *content);
    AddBlocker();
}

void Dropdown::AddItem(const Transform& model, int index, const Ref<Transform>& parent) {
    // Writes the option into the item text and image before cloning, so that the copy carries it.
    Show(mOptions[index], mItemText, mItemImage);
    const Ref<SceneObject> item = Clone(model.Owner(), parent);
    item->SetName(fmt::format("Item {}", index));
    item->SetActive(true);

    Transform& place = *item->GetTransform();
    const float height = model.Size().y;
    place.SetAnchors({place.AnchorMin().x, 1}, {place.AnchorMax().x, 1});
    place.SetSizeDelta({place.SizeDelta().x, height});
    // Items hang from the top of their parent. With height 40 and pivot 0.5, index 1 lands at -40
    // * (1 + 1 - 0.5) = -60 and so covers -40 to -80.
    place.SetAnchoredPosition(
        {place.AnchoredPosition().x, -height * (static_cast<float>(index) + 1 - place.Pivot().y)});

    const Ref<Toggle> toggle = item->GetComponent<Toggle>();
    toggle->SetOnSilently(index == mValue);
    // Ignores whether the toggle went on or off, so tapping the current option closes the list
    // too. Closing comes first, so listeners of the value find the dropdown closed.
    toggle->ValueChanged().Add({this, [this, index](bool /*on*/) {
                                    Close();
                                    SetValue(index);
                                }});
}

// Makes the content as tall as its items, then takes the unused height off the list. With a window
// of 200 and three items of 40, the list loses 80; with ten items it loses nothing and the content
// is taller than the window.
void Dropdown::FitList(const Transform& model, Transform& content) {
    Transform& list = *mList->GetTransform();
    const float height = model.Size().y * static_cast<float>(mOptions.size());
    const Transform& window = &content == &list ? list : *content.Parent();
    content.SetSize({content.Size().x, height});
    list.SetSize(list.Size() - Vec2(0, std::max(0.0F, window.Size().y - height)));
    // A lower edge below zero lies under the bottom of the screen.
    if (Screen::BoundsOf(list).y < 0) {
        FlipUpwards(list);
    }
}

// Stretches a clear image over the root canvas, one step below the list, so that a tap beside the
// list closes it. Without a root canvas there is no blocker.
void Dropdown::AddBlocker() {
    const Canvas* root = Canvas::RootOf(*GetTransform());
    if (root == nullptr) {
        return;
    }
    mBlocker = SceneObject::Make("Dropdown Blocker", root->GetTransform());
    mBlocker->GetTransform()->SetAnchors(Vec2(0), Vec2(1));
    Raise(*mBlocker, kListSortingOrder - 1);
    mBlocker->AddComponent<Image>()->SetColor(Color::kClear);
    mBlocker->AddComponent<Button>()->Clicked().Add({this, &Dropdown::Close});
}

// Also called when nothing is open, by SetOptions and OnDisable. Both references are empty
// afterwards, so Open can start anew.
void Dropdown::Close() {
    Destroy(std::exchange(mList, nullptr));
    Destroy(std::exchange(mBlocker, nullptr));
}

void Dropdown::OnPointerClick(const PointerEvent& /*event*/) {
    Open();
}

void Dropdown::OnEnable() {
    Control::OnEnable();
    if (mTemplate) {
        mTemplate->Owner()->SetActive(false);
    }
    ShowValue();
}

void Dropdown::OnDisable() {
    Control::OnDisable();
    Close();
}

}  // namespace engine
