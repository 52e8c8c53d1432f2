#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/PictureDecode.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Callback.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Making, resizing, turning and saving textures. A texture or sprite that is returned is the caller's to
/// destroy.
class TextureExtensions {
public:
    using TextureRef = engine::Ref<engine::Texture>;
    /// A picture being made; `done` hears nothing once it has gone.
    using Making = std::unique_ptr<engine::PictureDecode>;

    /// Decodes the bytes away from the frame, as every picture from outside is. `done` hears on a later frame
    /// the texture, which is its receiver's to destroy, or none, with an error in the engine's log, when the
    /// bytes are no image within the decoder's bounds. The texture keeps its pixels whatever
    /// `markNonReadable` says, since making them again would decode on the frame.
    [[nodiscard]] static Making CreateTexture2D(const engine::Bytes& bytes, bool markNonReadable,
                                                engine::Callback<TextureRef> done);
    /// From the file of a resource that is already loaded.
    [[nodiscard]] static Making CreateTextureFromAssetPath(const std::string& path, bool markNonReadable,
                                                           engine::Callback<TextureRef> done);
    [[nodiscard]] static Making CreateTextureFromFilePath(const std::string& path, bool markNonReadable,
                                                          engine::Callback<TextureRef> done);
    /// These two resize the picture; the texture in between is destroyed whatever `deleteSourceTexture` says.
    [[nodiscard]] static Making CreateTextureFromFilePath(const std::string& path, int width, int height,
                                                          bool markNonReadable, bool deleteSourceTexture,
                                                          engine::Callback<TextureRef> done);
    /// Throws std::invalid_argument for a fraction outside 0 to 1, before the file is read.
    [[nodiscard]] static Making CreateTextureFromFilePath(const std::string& path, float widthPercentage,
                                                          float heightPercentage, bool markNonReadable,
                                                          bool deleteSourceTexture,
                                                          engine::Callback<TextureRef> done);

    /// Samples bilinearly. Unless the remote setting "flip-image" is other than 1, the picture also turns by
    /// 180°.
    static TextureRef ResizeTexture(const TextureRef& source, int targetWidth, int targetHeight,
                                    bool deleteSourceTexture);
    /// By fractions of the source's size, and never less than a pixel a side.
    static TextureRef ResizeTexture(const TextureRef& source, float width, float height,
                                    bool deleteSourceTexture);
    /// A quarter turn.
    static TextureRef Rotate(const TextureRef& texture, bool clockwise, bool deleteSourceTexture);
    /// Turns a photo upright by its EXIF orientation. A texture that had to be turned is destroyed.
    static TextureRef CorrectRotation(const TextureRef& texture, int orientation);

    static engine::Ref<engine::Sprite> ToSprite(const TextureRef& texture);
    static engine::Vec2 Size(const TextureRef& texture) { return texture->Size(); }

    /// Creates missing folders. A failure is logged and gives false.
    static bool Save(const TextureRef& texture, const std::string& fullPath);
    /// Encodes as PNG, EXR, TGA or JPEG by the file's extension; none for any other.
    static std::optional<engine::Bytes> GetBytes(const TextureRef& texture, const std::string& fileName);
};

}  // namespace QuivaneGames
