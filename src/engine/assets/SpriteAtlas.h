#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/OrderedMap.h"

namespace engine {

/// Sprites that code picks by name, or plays in their order.
class SpriteAtlas : public Asset {
public:
    using Sprites = OrderedMap<std::string, Ref<Sprite>>;

    SpriteAtlas(std::string name, Sprites sprites) : Asset(std::move(name)), mSprites(std::move(sprites)) {}

    /// Empty when the atlas has no such sprite.
    Ref<Sprite> GetSprite(std::string_view name) const {
        const auto found = mSprites.find(std::string(name));
        return found == mSprites.end() ? Ref<Sprite>() : found->second;
    }

    std::vector<Ref<Sprite>> AllSprites() const {
        std::vector<Ref<Sprite>> all;
        for (const auto& [name, sprite] : mSprites) {
            all.push_back(sprite);
        }
        return all;
    }

private:
    Sprites mSprites;
};

}  // namespace engine
