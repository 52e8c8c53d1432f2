/*
 * Gathers the faces a text may use into one ordered list per weight. Faces() starts from the
 * built-in lists, has Open() turn the font's own files into faces, and lets Prefer() put those and
 * then the fallbacks' faces in front. The result is kept, so fields changed after the first call
 * have no effect.
 */
#include "engine/text/Font.h"

#include "engine/assets/TextAsset.h"
#include "engine/core/Type.h"

namespace engine {
namespace {

using FaceList = std::vector<std::shared_ptr<const FontFace>>;

/// Puts the faces that are not built in ahead of those that are.
void Prefer(FaceList& list, const FaceList& faces, const FaceList& builtIn) {
    for (const auto& face : faces) {
        if (face && std::ranges::find(list, face) == list.end()) {
            // The built-in faces stay last, so own face A and then fallback B give A, B, built-in.
            list.insert(list.end() - std::ssize(builtIn), face);
        }
    }
}

}  // namespace

void Font::Describe(Type<Font>& type) {
    type.Field("regular", &Font::mRegular).Field("bold", &Font::mBold).Field("fallbacks", &Font::mFallbacks);
}

Font::Font(std::string name, Ref<TextAsset> regular, Ref<TextAsset> bold)
    : Asset(std::move(name)), mRegular(std::move(regular)), mBold(std::move(bold)) {}

const FontFaces& Font::Faces() {
    if (mFaces) {
        return *mFaces;
    }
    const FontFaces& builtIn = BuiltinFontFaces();
    // Set before the fallbacks are visited, so that a ring of fallbacks ends: a font reached again
    // returns its list as it stands.
    mFaces = builtIn;
    const auto regular = Open(mRegular);
    Prefer(mFaces->regular, {regular}, builtIn.regular);
    Prefer(mFaces->bold, {Open(mBold), regular}, builtIn.bold);
    for (const Ref<Font>& fallback : mFallbacks) {
        if (fallback) {
            const FontFaces others = fallback->Faces();
            Prefer(mFaces->regular, others.regular, builtIn.regular);
            Prefer(mFaces->bold, others.bold, builtIn.bold);
        }
    }
    return *mFaces;
}

std::shared_ptr<const FontFace> Font::Open(const Ref<TextAsset>& file) const {
    std::shared_ptr<const FontFace> face;
    if (file) {
        // A copy, because texts keep their faces when the font's bundle is unloaded.
        std::vector<std::uint8_t> bytes(file->Data().begin(), file->Data().end());
        Guarded(
            [&] { face = std::make_shared<const FontFace>(Name() + ": " + file->Name(), std::move(bytes)); });
    }
    return face;
}

}  // namespace engine
