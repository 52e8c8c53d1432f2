#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/core/Type.h"

#include <map>

namespace engine {

/// A way of putting colour on the screen. There are two: "Default" covers what is behind, "Additive" lightens
/// it.
struct Shader {
    /// Null for an unknown name.
    static const Shader* Find(std::string_view name);

    std::string_view name;
    bool isAdditive = false;
};

/// How a graphic is painted. Scene data: shader, color, texture.
class Material : public Asset {
public:
    /// The texture property that is drawn.
    static constexpr std::string_view kMainTexture = "_MainTex";

    static void Describe(Type<Material>& type);

    /// A material of its own that starts out like this one.
    Ref<Material> Copy() const;

    const std::string& ShaderName() const { return mShaderName; }
    /// Null stands for the default shader.
    void SetShader(const Shader* shader);
    bool IsAdditive() const;

    /// Multiplied with the graphic's colour.
    Color GetColor() const { return mColor; }
    void SetColor(Color color);

    /// What a mesh renderer shows; images show their own picture.
    Ref<Texture> GetTexture() const { return mTexture; }
    void SetTexture(Ref<Texture> texture);

    /// An offset slides the picture, which repeats, by that share of its size.
    Vec2 TextureOffset(std::string_view property = kMainTexture) const;
    void SetTextureOffset(std::string_view property, Vec2 offset);

    /// Grows with every change.
    std::uint32_t Revision() const { return mRevision; }

private:
    void MarkChanged();

    std::string mShaderName = "Default";
    Color mColor{1, 1, 1, 1};
    Ref<Texture> mTexture;
    std::map<std::string, Vec2, std::less<>> mTextureOffsets;
    std::uint32_t mRevision = 1;
};

}  // namespace engine
