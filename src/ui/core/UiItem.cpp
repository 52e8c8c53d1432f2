/*
 * Gives one widget its text, picture, colour, size and animation, and turns a press into a delayed
 * click event. A picture asked for by address comes as a shared resource through `AwaitPicture`,
 * as encrypted bytes through `AwaitEncrypted`, or from a saved file through `ShowCachedTexture`;
 * the last two go on to `ShowDecoded` and `DecodeAndShow`, which make a texture the widget owns.
 * Answers may come late, so each is compared with the `wanted` address of its picture, which every
 * new request replaces. The `held` address names the shared resource on show, and `Hold` gives it
 * back when another takes its place. `OnCreate` must have found the parts before these calls can
 * have an effect.
 */
#include "ui/core/UiItem.h"

#include "content/ResourceManager.h"
#include "content/images/ImageExtensions.h"
#include "content/loading/Resource.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/controls/Button.h"
#include "engine/text/Text.h"
#include "foundation/FileUtilities.h"
#include "foundation/QzDebug.h"
#include "foundation/Utilities.h"
#include "foundation/crypto/Crypto.h"
#include "foundation/scene/GameObjectExtensions.h"
#include "foundation/text/EnumText.h"
#include "foundation/text/StringExtensions.h"
#include "foundation/text/Strings.h"
#include "ui/anim/UiAnim.h"
#include "ui/core/GuiManager.h"
#include "ui/core/UiBase.h"
#include "ui/localization/FontManager.h"
#include "ui/localization/Localization.h"

namespace QuivaneGames::UI {
namespace {

using engine::Ref;

// A part assigned beforehand wins over one that is found.
template <class Part>
void FillIfEmpty(Ref<Part>& part, const Ref<Part>& found) {
    if (!part) {
        part = found;
    }
}

std::string NoTextComplaint(const UiItem& widget) {
    return "_TextItem is null on : " + GameObjectExtensions::GetObjectPath(widget.Owner());
}

// Tests just the beginning and ignores case, so the plain and the secure scheme both match. The
// answer chooses how a file is loaded and how its bytes are looked up.
bool IsWebAddress(const std::string& url) {
    return Strings::ToLower(url).starts_with("http");
}

/// Whether a picture of `size` covers what is drawn at `drawn`; an empty size is the screen's, which covers
/// all that is drawn on it.
bool Covers(engine::PixelSize size, engine::PixelSize drawn) {
    // Both sides must suffice: 512 by 256 does not cover 400 by 300, because the height falls
    // short.
    return size.width <= 0 || size.height <= 0 || (size.width >= drawn.width && size.height >= drawn.height);
}

/// A packed picture is a sprite, a downloaded one a texture.
Ref<engine::Texture> TextureOf(const ResourceObject& loaded) {
    const auto sprite = loaded.As<engine::Sprite>();
    return sprite ? sprite->GetTexture() : loaded.As<engine::Texture>();
}

}  // namespace

void ObjectStateData::Describe(engine::Type<ObjectStateData>& type) {
    type.Field("_ObjectState", &ObjectStateData::_ObjectState)
        .Field("_GameObject", &ObjectStateData::_GameObject)
        .Field("_TriggerState", &ObjectStateData::_TriggerState);
}

void UiItem::Describe(engine::Type<UiItem>& type) {
    // `SetText` is overloaded, so its entry needs a cast to pick the form with a single string.
    // `OnClicked` calls `SendClickEvent` by its name, so renaming one means changing the other.
    type.Extends<BaseBehaviour>()
        .Field("_ObjStatesArray", &UiItem::_ObjStatesArray)
        .Field("_Visible", &UiItem::_Visible)
        .Field("_UpdateFont", &UiItem::_UpdateFont)
        .Field("_UnloadTexture", &UiItem::_UnloadTexture)
        .Field("_TextItem", &UiItem::_TextItem)
        .Field("_Image", &UiItem::_Image)
        .Field("_RawImage", &UiItem::_RawImage)
        .Field("_IsTextureEncrypted", &UiItem::_IsTextureEncrypted)
        .Field("_ResizeToFitImage", &UiItem::_ResizeToFitImage)
        .Field("_InvokeDelay", &UiItem::_InvokeDelay)
        .Field("_ClickSound", &UiItem::_ClickSound)
        .Field("_UiAnim", &UiItem::_UiAnim)
        .Field("_Button", &UiItem::_Button)
        .Field("_OnClick", &UiItem::_OnClick)
        .Field("_ID", &UiItem::_ID)
        .Field("_IsEllipsis", &UiItem::_IsEllipsis)
        .Field("_MaxCharsAllowed", &UiItem::_MaxCharsAllowed)
        .Method("OnClicked", &UiItem::OnClicked)
        .Method("SendClickEvent", &UiItem::SendClickEvent)
        .Method("PerformClick", &UiItem::PerformClick)
        .Method("SetVisibility", &UiItem::SetVisibility)
        .Method("SetInteractive", &UiItem::SetInteractive)
        .Method("SetText", static_cast<void (UiItem::*)(const std::string&)>(&UiItem::SetText))
        .Method("SetLocaleText", &UiItem::SetLocaleText)
        .Method("PlayAnimReverse", &UiItem::PlayAnimReverse)
        .Method("StopAnim", &UiItem::StopAnim)
        .Method("OnAnimDone", &UiItem::OnAnimDone)
        .Method("EnableGameObject", &UiItem::EnableGameObject)
        .Method("DisableGameObject", &UiItem::DisableGameObject);
}

void UiItem::OnCreate() {
    BaseBehaviour::OnCreate();
    // Comes first, since the font and the click listener need the parts it finds.
    FindParts();
    if (_UpdateFont && _TextItem) {
        // A language without a font leaves the text with the one it has.
        if (const auto font = FontManager::GetFont(Localization::LanguageCode())) {
            _TextItem->SetFont(font);
        }
    }
    if (_Button) {
        _Button->Clicked().Add({this, &UiItem::OnClicked});
    }
    mParentUI = GetComponentInParents<UiBase>();
    // Stays last, as it may deactivate the object and so run the `OnDisable` rules, which should
    // find the widget set up.
    SetVisibility(_Visible);
}

// The pictures and the text may sit on a child, but the player and the button must be on this very
// object: a button further down belongs to another widget.
void UiItem::FindParts() {
    FillIfEmpty(_Image, GetComponentInChildren<engine::Image>());
    FillIfEmpty(_RawImage, GetComponentInChildren<engine::RawImage>());
    FillIfEmpty(_TextItem, GetComponentInChildren<engine::Text>(true));
    FillIfEmpty(_UiAnim, GetComponent<UiAnim>());
    FillIfEmpty(_Button, GetComponent<engine::Button>());
}

void UiItem::OnDisable() {
    // While the object is still active, only the component was switched off and the pointer may
    // well be over it, so the record stays.
    if (UiBase::pMouseOverItem() == this && !Owner()->IsActive()) {
        UiBase::SetMouseOverItem(nullptr);
    }
    ApplyState(TriggerStateType::OnDisable);
}

void UiItem::OnDestroy() {
    // The callbacks of running decodes hold a bare `this`, so the decodes go before anything else
    // is taken down.
    mDecoding.clear();
    if (_UnloadTexture && !mRawUrl.empty()) {
        // `mRawUrl` is the address last asked for, whether by `SetSprite` or by `SetTexture`.
        ResourceManager::Kill(mRawUrl);
    }
    // `Hold` gives back the address it replaces, here for both kinds of picture.
    Hold(mSpritePicture, "");
    Hold(mTexturePicture, "");
    BaseBehaviour::OnDestroy();
}

void UiItem::OnPointerEnter(const engine::PointerEvent& /*event*/) {
    UiBase::SetMouseOverItem(this);
}

void UiItem::OnPointerExit(const engine::PointerEvent& /*event*/) {
    UiBase::SetMouseOverItem(nullptr);
}

// The click is dropped whole if clicks are blocked: no animation, no sound, no event. Otherwise
// animation and sound start now and the event follows after `_InvokeDelay`, the same time for
// which blocking was requested.
void UiItem::OnClicked() {
    if (!GuiManager::TryBlockClicks(_InvokeDelay)) {
        return;
    }
    if (const UiAnimBase* entry = _UiAnim ? _UiAnim->GetAnim(UiAnimBase::Category::OnClick) : nullptr) {
        _UiAnim->Play(entry->_Name);
    }
    CallAfter("SendClickEvent", _InvokeDelay);
    PlaySound(_ClickSound);
}

void UiItem::SetVisibility(bool visible) {
    _Visible = visible;
    Owner()->SetActive(visible);
}

// Asks the drawn part and not the object's active flag, which is what `SetVisibility` switches.
// The image decides if there is one, otherwise the text; with neither the answer is false, and a
// back button built that way does not take the back action.
bool UiItem::IsVisible() const {
    return _Image ? _Image->IsEnabled() : _TextItem && _TextItem->IsEnabled();
}

void UiItem::SetInteractive(bool interactive) {
    if (_Button) {
        _Button->SetInteractable(interactive);
    }
    // The rules run even without a button, so a plain widget can still switch other objects.
    ApplyState(interactive ? TriggerStateType::OnSetInteracive : TriggerStateType::OnSetNonInteractive);
}

bool UiItem::IsInteractive() const {
    return _Button && _Button->IsInteractable();
}

// A rule may name several triggers, and one in common is enough. Visible and Invisible switch the
// object itself; of the remaining states, Interactable switches input on and any other switches it
// off, provided the object carries a widget. That widget then applies its own rules, so a chain of
// rules must not lead back to where it began.
void UiItem::ApplyState(TriggerStateType trigger) {
    for (const ObjectStateData& rule : _ObjStatesArray) {
        if (!rule._GameObject || !SharesFlag(rule._TriggerState, trigger)) {
            continue;
        }
        if (rule._ObjectState == ObjectStateType::Visible ||
            rule._ObjectState == ObjectStateType::Invisible) {
            rule._GameObject->SetActive(rule._ObjectState == ObjectStateType::Visible);
        } else if (const auto widget = rule._GameObject->GetComponent<UiItem>()) {
            widget->SetInteractive(rule._ObjectState == ObjectStateType::Interactable);
        }
    }
}

void UiItem::SetText(const std::string& value) {
    if (!_TextItem) {
        QzDebug::LogWarning(NoTextComplaint(*this));
        return;
    }
    SetRawText(_IsEllipsis ? StringExtensions::Ellipsis(value, _MaxCharsAllowed) : value);
}

// An empty value without `disableIfNull` changes nothing, and the old text stays. Unlike the form
// with one argument, this one does not shorten the value to `_MaxCharsAllowed`.
void UiItem::SetText(const std::string& value, bool disableIfNull) {
    if (value.empty()) {
        if (disableIfNull) {
            DisableGameObject();
        }
    } else if (_TextItem) {
        EnableGameObject();
        SetRawText(value);
    }
}

void UiItem::SetText(std::optional<int> number, bool showZero) {
    // No number hides the widget whatever `showZero` says; 0 hides it unless `showZero` is set, in
    // which case it reads "0".
    const bool isShown = number && (*number != 0 || showZero);
    SetVisibility(isShown);
    if (isShown) {
        SetText(std::to_string(*number));
    }
}

// Switches the object that carries the text, not the widget, so the rest of the widget stays as it
// is when the value is empty.
void UiItem::SetTextIfNotNull(const std::string& value) {
    if (_TextItem) {
        _TextItem->Owner()->SetActive(!value.empty());
        if (!value.empty()) {
            SetRawText(value);
        }
    }
}

// Goes through `SetText`, so the ellipsis limit applies to translated text too.
void UiItem::SetLocaleText(const std::string& key) {
    SetText(Localization::Get(key));
}

void UiItem::TextFormat(const std::string& key, const std::vector<FormatArgument>& args) {
    SetText(Localization::Format(key, args));
}

std::string UiItem::GetText() const {
    if (!_TextItem) {
        engine::Log::Error(NoTextComplaint(*this));
        return {};
    }
    return text();
}

// Asks without complaint where `GetText` would log an error, so it suits widgets that may have no
// text.
bool UiItem::HasText() const {
    return _TextItem && !text().empty();
}

// The caller must have checked `_TextItem`, here and in `SetRawText`.
std::string UiItem::text() const {
    return _TextItem->GetText();
}

void UiItem::SetRawText(const std::string& value) {
    _TextItem->SetText(value);
}

void UiItem::SetSprite(const Ref<engine::Sprite>& sprite, bool disableImageIfNull) {
    // The later call wins over a load that is still on its way.
    mSpritePicture.wanted.clear();
    // A shared sprite from an earlier load stays held until another load replaces it or the widget
    // is destroyed.
    ShowSprite(sprite, disableImageIfNull);
}

void UiItem::ShowSprite(const Ref<engine::Sprite>& sprite, bool disableImageIfNull) {
    if (_Image) {
        _Image->SetSprite(sprite);
        // The flag works both ways: a null sprite switches the image off, and a real one switches
        // it on again. Without the flag the image's state is left alone.
        if (disableImageIfNull) {
            _Image->SetEnabled(static_cast<bool>(sprite));
        }
    }
}

void UiItem::SetSprite(const std::string& url, engine::Callback<bool> callback) {
    if (!_Image) {
        QzDebug::LogWarning("Trying to attach a sprite to a null object." + Name());
        return;
    }
    // Set before the load starts, so that an answer finds its address in place however soon it
    // comes.
    mRawUrl = mSpritePicture.wanted = url;
    const auto show = [this](const ResourceObject& loaded) { return OnSpriteLoaded(loaded); };
    ResourceManager::Load(url, AwaitPicture(mSpritePicture, url, show, std::move(callback)),
                          ResourceType::Object);
}

ResourceCallback UiItem::AwaitPicture(Picture& picture, const std::string& url,
                                      std::function<bool(const ResourceObject&)> show,
                                      engine::Callback<bool> done) {
    // Without a receiver, so that a picture that outlasts the widget is given back too.
    return {engine::kNoReceiver,
            [self = Ref(this), &picture, url, show, done](ResourceEvent event, const auto&,
                                                          const ResourceObject& loaded, const auto&) {
                // The order of these tests matters: `picture` lies inside the widget, so it may be
                // read only once `self` is known to exist. Each arrival ends in exactly one of two
                // ways, held by the widget or given back. If A is requested, then B, and A arrives
                // first, `wanted` is B: A is unloaded and its caller hears false.
                const bool arrived = event == ResourceEvent::COMPLETE;
                const bool isShown = arrived && self && picture.wanted == url && show(loaded);
                if (isShown) {
                    self->Hold(picture, url);
                } else if (arrived) {
                    ResourceManager::Unload(url);
                }
                // Failures and outdated loads are answered as well, with false; progress is not an
                // answer, and a widget that is gone gives none.
                if (self && event != ResourceEvent::PROGRESS) {
                    done(isShown);
                }
            }};
}

// Called after the new picture is on show, so the old one is not unloaded while still in use here.
// With `_UnloadTexture` off, the old address is merely forgotten.
void UiItem::Hold(Picture& picture, const std::string& url) const {
    if (const std::string replaced = std::exchange(picture.held, url); _UnloadTexture && !replaced.empty()) {
        ResourceManager::Unload(replaced);
    }
}

// A texture has no sprite of its own, so the widget makes one and keeps it in `mOwnSprite` for as
// long as the image may show it. A resource that is neither kind is reported as not shown.
bool UiItem::OnSpriteLoaded(const ResourceObject& loaded) {
    auto sprite = loaded.As<engine::Sprite>();
    if (const auto texture = loaded.As<engine::Texture>()) {
        mOwnSprite = engine::CreateOwned<engine::Sprite>(texture);
        sprite = mOwnSprite.AsRef();
    }
    if (sprite) {
        ShowSprite(sprite, true);
    }
    return static_cast<bool>(sprite);
}

Ref<engine::Sprite> UiItem::GetSprite() const {
    return _Image ? _Image->GetSprite() : nullptr;
}

void UiItem::SetTexture(const Ref<engine::Texture>& texture) {
    // The later call wins over a load or a decode that is still on its way.
    mTexturePicture.wanted.clear();
    ShowTexture(texture);
}

void UiItem::ShowTexture(const Ref<engine::Texture>& texture) {
    if (!_RawImage) {
        return;
    }
    _RawImage->SetTexture(texture);
    // A crop belongs to the packed picture shown before; kept, it would cut the same piece out of
    // the new texture. This is also why `CropTo` has to come after this method.
    if (std::exchange(mIsCropped, false)) {
        _RawImage->SetUvRect({0, 0, 1, 1});
    }
    if (_ResizeToFitImage && texture) {
        RawImageExtensions::ScaleToDimension(_RawImage, texture->Size(), false);
    }
}

void UiItem::SetTexture(const std::string& url, TextureCallback callback, bool useCache) {
    // An empty address or a missing raw image ends the request here, and `callback` is not called.
    if (url.empty()) {
        return;
    }
    if (!_RawImage) {
        QzDebug::LogWarning("Trying to attach a texture to a null object." + Name());
        return;
    }
    mRawUrl = mTexturePicture.wanted = url;
    const engine::Callback<bool> answer{this, [=, this](bool success) { callback(success, url, this); }};
    // Saved files are named by the MD5 of their address, so finding, reading, writing and deleting
    // must all derive the name in the same way.
    if (useCache && FileUtilities::FileExists(FileUtilities::GetMD5OfText(url))) {
        ShowCachedTexture(url, answer);
        return;
    }
    const bool encrypted = IsDownloadEncrypted();
    const ResourceCallback onEvent =
        encrypted
            ? AwaitEncrypted(url, useCache, answer)
            : AwaitPicture(
                  mTexturePicture, url,
                  [=, this](const ResourceObject& loaded) { return OnTextureLoaded(url, loaded, useCache); },
                  answer);
    if (IsWebAddress(url)) {
        // An encrypted file does not decode as a texture; a document is fetched as it is.
        if (encrypted) {
            ResourceManager::LoadURL(url, onEvent, ResourceType::Pdf);
        } else {
            // The drawn size goes along with the request, so the picture may arrive smaller than
            // its file; `ShowSharperThan` deals with one that was shrunk for a smaller widget.
            ResourceManager::LoadPictureURL(url, onEvent, DrawnSize());
        }
    } else {
        ResourceManager::Load(url, onEvent, ResourceType::Object);
    }
}

void UiItem::ShowCachedTexture(const std::string& url, const engine::Callback<bool>& done) {
    if (Utilities::GetMimeTypeId(url) != MimeTypeId::Images) {
        // Answered on the next frame, as a load is: a caller may still be getting ready for it.
        CallAfter({this, [done] { done(false); }}, 0);
        return;
    }
    // A failed read leaves `file` empty, and `ShowDecoded` then takes care of the complaint and
    // the answer, so there is a single path for failure.
    std::optional<engine::Bytes> file;
    try {
        file = FileUtilities::ReadBytes(FileUtilities::GetMD5OfText(url));
    } catch (const engine::FileError& error) {
        QzDebug::LogError(error.what());
    }
    // No copy for the cache is passed, as the file is already there. A missing or undecryptable
    // file counts as damaged too: the saved copy is deleted, and the next request finds none and
    // loads the picture afresh.
    ShowDecoded(url, file, {}, done,
                [](const std::string& problem, const std::string& address, bool isDamaged) {
                    QzDebug::LogError("Failed to load cached file of " + address + ": " + problem);
                    // Left there, it would stand for the picture at every later request.
                    if (isDamaged) {
                        FileUtilities::Delete(FileUtilities::GetMD5OfText(address));
                    }
                });
}

ResourceCallback UiItem::AwaitEncrypted(const std::string& url, bool useCache, engine::Callback<bool> done) {
    return {engine::kNoReceiver, [self = Ref(this), url, useCache, done](ResourceEvent event, const auto&,
                                                                         const auto&, const auto&) {
                if (event == ResourceEvent::PROGRESS) {
                    return;
                }
                std::optional<engine::Bytes> file;
                if (event == ResourceEvent::COMPLETE) {
                    // The bytes are taken before the resource is given back, and it is given back
                    // even if the widget has gone in the meantime.
                    file = ResourceManager::GetBytes(url, IsWebAddress(url));
                    // The texture is the widget's own: of the download, only its bytes are needed.
                    ResourceManager::Unload(url);
                }
                if (!self) {
                    return;
                }
                // A failed load and one overtaken by a later request both end as false, without
                // decoding anything.
                if (!file || self->mTexturePicture.wanted != url) {
                    done(false);
                    return;
                }
                // The cache gets the bytes as they arrived, before any decryption, because a saved
                // file passes through the same `ShowDecoded` when it is read back.
                self->ShowDecoded(
                    url, file, useCache ? file : std::nullopt, done,
                    [](const std::string& problem, const std::string& address, bool /*isDamaged*/) {
                        QzDebug::LogException("Failed to apply texture: " + address + ": " + problem);
                    });
            }};
}

void UiItem::ShowDecoded(const std::string& url, const std::optional<engine::Bytes>& file,
                         std::optional<engine::Bytes> cacheCopy, engine::Callback<bool> done,
                         Complaint complain) {
    std::string picture;
    try {
        // Thrown so that a missing file and a failed decryption share the handler below, which
        // complains and answers on a later call rather than within this one.
        if (!file) {
            throw std::runtime_error("there is no file");
        }
        picture = engine::AsText(_IsTextureEncrypted ? Crypto::Decrypt(*file) : *file);
    } catch (const std::exception& error) {
        complain(error.what(), url, true);
        CallAfter({this, [done] { done(false); }}, 0);
        return;
    }
    DecodeAndShow(url, std::move(picture), std::move(cacheCopy), std::move(done), std::move(complain));
}

void UiItem::DecodeAndShow(const std::string& url, std::string picture,
                           std::optional<engine::Bytes> cacheCopy, engine::Callback<bool> done,
                           Complaint complain) {
    // Decoded away from the frame: the file comes from outside, and a hostile one must not hold it.
    auto& decoding = mDecoding.emplace_front();
    // The slot is made first so that the callback can carry its position and remove just that
    // decode when it ends. Several decodes may be under way, so the container must keep positions
    // valid while others are added or removed.
    const auto show = [=, this, at = mDecoding.begin()](engine::PictureDecode& decode) {
        bool shown = false;
        try {
            engine::Bitmap pixels = decode.TakePixels();
            // A decode overtaken by a later request is dropped without a complaint and answered
            // with false.
            if (mTexturePicture.wanted == url) {
                mOwnTexture = engine::CreateOwned<engine::Texture>(url, std::move(pixels));
                mOwnTexture->Keep(decode.TakeShare());
                ShowTexture(mOwnTexture.AsRef());
                // The widget's own texture is on show by now, so the shared one can be given back.
                Hold(mTexturePicture, "");
                // Written only after the picture has been decoded and shown, so that a broken file
                // does not get into the cache.
                if (cacheCopy) {
                    FileUtilities::WriteToFile(FileUtilities::GetMD5OfText(url), *cacheCopy);
                }
                shown = true;
            }
        } catch (const std::runtime_error& error) {
            complain(error.what(), url, decode.IsDamaged());
        }
        mDecoding.erase(at);
        done(shown);
    };
    decoding = std::make_unique<engine::PictureDecode>(std::move(picture), show, DrawnSize());
}

// Gives the size in pixels, and needs a `_RawImage`. A rectangle of 150.4 by 100 on a canvas
// scaled by 1.5 is 225.6 by 150, rounded up to 226 by 150 so that the picture is not a fraction
// too small. Without a canvas the scale is 1.
engine::PixelSize UiItem::DrawnSize() const {
    const auto& transform = _RawImage->GetTransform();
    const engine::Canvas* canvas = engine::Canvas::RootOf(*transform);
    engine::Vec2 size = transform->Size() * (canvas != nullptr ? canvas->ScaleFactor() : 1.0F);
    // The rectangle takes the picture's size, or it has not been laid out yet: it may take the screen.
    if (_ResizeToFitImage || size.x < 1 || size.y < 1) {
        return {};
    }
    return {static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y))};
}

bool UiItem::OnTextureLoaded(const std::string& url, const ResourceObject& loaded, bool useCache) {
    const auto texture = TextureOf(loaded);
    if (!texture) {
        QzDebug::LogException("Failed to apply texture: " + url);
        return false;
    }
    // Shown whole first, since this clears any earlier crop; a packed picture is cropped
    // afterwards.
    ShowTexture(texture);
    if (const auto sprite = loaded.As<engine::Sprite>()) {
        CropTo(*sprite);
    } else {
        ShowSharperThan(url, *texture);
    }
    // What is saved is the file's bytes, not the texture, which may have been shrunk for this
    // widget.
    if (useCache && mMimeTypeId == MimeTypeId::Images) {
        if (const auto file = ResourceManager::GetBytes(url, IsWebAddress(url))) {
            FileUtilities::WriteToFile(FileUtilities::GetMD5OfText(url), *file);
        }
    }
    return true;
}

void UiItem::ShowSharperThan(const std::string& url, const engine::Texture& shared) {
    // Nor does one that takes the picture's size, or that is not laid out yet.
    const engine::PixelSize drawn = DrawnSize();
    const auto resource = ResourceManager::GetResource(url);
    if (drawn.width <= 0 || drawn.height <= 0 || !IsWebAddress(url) || !resource) {
        return;
    }
    // A picture smaller than it was to cover was never shrunk, and has no more to give.
    const engine::PixelSize sharedSize{shared.Width(), shared.Height()};
    const engine::PixelSize fit = resource->DrawnAt();
    // Take a widget drawn at 800 by 600. A shared picture of 400 by 300 that was fitted to 400 by
    // 300 was perhaps shrunk, so the file is decoded again. One of 300 by 200 fitted to that same
    // size falls short of it, so the file itself is small and nothing is gained. An empty `fit`
    // stands for the screen and covers the widget, which ends the matter too.
    if (Covers(sharedSize, drawn) || Covers(fit, drawn) || !Covers(sharedSize, fit)) {
        return;
    }
    // The file was kept only if there was room for it; its copy takes room too, until it is decoded.
    const std::string& file = resource->Data();
    // The share is captured by the callback, so the room stays taken as long as that callback
    // exists. The caller has its answer from the shared picture already, so the callback has
    // nothing else to do.
    const engine::PictureShare room = file.empty() ? nullptr : engine::PictureDecode::Share(file.size());
    if (!room) {
        return;
    }
    // Until then, and if it fails, the shared picture stays on show.
    DecodeAndShow(
        url, file, std::nullopt, {engine::kNoReceiver, [room](bool /*shown*/) {}},
        [](const std::string& problem, const std::string& address, bool /*isDamaged*/) {
            QzDebug::LogWarning("Cannot show " + address + " at the size it is drawn at: " + problem);
        });
}

/// A packed picture shares its texture with others.
void UiItem::CropTo(const engine::Sprite& sprite) {
    // A picture 256 wide in a texture 1024 wide spans a quarter of the horizontal range. The size
    // comes from the sprite, because `ShowTexture` has just scaled the rectangle to the whole
    // texture.
    _RawImage->SetUvRect(engine::Rect::FromMinMax(sprite.UvMin(), sprite.UvMax()));
    mIsCropped = true;
    if (_ResizeToFitImage) {
        _RawImage->GetTransform()->SetSizeDelta(sprite.Size());
    }
}

engine::Color UiItem::GetColor() const {
    if (!_Image && !_RawImage) {
        QzDebug::LogException("Error! GetColor: _Image & _RawImage are null");
        return engine::Color::kBlack;
    }
    // The image's colour wins if both parts exist; `SetColor` gives both the same one.
    return _Image ? _Image->GetColor() : _RawImage->GetColor();
}

void UiItem::SetColor(engine::Color color) {
    if (_Image) {
        _Image->SetColor(color);
    }
    if (_RawImage) {
        _RawImage->SetColor(color);
    }
}

void UiItem::SetColor(engine::Color imageColor, engine::Color textColor) {
    SetColor(imageColor);
    if (_TextItem) {
        _TextItem->SetColor(textColor);
    }
}

// With `playIfNoAnimIsPlaying` set, a request made while any entry runs is dropped, not queued.
void UiItem::PlayAnim(const std::string& name, bool playIfNoAnimIsPlaying, float delay) {
    if (_UiAnim && !(playIfNoAnimIsPlaying && _UiAnim->IsAnyAnimPlaying())) {
        _UiAnim->Play(name, delay);
    }
}

void UiItem::PlayAnimReverse(const std::string& name) {
    if (_UiAnim) {
        _UiAnim->PlayReverse(name);
    }
}

void UiItem::StopAnim(const std::string& name) {
    if (_UiAnim) {
        _UiAnim->Play(name);
        _UiAnim->Play("Idle");
    }
}

void UiItem::SetParent(const Ref<engine::Transform>& parent, engine::Vec2 anchoredPosition,
                       engine::Vec3 scale, bool worldPositionStays) {
    // The parent comes first, because anchored position and local scale are relative to it. Both
    // are overwritten afterwards, whatever `worldPositionStays` has kept of them.
    GetTransform()->SetParent(parent, worldPositionStays);
    GetTransform()->SetAnchoredPosition(anchoredPosition);
    GetTransform()->SetLocalScale(scale);
}

float UiItem::Width() const {
    return Rect().width;
}

float UiItem::Height() const {
    return Rect().height;
}

engine::Vec2 UiItem::Size() const {
    return GetTransform()->SizeDelta();
}

engine::Rect UiItem::Rect() const {
    return GetTransform()->LocalRect();
}

void UiItem::SetWidth(float width) {
    // The other side is read through `Size` and not `Height`, because `SetSize` writes the size
    // delta and `Height` measures the local rectangle. A size of 100 by 40 with a new width of 120
    // becomes 120 by 40.
    SetSize({width, Size().y});
}

void UiItem::SetHeight(float height) {
    SetSize({Size().x, height});
}

void UiItem::SetSize(engine::Vec2 size) {
    GetTransform()->SetSizeDelta(size);
}

void UiItem::SetRect(engine::Rect rect) {
    SetSize(rect.Size());
    // The rectangle's lower corner becomes the local position, and any depth the widget had is
    // reset to 0.
    GetTransform()->SetLocalPosition({rect.Min(), 0});
}

}  // namespace QuivaneGames::UI
