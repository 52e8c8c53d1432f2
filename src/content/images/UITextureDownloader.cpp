/*
 * Fetches a picture by address and puts it into the raw image on the same object. Set, also run at
 * start with the stored address, picks the web or the content loader, and both answer to OnLoaded.
 */
#include "content/images/UITextureDownloader.h"

#include "content/ResourceManager.h"
#include "engine/assets/Sprite.h"
#include "engine/canvas/RawImage.h"

namespace QuivaneGames {

void UITextureDownloader::Describe(engine::Type<UITextureDownloader>& type) {
    type.Extends<Component>()
        .Field("_URL", &UITextureDownloader::_URL)
        .Method("Set", &UITextureDownloader::Set);
}

void UITextureDownloader::Set(const std::string& url) {
    if (url.starts_with("http")) {
        ResourceManager::LoadURL(url, {this, &UITextureDownloader::OnLoaded}, ResourceType::Texture);
    } else if (!url.empty()) {
        // An empty address loads nothing and leaves the image as it is.
        ResourceManager::Load(url, {this, &UITextureDownloader::OnLoaded}, ResourceType::Object);
    }
}

void UITextureDownloader::OnLoaded(ResourceEvent event, const std::string& url, const ResourceObject& loaded,
                                   const std::any& /*userData*/) {
    if (event == ResourceEvent::ERROR) {
        engine::Log::Error("Error loading Texture :" + url);
    } else if (event == ResourceEvent::COMPLETE) {
        // Stored only on success, so after an error the previous address and picture stay.
        _URL = url;
        // A picture in a bundle is a sprite.
        const auto sprite = loaded.As<engine::Sprite>();
        if (const auto image = GetComponent<engine::RawImage>()) {
            image->SetTexture(sprite ? sprite->GetTexture() : loaded.As<engine::Texture>());
            // A sprite may cover just part of its texture. A plain texture needs the full
            // rectangle set again, since an earlier sprite may have left a smaller one.
            image->SetUvRect(sprite ? engine::Rect::FromMinMax(sprite->UvMin(), sprite->UvMax())
                                    : engine::Rect{0, 0, 1, 1});
        }
    }
}

}  // namespace QuivaneGames
