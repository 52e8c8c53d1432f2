#pragma once

#include <optional>

#include "engine/core/Asset.h"
#include "engine/text/FontFace.h"

namespace engine {

class TextAsset;
template <class T>
class Type;

/// A typeface for texts. Characters that it lacks come from its fallbacks and last from the built-in faces,
/// so a font that names no file at all is the default font. Scene data: regular, bold (font files), fallbacks
/// (fonts).
class Font : public Asset {
public:
    static void Describe(Type<Font>& type);

    Font() = default;
    Font(std::string name, Ref<TextAsset> regular, Ref<TextAsset> bold = nullptr);

    /// A file that is damaged is logged and left out.
    const FontFaces& Faces();

private:
    std::shared_ptr<const FontFace> Open(const Ref<TextAsset>& file) const;

    Ref<TextAsset> mRegular;
    Ref<TextAsset> mBold;
    std::vector<Ref<Font>> mFallbacks;
    std::optional<FontFaces> mFaces;
};

}  // namespace engine
