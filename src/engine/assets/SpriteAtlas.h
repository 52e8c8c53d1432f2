#pragma once

#include "engine/assets/Sprite.h"

#include <map>

namespace engine {

/// Sprites that code picks by name.
class SpriteAtlas : public Asset {
public:
    using Sprites = std::map<std::string, Ref<Sprite>, std::less<>>;

    SpriteAtlas(std::string name, Sprites sprites) : Asset(std::move(name)), mSprites(std::move(sprites)) {}

    /// Empty when the atlas has no such sprite.
    Ref<Sprite> GetSprite(std::string_view name) const {
        const auto found = mSprites.find(name);
        return found == mSprites.end() ? Ref<Sprite>() : found->second;
    }

private:
    Sprites mSprites;
};

} // namespace engine
