#pragma once

#include <any>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BaseBehaviour.h"
#include "content/audio/AudioVars.h"
#include "engine/assets/PictureDecode.h"
#include "engine/canvas/input/PointerEvent.h"
#include "foundation/IExposeData.h"
#include "foundation/MimeTypeId.h"
#include "foundation/text/Format.h"

namespace engine {
class Button;
class Image;
class RawImage;
class Sprite;
class Text;
class Texture;
}  // namespace engine

namespace QuivaneGames::UI {

class UiAnim;
class UiBase;
class UiItem;

using WQClickEvent = engine::Event<engine::Ref<UiItem>>;

/// The base of the data that a list attaches to a widget.
class UiItemData {
public:
    UiItemData() = default;
    explicit UiItemData(int index, engine::Ref<UiItem> item = nullptr)
        : _Item(std::move(item)), _Index(index) {}
    virtual ~UiItemData() = default;

    const engine::Ref<UiItem>& GetItem() const { return _Item; }
    virtual void Destroy() {}

    engine::Ref<UiItem> _Item;
    int _Index = -1;
};

enum class ObjectStateType { Visible, Invisible, Interactable, Noninteractable };
/// Flags.
enum class TriggerStateType {
    None = 0,
    OnEnable = 2,
    OnDisable = 4,
    OnSetInteracive = 8,
    OnSetNonInteractive = 16
};
void IsFlagsEnum(TriggerStateType);

/// A rule of a widget: at these moments, put that object into this state.
struct ObjectStateData {
    static void Describe(engine::Type<ObjectStateData>& type);

    ObjectStateType _ObjectState = ObjectStateType::Visible;
    engine::Ref<engine::SceneObject> _GameObject;
    TriggerStateType _TriggerState = TriggerStateType::None;
};

/// The base of every widget: a label, an image, a remote image, a button or any mix of them. Parts that
/// scene data leaves empty are looked for at wake, on the object and below it.
class UiItem : public BaseBehaviour,
               public IExposeData,
               public engine::PointerEnterHandler,
               public engine::PointerExitHandler,
               public engine::PointerDownHandler,
               public engine::PointerUpHandler {
public:
    /// Takes success, the address and the widget.
    using TextureCallback = engine::Callback<bool, std::string, engine::Ref<UiItem>>;

    static void Describe(engine::Type<UiItem>& type);

    /// A tap: unless clicks are blocked, it blocks them and raises `_OnClick` after `_InvokeDelay`.
    virtual void OnClicked();
    virtual void SendClickEvent() { _OnClick.Invoke(this); }
    /// Raises `_OnClick` now, without block or sound.
    void PerformClick() { SendClickEvent(); }
    virtual void PlaySound(AudioVars& sound) { sound.Play(); }

    virtual void SetVisibility(bool visible);
    /// Whether the image, or else the text, is enabled; the object's active state does not count.
    virtual bool IsVisible() const;
    virtual void EnableGameObject() { Owner()->SetActive(true); }
    virtual void DisableGameObject() { Owner()->SetActive(false); }
    virtual void SetInteractive(bool interactive);
    virtual bool IsInteractive() const;

    /// The only setter that shortens the text when `_IsEllipsis` is set.
    virtual void SetText(const std::string& value);
    /// Shows the widget with the text. An empty one is not set, and with `disableIfNull` hides the widget.
    virtual void SetText(const std::string& value, bool disableIfNull);
    /// Hides the widget when there is no number to show.
    virtual void SetText(std::optional<int> number, bool showZero);
    /// An empty text hides the text's own object.
    virtual void SetTextIfNotNull(const std::string& value);
    virtual void SetLocaleText(const std::string& key);
    /// Shows the localised format with these values.
    virtual void TextFormat(const std::string& key, const std::vector<FormatArgument>& args);
    virtual std::string GetText() const;
    bool HasText() const;
    /// Straight from and to the text component, which must exist.
    std::string text() const;
    void SetRawText(const std::string& value);

    /// Takes the place of a sprite still loading, whatever the order in which they come.
    virtual void SetSprite(const engine::Ref<engine::Sprite>& sprite, bool disableImageIfNull = true);
    /// Loads a content path; the callback hears whether that gave a sprite.
    virtual void SetSprite(const std::string& url, engine::Callback<bool> callback = {});
    virtual engine::Ref<engine::Sprite> GetSprite() const;
    /// Takes the place of a picture still loading or decoding, whatever the order in which they come.
    virtual void SetTexture(const engine::Ref<engine::Texture>& texture);
    /// Loads a web address or a content path, or takes the file from the device's cache. Files from outside
    /// are decoded away from the frame, so the callback hears on a later frame whether the picture is on
    /// show: never before the call returns, at the soonest on the next frame, and not at all once the widget
    /// has been destroyed.
    virtual void SetTexture(const std::string& url, TextureCallback callback = {}, bool useCache = false);
    const std::string& RawUrl() const { return mRawUrl; }
    /// Only with Images are downloads decrypted and written to the cache.
    MimeTypeId GetMimeTypeId() const { return mMimeTypeId; }
    void SetMimeTypeId(MimeTypeId id) { mMimeTypeId = id; }

    virtual engine::Color GetColor() const;
    virtual void SetColor(engine::Color color);
    virtual void SetColor(engine::Color imageColor, engine::Color textColor);

    const engine::Ref<UiAnim>& pAnimator() const { return _UiAnim; }
    virtual void PlayAnim(const std::string& name, bool playIfNoAnimIsPlaying = false, float delay = 0);
    virtual void PlayAnimReverse(const std::string& name);
    /// Jumps to the entry's end and plays "Idle".
    virtual void StopAnim(const std::string& name);
    virtual void OnAnimDone(const std::string& /*name*/) {}

    const engine::Ref<engine::Transform>& RectTransform() const { return GetTransform(); }
    void SetParent(const engine::Ref<engine::Transform>& parent,
                   engine::Vec2 anchoredPosition = engine::Vec2(0), engine::Vec3 scale = engine::Vec3(1),
                   bool worldPositionStays = false);
    // Width, Height and Rect read the real rectangle; Size and all setters work on the size delta.
    float Width() const;
    float Height() const;
    engine::Vec2 Size() const;
    engine::Rect Rect() const;
    void SetWidth(float width);
    void SetHeight(float height);
    void SetSize(engine::Vec2 size);
    void SetRect(engine::Rect rect);

    const std::string& ID() const { return _ID; }
    void SetID(const std::string& id) { _ID = id; }
    const std::shared_ptr<UiItemData>& GetUserData() const { return mUserData; }
    void SetUserData(std::shared_ptr<UiItemData> data) { mUserData = std::move(data); }
    std::any ExposeData() const override { return _UserData; }

    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;
    void OnPointerDown(const engine::PointerEvent& /*event*/) override {}
    void OnPointerUp(const engine::PointerEvent& /*event*/) override {}

    std::vector<ObjectStateData> _ObjStatesArray;
    /// Applied at wake.
    bool _Visible = true;
    /// Takes the selected language's font at wake.
    bool _UpdateFont = true;
    /// Releases a loaded picture when it is replaced or the widget is destroyed.
    bool _UnloadTexture = true;
    engine::Ref<engine::Text> _TextItem;
    engine::Ref<engine::Image> _Image;
    engine::Ref<engine::RawImage> _RawImage;
    bool _IsTextureEncrypted = false;
    bool _ResizeToFitImage = false;
    float _InvokeDelay = 0.5F;
    AudioVars _ClickSound;
    engine::Ref<UiAnim> _UiAnim;
    engine::Ref<engine::Button> _Button;
    WQClickEvent _OnClick;
    std::any _UserData;
    std::string _ID;
    bool _IsEllipsis = false;
    int _MaxCharsAllowed = 32767;

protected:
    void OnCreate() override;
    void OnEnable() override { ApplyState(TriggerStateType::OnEnable); }
    void OnDisable() override;
    void OnDestroy() override;

    /// The nearest screen at or above the widget.
    engine::Ref<UiBase> mParentUI;

private:
    /// What the image, or the raw image, has from the resource manager.
    struct Picture {
        /// The last one asked for; the answer to any other is given back unseen.
        std::string wanted;
        /// The one on show, to which the widget holds a reference.
        std::string held;
    };

    void FindParts();
    void ApplyState(TriggerStateType trigger);
    /// `show` says whether what arrived was of use, and `done` hears whether it is on show.
    ResourceCallback AwaitPicture(Picture& picture, const std::string& url,
                                  std::function<bool(const ResourceObject&)> show,
                                  engine::Callback<bool> done);
    /// Gives back the picture that was on show until now.
    void Hold(Picture& picture, const std::string& url) const;
    bool IsDownloadEncrypted() const { return _IsTextureEncrypted && mMimeTypeId == MimeTypeId::Images; }
    void ShowSprite(const engine::Ref<engine::Sprite>& sprite, bool disableImageIfNull);
    void ShowTexture(const engine::Ref<engine::Texture>& texture);
    bool OnSpriteLoaded(const ResourceObject& loaded);
    bool OnTextureLoaded(const std::string& url, const ResourceObject& loaded, bool useCache);
    /// A download is decoded once, at the size that the first to ask for it draws it at. Drawn larger here,
    /// it is decoded again from its file at this size, so that a picture first seen small is not shown
    /// blurred.
    void ShowSharperThan(const std::string& url, const engine::Texture& shared);
    /// Takes the problem, the address, and whether the file itself is at fault, as it would be again.
    using Complaint = std::function<void(const std::string&, const std::string&, bool)>;

    void ShowCachedTexture(const std::string& url, const engine::Callback<bool>& done);
    ResourceCallback AwaitEncrypted(const std::string& url, bool useCache, engine::Callback<bool> done);
    /// Shows the picture in `file`, once decoded, if it is still the one wanted, and then writes `cacheCopy`
    /// to the cache. `done` hears whether it is on show.
    void ShowDecoded(const std::string& url, const std::optional<engine::Bytes>& file,
                     std::optional<engine::Bytes> cacheCopy, engine::Callback<bool> done, Complaint complain);
    /// As ShowDecoded does, with the picture's file as it is.
    void DecodeAndShow(const std::string& url, std::string picture, std::optional<engine::Bytes> cacheCopy,
                       engine::Callback<bool> done, Complaint complain);
    void CropTo(const engine::Sprite& sprite);
    /// The pixels that the raw image covers on the screen, as laid out; empty when that is not known. A
    /// scale on the way to the canvas, which animations change, is left out.
    engine::PixelSize DrawnSize() const;

    std::string mRawUrl;
    MimeTypeId mMimeTypeId = MimeTypeId::None;
    std::shared_ptr<UiItemData> mUserData;
    Picture mSpritePicture;
    Picture mTexturePicture;
    bool mIsCropped = false;
    /// What the widget made itself, as opposed to what the resource manager holds for it.
    engine::Owned<engine::Texture> mOwnTexture;
    engine::Owned<engine::Sprite> mOwnSprite;
    /// Pictures from outside being decoded for the raw image, each until it is answered.
    std::list<std::unique_ptr<engine::PictureDecode>> mDecoding;
};

}  // namespace QuivaneGames::UI
