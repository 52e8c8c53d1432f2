/*
 * Keeps the paint settings of a graphic and counts their changes. Each setter stores its value and
 * then calls MarkChanged, which raises the material's revision and tells the scene, so a user can
 * compare Revision() with a number kept earlier. The shader is stored by name and looked up
 * whenever IsAdditive is asked.
 */
#include "engine/canvas/Material.h"

#include "engine/scene/Scene.h"

namespace engine {

const Shader* Shader::Find(std::string_view name) {
    static constexpr std::array<Shader, 2> kShaders{{{"Default", false}, {"Additive", true}}};
    const auto found = std::find_if(kShaders.begin(), kShaders.end(),
                                    [name](const Shader& shader) { return shader.name == name; });
    // The pointer leads into the static table, so it stays valid for the whole run and nobody has
    // to free it.
    return found != kShaders.end() ? &*found : nullptr;
}

void Material::Describe(Type<Material>& type) {
    type.Field("shader", &Material::mShaderName)
        .Field("color", &Material::mColor)
        .Field("texture", &Material::mTexture);
}

Ref<Material> Material::Copy() const {
    return Create<Material>(*this);
}

void Material::SetShader(const Shader* shader) {
    mShaderName = shader != nullptr ? shader->name : "Default";
    MarkChanged();
}

bool Material::IsAdditive() const {
    // A name that the table lacks, as scene data may hold, counts as not additive.
    const Shader* shader = Shader::Find(mShaderName);
    return shader != nullptr && shader->isAdditive;
}

void Material::SetColor(Color color) {
    mColor = color;
    MarkChanged();
}

void Material::SetTexture(Ref<Texture> texture) {
    mTexture = std::move(texture);
    MarkChanged();
}

Vec2 Material::TextureOffset(std::string_view property) const {
    // The map's std::less<> compares with a string_view directly, so reading builds no string.
    const auto found = mTextureOffsets.find(property);
    return found != mTextureOffsets.end() ? found->second : Vec2(0);
}

void Material::SetTextureOffset(std::string_view property, Vec2 offset) {
    mTextureOffsets[std::string(property)] = offset;
    MarkChanged();
}

void Material::MarkChanged() {
    ++mRevision;
    Scene::MarkChanged();
}

}  // namespace engine
