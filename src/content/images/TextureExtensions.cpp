/*
 * Turns encoded pictures into textures, and resizes, turns and saves them. The creating methods
 * read their bytes during the call and pass them to one shared decode step, which reports through
 * a callback, so the texture may come later than the return. Resizing and turning build a new
 * texture from the source's pixels and can destroy the source, so callers must go on with the
 * texture they get back. Saving picks the encoding by the file's extension.
 */
#include "content/images/TextureExtensions.h"

#include "content/ResourceManager.h"
#include "engine/device/RemoteSettings.h"
#include "foundation/FileUtilities.h"
#include "foundation/text/Format.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {
namespace {

using engine::Bitmap;
using engine::Log;
using engine::Texture;
using TextureRef = TextureExtensions::TextureRef;

// The new pixels must be complete before this is called, since the source may be gone before the
// new texture exists. A source that is not destroyed stays the caller's to clean up.
TextureRef Replace(const TextureRef& source, bool destroySource, std::string name, Bitmap pixels) {
    if (destroySource) {
        engine::DestroyNow(source);
    }
    return engine::Create<Texture>(std::move(name), std::move(pixels));
}

using Making = TextureExtensions::Making;
using Done = engine::Callback<TextureRef>;

/// Whatever `then` makes of the decoded picture is what `done` hears.
Making Make(const std::optional<engine::Bytes>& bytes, Done done,
            std::function<TextureRef(const TextureRef&)> then = {}) {
    // The bytes are copied, so the caller's buffer need not outlive the call. Missing bytes
    // continue as an empty string, which sends an unreadable file down the same path as any other.
    std::string file = bytes ? std::string(engine::AsText(*bytes)) : std::string();
    return std::make_unique<engine::PictureDecode>(
        std::move(file), [done = std::move(done), then = std::move(then)](engine::PictureDecode& decode) {
            // Nobody would destroy it.
            if (!done) {
                return;
            }
            const std::string name = "Dynamically-loaded-bytes";
            TextureRef texture;
            // A runtime error while taking the pixels or creating the texture is logged and leaves
            // `texture` empty.
            try {
                texture = engine::Create<Texture>(name, decode.TakePixels());
                Log::Info(name);
            } catch (const std::runtime_error& error) {
                Log::Error(error.what());
            }
            // `then` is skipped for an empty texture, but `done` still hears of it, so a waiting
            // caller learns that the decode is over.
            done(texture && then ? then(texture) : texture);
        });
}

// The type of the measures selects the ResizeTexture overload: int means pixels, float means
// shares of the source. The decoded full-size texture is known only to this step, so it is
// destroyed once the resized one can be made.
template <class Measure>
Making ResizedFile(const std::string& path, Measure width, Measure height, Done done) {
    return Make(FileUtilities::ReadBytes(path), std::move(done), [width, height](const TextureRef& source) {
        return TextureExtensions::ResizeTexture(source, width, height, true);
    });
}

void RequireFraction(float value, const std::string& name) {
    // Written as a negated range so that NaN is refused as well: each comparison with it is false.
    // Both 0 and 1 pass.
    if (!(value >= 0 && value <= 1)) {
        throw std::invalid_argument(name + " must be between 0 & 1");
    }
}

}  // namespace

Making TextureExtensions::CreateTexture2D(const engine::Bytes& bytes, bool /*markNonReadable*/, Done done) {
    return Make(bytes, std::move(done));
}

Making TextureExtensions::CreateTextureFromAssetPath(const std::string& path, bool /*markNonReadable*/,
                                                     Done done) {
    return Make(ResourceManager::GetBytes(path, false), std::move(done));
}

Making TextureExtensions::CreateTextureFromFilePath(const std::string& path, bool /*markNonReadable*/,
                                                    Done done) {
    return Make(FileUtilities::ReadBytes(path), std::move(done));
}

Making TextureExtensions::CreateTextureFromFilePath(const std::string& path, int width, int height,
                                                    bool /*markNonReadable*/, bool /*deleteSourceTexture*/,
                                                    Done done) {
    return ResizedFile(path, width, height, std::move(done));
}

Making TextureExtensions::CreateTextureFromFilePath(const std::string& path, float widthPercentage,
                                                    float heightPercentage, bool /*markNonReadable*/,
                                                    bool /*deleteSourceTexture*/, Done done) {
    // Checked before the file is read, so a bad share throws to the caller and never reaches
    // `done`. A share of 0 is accepted and ends as one pixel.
    RequireFraction(widthPercentage, "widthPercentage");
    RequireFraction(heightPercentage, "heightPercentage");
    return ResizedFile(path, widthPercentage, heightPercentage, std::move(done));
}

TextureRef TextureExtensions::ResizeTexture(const TextureRef& source, int targetWidth, int targetHeight,
                                            bool deleteSourceTexture) {
    const std::string name = "Dynamically-loaded-resized";
    Bitmap resized(targetWidth, targetHeight);
    Log::Info(name);
    // The source's size cancels out, leaving one over the target: 400 x 200 to 100 x 50 gives
    // (0.0025, 0.005) * (4, 4) = (0.01, 0.02). The points run from 0 to 0.99 across, short of 1.
    // Each axis has its own step, so proportions may change.
    const engine::Vec2 step =
        (1.0F / source->Size()) * (source->Size() / engine::Vec2(targetWidth, targetHeight));
    for (int y = 0; y < targetHeight; ++y) {
        for (int x = 0; x < targetWidth; ++x) {
            const engine::Vec2 point = step * engine::Vec2(x, y);
            resized.At(x, y) = engine::Color32::From(source->Sample(point.x, point.y));
        }
    }
    const bool flip = engine::RemoteSettings::GetInt("flip-image", 1) == 1;
    Log::Info(flip ? "ResizeTexture 1" : "ResizeTexture 2");
    if (flip) {
        // Reversing the whole list is a half turn, not a mirroring: in a 3 x 2 picture the pixel
        // at (0, 0) moves to (2, 1). It happens unless the remote setting holds something other
        // than 1.
        std::ranges::reverse(resized.pixels);
    }
    return Replace(source, deleteSourceTexture, name, std::move(resized));
}

// Shares are cut down to whole pixels: 101 x 1 at 0.5 each way gives 50 x 0, and the height is
// then raised to 1. The int arguments below lead to the overload that does the work.
TextureRef TextureExtensions::ResizeTexture(const TextureRef& source, float width, float height,
                                            bool deleteSourceTexture) {
    // Any share of a picture one pixel wide or high is still a pixel.
    const glm::ivec2 target = glm::max(glm::ivec2(source->Size() * engine::Vec2(width, height)), 1);
    Log::Info(Format("Source: W: {0}, H: {1}, Target: W:{2}, H:{3}", source->Width(), source->Height(),
                     target.x, target.y));
    return ResizeTexture(source, target.x, target.y, deleteSourceTexture);
}

TextureRef TextureExtensions::Rotate(const TextureRef& texture, bool clockwise, bool deleteSourceTexture) {
    // This renames the caller's own texture, which keeps the new name if it is not destroyed.
    texture->SetName(texture->Name() + "source for rotation");
    const Bitmap& source = texture->Pixels();
    // A quarter turn swaps the sides, so 3 x 2 becomes 2 x 3. `source` refers to the texture's own
    // pixels, so the texture must last until the loops are done.
    Bitmap turned(source.height, source.width);
    for (int y = 0; y < turned.height; ++y) {
        for (int x = 0; x < turned.width; ++x) {
            // For a 3 x 2 source turned clockwise, (0, 0) is taken from (2, 0) and (1, 2) from (0,
            // 1). The other way, they come from (0, 1) and (2, 0).
            turned.At(x, y) =
                clockwise ? source.At(source.width - 1 - y, x) : source.At(y, source.height - 1 - x);
        }
    }
    return Replace(texture, deleteSourceTexture, "", std::move(turned));
}

// The texture passed in is destroyed when it has to be turned and returned itself when it does
// not, so only the result may be used afterwards.
TextureRef TextureExtensions::CorrectRotation(const TextureRef& texture, int orientation) {
    enum Orientation { Upright = 1, UpsideDown = 3, LyingOnItsLeft = 6, LyingOnItsRight = 8 };
    switch (orientation) {
        case Upright:
            return texture;
        case UpsideDown:
            // Two quarter turns make the half turn; the outer one destroys the texture that the
            // inner one made.
            return Rotate(Rotate(texture, true, true), true, true);
        case LyingOnItsLeft:
        case LyingOnItsRight:
            // 6 is turned clockwise and 8 the other way.
            return Rotate(texture, orientation == LyingOnItsLeft, true);
        default:
            Log::Error(Format("error in CorrectRotation, unknown orientation: {0}", orientation));
            return texture;
    }
}

engine::Ref<engine::Sprite> TextureExtensions::ToSprite(const TextureRef& texture) {
    return engine::Create<engine::Sprite>(texture);
}

bool TextureExtensions::Save(const TextureRef& texture, const std::string& fullPath) {
    try {
        // Encoding comes before writing, so an unknown extension such as "photo.bmp" returns false
        // without touching the file. Standard exceptions from either step also end as false.
        const auto bytes = GetBytes(texture, fullPath);
        if (bytes) {
            engine::Files::Write(fullPath, *bytes);
        }
        return bytes.has_value();
    } catch (const std::exception& error) {
        Log::Exception(error);
        return false;
    }
}

std::optional<engine::Bytes> TextureExtensions::GetBytes(const TextureRef& texture,
                                                         const std::string& fileName) {
    using enum engine::ImageFormat;
    // Keys must be in lower case because the extension is lowered before the lookup: "shot.JPEG"
    // is found as "jpeg" and shares its format with "jpg".
    static const std::map<std::string, engine::ImageFormat> kFormats{
        {"png", Png}, {"exr", Exr}, {"tga", Tga}, {"jpg", Jpg}, {"jpeg", Jpg}};
    const auto format = kFormats.find(Strings::ToLower(FileUtilities::GetExtension(fileName)));
    if (format == kFormats.end()) {
        Log::Error("Could not identify file extension for : " + fileName);
        return std::nullopt;
    }
    return texture->Pixels().Encode(format->second);
}

}  // namespace QuivaneGames
