#pragma once

#include "engine/controls/Control.h"

namespace engine {

class Image;
class Text;

/// Scene data: {"text", "sprite"}, or just the text.
struct DropdownOption {
    static void Describe(Type<DropdownOption>& type);

    std::string text;
    Ref<Sprite> sprite;
};

void ReadValue(DropdownOption& option, const DataNode& node);

/// Shows one of several options and, when tapped, a list to pick another from.
///
/// The list is a copy of the inactive `template`, in which one Toggle stands for an option. That toggle is
/// repeated from the top of its parent downwards; the parent grows to hold them and may be the content of a
/// scroll view. A list with few options is shortened, and one that would leave the screen opens upwards.
/// Scene data: options, value, template, captionText, captionImage, itemText, itemImage, onValueChanged.
class Dropdown : public Control, public PointerClickHandler {
public:
    static void Describe(Type<Dropdown>& type);

    /// The index of the chosen option; -1 when there is none.
    int Value() const { return mValue; }
    /// Keeps the value within -1 and the last option, and raises ValueChanged when that is a change.
    void SetValue(int value);
    Event<int>& ValueChanged() { return mOnValueChanged; }

    const std::vector<DropdownOption>& Options() const { return mOptions; }
    /// The value stays as it is, unless it is now beyond the last option.
    void SetOptions(std::vector<DropdownOption> options);

    /// Puts something else into the caption, until the value or the options change.
    void ShowCaption(const DropdownOption& option);
    const Ref<Transform>& ListTemplate() const { return mTemplate; }

    bool IsOpen() const { return static_cast<bool>(mList); }
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowValue();
    void AddItem(const Transform& model, int index, const Ref<Transform>& parent);
    void FitList(const Transform& model, Transform& content);
    void AddBlocker();

    std::vector<DropdownOption> mOptions;
    int mValue = 0;
    Ref<Transform> mTemplate;
    Ref<Text> mCaptionText;
    Ref<Image> mCaptionImage;
    Ref<Text> mItemText;
    Ref<Image> mItemImage;
    Event<int> mOnValueChanged;

    std::optional<DropdownOption> mOtherCaption;
    Ref<SceneObject> mList;
    Ref<SceneObject> mBlocker;
};

}  // namespace engine
