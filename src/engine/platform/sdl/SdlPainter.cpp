#include "engine/platform/sdl/SdlPainter.h"

#include "engine/canvas/render/Pixels.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <bit>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

namespace {

SDL_BlendMode PremultipliedBlending() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

void Write(SDL_Texture* texture, int x, int y, const Bitmap& pixels) {
    const SDL_Rect area{x, y, pixels.width, pixels.height};
    SDL_UpdateTexture(texture, &area, pixels.pixels.data(), pixels.width * static_cast<int>(sizeof(Color32)));
}

/// This allocator would keep the pages of a decoded atlas for good.
void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

/// Pictures are read in strips of so many rows, so that no second copy of a large picture is ever in memory,
/// and a texture that makes its pixels a part at a time never makes them all.
constexpr int kStripRows = 32;

void WritePremultiplied(SDL_Texture* texture, const Texture& source, PixelRect region) {
    const int top = region.y + region.height;
    for (int y = region.y; y < top; y += kStripRows) {
        const Bitmap strip = source.PixelsIn({region.x, y, region.width, std::min(kStripRows, top - y)});
        Write(texture, region.x, y, PremultipliedRegion(strip, {0, 0, strip.width, strip.height}));
    }
}

// Of OpenGL, which is reached through SDL so as not to be linked.
using GlGetString = const unsigned char* (*)(unsigned name);
using GlGetIntegerv = void (*)(unsigned name, int* values);
using GlxQueryCurrentRendererInteger = int (*)(int attribute, unsigned* values);
using GlTexImage2D = void (*)(unsigned target, int level, int internalFormat, int width, int height,
                              int border, unsigned format, unsigned type, const void* pixels);
using GlGetError = unsigned (*)();
constexpr unsigned kGlTexture2D = 0x0DE1;
constexpr int kGlIntensity8 = 0x804B;
constexpr unsigned kGlLuminance = 0x1909;
constexpr unsigned kGlUnsignedByte = 0x1401;
constexpr unsigned kGlVendor = 0x1F00;
constexpr unsigned kGlRenderer = 0x1F01;
constexpr unsigned kGlExtensions = 0x1F03;
constexpr unsigned kGlDedicatedKilobytesNvx = 0x9047;
constexpr int kGlxVideoMegabytesMesa = 0x8187;
constexpr int kGlxUnifiedMemoryMesa = 0x8188;

/// Zero when the driver does not tell.
int OwnMemoryMb(std::string_view extensions) {
    if (extensions.find("GL_NVX_gpu_memory_info") != std::string_view::npos) {
        if (const auto getIntegers =
                reinterpret_cast<GlGetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"))) {
            int kilobytes = 0;
            getIntegers(kGlDedicatedKilobytesNvx, &kilobytes);
            return kilobytes / 1024;
        }
    }
    // Only a GLX context answers this.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver != nullptr && std::string_view(driver) == "x11") {
        if (const auto query = reinterpret_cast<GlxQueryCurrentRendererInteger>(
                SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"))) {
            // Memory that the processor shares with the system is not its own.
            unsigned shared = 0;
            unsigned megabytes = 0;
            const bool isOwn = query(kGlxUnifiedMemoryMesa, &shared) != 0 && shared == 0;
            return isOwn && query(kGlxVideoMegabytesMesa, &megabytes) != 0 ? static_cast<int>(megabytes) : 0;
        }
    }
    return 0;
}

/// Gives an OpenGL texture the storage of one byte a pixel, its intensity, which each of red, green, blue and
/// alpha reads as. An RGBA pixel written to it leaves its red there, which a premultiplied white pixel has as
/// its alpha. Only a plain two-dimensional texture of its own size is changed, and only the compatibility
/// profile has the format; elsewhere the texture stays as it was, and false is returned.
bool HoldAsIntensity(SDL_Texture* texture, int width, int height) {
    const auto define = reinterpret_cast<GlTexImage2D>(SDL_GL_GetProcAddress("glTexImage2D"));
    const auto getError = reinterpret_cast<GlGetError>(SDL_GL_GetProcAddress("glGetError"));
    float widthShare = 0;
    float heightShare = 0;
    if (define == nullptr || getError == nullptr ||
        SDL_GL_BindTexture(texture, &widthShare, &heightShare) != 0) {
        return false;
    }
    bool isHeld = false;
    if (widthShare == 1 && heightShare == 1) {
        while (getError() != 0) {
        }
        define(kGlTexture2D, 0, kGlIntensity8, width, height, 0, kGlLuminance, kGlUnsignedByte, nullptr);
        isHeld = getError() == 0;
    }
    SDL_GL_UnbindTexture(texture);
    return isHeld;
}

}  // namespace

void SdlPainter::Deleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

void SdlPainter::Deleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

SdlPainter::SdlPainter(SDL_Window* window) : mRenderer(SDL_CreateRenderer(window, -1, 0)) {
    if (!mRenderer) {
        throw std::runtime_error(fmt::format("Cannot draw on the window: {}", SDL_GetError()));
    }
    if (SDL_SetRenderDrawBlendMode(mRenderer.get(), PremultipliedBlending()) != 0) {
        mRasterizer.emplace();
        return;
    }
    if (Name() == "opengl") {
        // Of a width that only a plain texture of its own size has whole, not a rectangle or a padded one.
        const TextureHandle trial(
            SDL_CreateTexture(mRenderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 3, 1));
        mHoldsCoverageAsBytes = trial && HoldAsIntensity(trial.get(), 3, 1);
    }
}

void SdlPainter::Present(const DrawList& list) {
    ++mPresents;
    ForgetUnused();
    if (mRasterizer) {
        DrawInSoftware(list);
    } else {
        DrawBatches(list);
    }
    SDL_RenderPresent(mRenderer.get());
    // Others may have asked for them since.
    for (auto& entry : mCopies) {
        entry.second.texture->ReleasePixels();
    }
}

SdlPainter::~SdlPainter() {
    ForgetTextures();
}

void SdlPainter::ForgetTextures() {
    for (auto& entry : mCopies) {
        entry.second.levels.clear();
        if (entry.second.texture) {
            Account(entry.second);
        }
    }
    mCopies.clear();
}

glm::ivec2 SdlPainter::OutputSize() const {
    glm::ivec2 size{0};
    SDL_GetRendererOutputSize(mRenderer.get(), &size.x, &size.y);
    return size;
}

std::string SdlPainter::Name() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(mRenderer.get(), &info) == 0 ? info.name : "";
}

void SdlPainter::Describe(DeviceFacts& facts) const {
    facts.graphicsName = facts.graphicsType = Name();
    facts.graphicsMemoryMb = 0;
    // The renderer has made its context current, and has loaded the library.
    const auto getString = facts.graphicsType.starts_with("opengl")
                               ? reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"))
                               : nullptr;
    if (getString == nullptr) {
        return;
    }
    const auto text = [getString](unsigned name) {
        const auto* value = reinterpret_cast<const char*>(getString(name));
        return std::string(value != nullptr ? value : "");
    };
    if (std::string name = text(kGlRenderer); !name.empty()) {
        facts.graphicsName = std::move(name);
    }
    if (std::string vendor = text(kGlVendor); !vendor.empty()) {
        facts.graphicsVendor = std::move(vendor);
    }
    facts.graphicsMemoryMb = OwnMemoryMb(text(kGlExtensions));
}

void SdlPainter::DrawBatches(const DrawList& list) {
    const Color32 background = list.Background();
    SDL_SetRenderDrawColor(mRenderer.get(), background.r, background.g, background.b, 255);
    SDL_RenderClear(mRenderer.get());
    // First, so that the levels of a texture that one picture draws are made in one pass over its pixels.
    for (const DrawList::Batch& batch : list.Batches()) {
        if (batch.texture) {
            Copies& copies = mCopies[batch.texture.Get()];
            copies.texture = batch.texture;
            copies.drawnLevels |= 1U << batch.source.level;
        }
    }
    for (const DrawList::Batch& batch : list.Batches()) {
        SDL_Texture* texture = batch.texture ? CopyFor(batch) : nullptr;
        if (batch.texture && texture == nullptr) {
            continue;
        }
        mPositions.clear();
        for (const Vertex& vertex : batch.vertices) {
            mPositions.emplace_back(vertex.position.x, static_cast<float>(list.Height()) - vertex.position.y);
        }
        const Vertex& first = batch.vertices.front();
        SDL_RenderGeometryRaw(mRenderer.get(), texture, &mPositions.front().x, sizeof(Vec2),
                              reinterpret_cast<const SDL_Color*>(&first.color), sizeof(Vertex), &first.uv.x,
                              sizeof(Vertex), static_cast<int>(batch.vertices.size()), batch.indices.data(),
                              static_cast<int>(batch.indices.size()), sizeof(int));
    }
}

void SdlPainter::DrawInSoftware(const DrawList& list) {
    Bitmap picture = mRasterizer->Paint(list);
    picture.FlipRows();
    if (const TextureHandle texture = MakeTexture(picture.width, picture.height)) {
        Write(texture.get(), 0, 0, picture);
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(mRenderer.get(), texture.get(), nullptr, nullptr);
    }
}

SDL_Texture* SdlPainter::CopyFor(const DrawList::Batch& batch) {
    Copies& copies = mCopies.at(batch.texture.Get());
    copies.drawnAt = mPresents;
    if (copies.revision != batch.texture->Revision()) {
        Renew(copies);
    }
    const int wanted = batch.source.level;
    if (!copies.levels.contains(wanted)) {
        // No level is made that the texture is not drawn at. With the one wanted come the smaller ones that
        // it was drawn at before, from the same pass over its pixels, so that a sprite which shrinks as it
        // did does not stall the frame while its atlas is decoded again.
        unsigned levels = copies.drawnLevels & ~((1U << wanted) - 1);
        for (const auto& made : copies.levels) {
            levels &= ~(1U << made.first);
        }
        MakeLevels(copies, levels);
        // A texture that fails part way reads as transparent from then on, in place of what it gave before.
        if (copies.revision != batch.texture->Revision()) {
            Renew(copies);
            MakeLevels(copies, levels);
        }
        Account(copies);
        // At once, or all the atlases of a new screen would lie decoded side by side.
        batch.texture->ReleasePixels();
        ReturnFreedMemory();
    }
    return copies.levels[wanted].get();
}

/// The copies of textures that are gone, and of those that the screen has not shown for a while. A texture's
/// smaller levels stay as long as it is shown, and what levels it was drawn at is kept while it lives, for
/// the reason above.
void SdlPainter::ForgetUnused() {
    std::erase_if(mCopies, [](const auto& entry) { return !entry.second.texture; });
    for (auto& [texture, copies] : mCopies) {
        if (!copies.levels.empty() && mPresents - copies.drawnAt > kUnusedPresents) {
            copies.levels.clear();
            copies.texture->SetDrawingCopyBytes(0);
        }
    }
}

/// Patches the full-size copy with what has changed, and drops the others.
void SdlPainter::Renew(Copies& copies) const {
    Texture& texture = *copies.texture.Get();
    const PixelRect changed = texture.TakeChangedRegion();
    const glm::ivec2 size(texture.Width(), texture.Height());
    auto full = copies.levels.extract(0);
    copies.levels.clear();
    if (full && full.mapped() && size == copies.size && changed.width > 0 && changed.height > 0) {
        WritePremultiplied(full.mapped().get(), texture, changed);
        copies.levels.insert(std::move(full));
    }
    copies.revision = texture.Revision();
    copies.size = size;
    Account(copies);
}

void SdlPainter::Account(const Copies& copies) const {
    const std::size_t pixelBytes = HoldsAsBytes(*copies.texture.Get()) ? 1 : sizeof(Color32);
    std::size_t bytes = 0;
    for (const auto& [level, copy] : copies.levels) {
        int width = 0;
        int height = 0;
        if (copy && SDL_QueryTexture(copy.get(), nullptr, nullptr, &width, &height) == 0) {
            bytes += static_cast<std::size_t>(width) * height * pixelBytes;
        }
    }
    copies.texture->SetDrawingCopyBytes(bytes);
}

/// From one pass over the texture's rows, a strip at a time.
void SdlPainter::MakeLevels(Copies& copies, unsigned levels) const {
    const Texture& source = *copies.texture.Get();
    const int first = std::countr_zero(levels);
    const int last = std::bit_width(levels) - 1;
    std::map<int, SDL_Texture*> made;
    for (int level = first; level <= last; ++level) {
        if ((levels & (1U << level)) != 0) {
            const PixelSize size = SizeOfLevel(source.Width(), source.Height(), level);
            made[level] =
                (copies.levels[level] = MakeTexture(size.width, size.height, HoldsAsBytes(source))).get();
        }
    }
    // The levels between are made on the way to those below them, but not kept.
    LevelsFromStrips strips(source.Width(), source.Height(), first, last,
                            [&made](int level, int bottom, const Bitmap& rows) {
                                if (const auto copy = made.find(level); copy != made.end()) {
                                    Write(copy->second, 0, bottom, rows);
                                }
                            });
    for (int y = 0; y < source.Height(); y += kStripRows) {
        Bitmap strip = source.PixelsIn({0, y, source.Width(), std::min(kStripRows, source.Height() - y)});
        strips.Add(strip);
    }
}

bool SdlPainter::HoldsAsBytes(const Texture& texture) const {
    return mHoldsCoverageAsBytes && texture.IsCoverage();
}

SdlPainter::TextureHandle SdlPainter::MakeTexture(int width, int height, bool asBytes) const {
    TextureHandle texture(
        SDL_CreateTexture(mRenderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!texture) {
        Log::Error(fmt::format("Cannot make a texture of {}x{}: {}", width, height, SDL_GetError()));
        return texture;
    }
    if (asBytes && !HoldAsIntensity(texture.get(), width, height)) {
        // It still shows what it should, at four bytes a pixel.
        Log::Error(fmt::format("Cannot keep a texture of {}x{} at a byte a pixel", width, height));
    }
    SDL_SetTextureBlendMode(texture.get(), PremultipliedBlending());
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

}  // namespace engine
