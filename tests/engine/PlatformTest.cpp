#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "engine/assets/Sprite.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/input/Input.h"
#include "engine/core/Files.h"
#include "engine/device/Device.h"
#include "engine/device/Preferences.h"
#include "engine/platform/Application.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPainter.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Text.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

/// Present only in a build with the leak checker.
extern "C" [[gnu::weak]] void __lsan_disable();

/// The window tests load graphics drivers that keep thread-local storage and unload them again. The leak
/// check at exit then walks a stale record of that storage and can crash the checker itself, so it is not
/// recorded; leaving it out of the roots can only report more, never hide a leak.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

namespace engine {
namespace {

/// Sleeps like a real platform, but on a stepped clock.
class SleepingPlatform : public HeadlessPlatform {
public:
    bool IsStepped() const override { return false; }
};

TEST(ApplicationTest, KeepsThePaceExceptForALoadAndNeverMakesUpForLostTime) {
    SleepingPlatform platform;
    Application application(platform);
    Application::SetTargetFrameRate(25);
    application.RunFrame();
    const auto nextWait = [&] {
        const double before = platform.Steps().Monotonic();
        application.RunFrame();
        return std::lround((platform.Steps().Monotonic() - before) * 1000);
    };
    EXPECT_EQ(nextWait(), 40);
    platform.Steps().Advance(0.01);
    EXPECT_EQ(nextWait(), 30);
    Runtime::Hurry();
    EXPECT_EQ(nextWait(), 0);
    platform.Steps().Advance(5);
    EXPECT_EQ(nextWait(), 0);
    EXPECT_EQ(nextWait(), 40);

    platform.Post(SystemEvent::Quit);
    EXPECT_FALSE(application.RunFrame());
}

TEST(ApplicationTest, SavesThePreferencesOnTheWayToTheBackground) {
    const test::TempFolder folder;
    HeadlessPlatform platform;
    Application application(platform, folder.Path());
    Preferences::SetInt("Kept", 7);
    platform.Post(SystemEvent::EnterBackground);
    application.RunFrame();
    Preferences::Open(folder.Path() / "preferences.json");
    EXPECT_EQ(Preferences::GetInt("Kept"), 7);
}

// A phone app whose screen is paused and then destroyed drops the game in the background; the next one it
// makes is in the foreground.
TEST(ApplicationTest, OneMadeAfterAnotherEndedInTheBackgroundRunsItsFrames) {
    HeadlessPlatform platform;
    std::optional<Application> application(std::in_place, platform);
    platform.Post(SystemEvent::EnterBackground);
    application->RunFrame();
    ASSERT_EQ(application->Statistics().framesRun, 0);
    application.reset();

    application.emplace(platform);
    application->RunFrame();
    EXPECT_EQ(application->Statistics().framesRun, 1);
    EXPECT_FALSE(Runtime::IsPaused());
    EXPECT_TRUE(Runtime::IsFocused());
}

TEST(ApplicationTest, TellsTheDeviceTheIdentifierKeptInItsDataFolder) {
    const test::TempFolder folder;
    const std::string kept = "0123456789abcdef0123456789abcdef";
    Files::Write(folder.Path() / "device-id", kept + "\n");
    HeadlessPlatform platform;
    const Application application(platform, folder.Path());
    EXPECT_EQ(Device::Facts().uniqueId, kept);
}

// As a read-only or full disk does on a first start, when nothing can be made in the data folder.
TEST(ApplicationTest, StartsWithADataFolderThatCannotBeMade) {
    const test::TempFolder folder;
    Files::Write(folder.Path() / "disk", "a file where a folder should be");
    HeadlessPlatform platform;
    std::optional<Application> application;
    ASSERT_NO_THROW(application.emplace(platform, folder.Path() / "disk" / "data"));
    Preferences::SetInt("Kept", 7);
    platform.Post(SystemEvent::EnterBackground);
    EXPECT_TRUE(application->RunFrame());
    EXPECT_EQ(Preferences::GetInt("Kept"), 7);
}

TEST(ApplicationTest, RemovesWhatSavesCutShortLeftInItsDataFolder) {
    const test::TempFolder folder;
    const pid_t gone = fork();
    if (gone == 0) {
        _exit(0);
    }
    ASSERT_GT(gone, 0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const auto leave = [&](const std::string& name) {
        Files::Write(folder.Path() / name, "half a save");
        return folder.Path() / name;
    };
    const std::filesystem::path stale[] = {leave(fmt::format("preferences.json.{}-3.tmp", gone)),
                                           leave(fmt::format("cache/bundles/a.bundle.{}-0.tmp", gone))};
    const std::filesystem::path kept[] = {leave(fmt::format("preferences.json.{}-4.tmp", getpid())),
                                          leave("preferences.json.1-0.tmp"), leave("notes.tmp"),
                                          leave(fmt::format("a.{}.tmp", gone))};

    HeadlessPlatform platform;
    const Application application(platform, folder.Path());
    for (const auto& path : stale) {
        EXPECT_FALSE(exists(path)) << path;
    }
    for (const auto& path : kept) {
        EXPECT_TRUE(exists(path)) << path << ": ours, a running process's, or not a save's";
    }
}

/// A window on SDL's driver that needs no display, drawn by the named renderer or, without a name, by the
/// best.
class WindowTest : public testing::TestWithParam<const char*> {
protected:
    static WindowOptions Hidden() {
        // The graphics driver is unloaded with memory still in hand, and so cannot be named in a suppression.
        if (__lsan_disable != nullptr) {
            __lsan_disable();
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam());
        return {.width = 270, .height = 480};
    }

    static SDL_Window* Window() {
        Uint32 id = 1;
        while (SDL_GetWindowFromID(id) == nullptr) {
            ++id;
        }
        return SDL_GetWindowFromID(id);
    }
    static SDL_Renderer* Renderer() { return SDL_GetRenderer(Window()); }

    /// What the window shows, bottom row first, as a capture is.
    static Bitmap Shown() {
        Bitmap shown(Screen::Width(), Screen::Height());
        EXPECT_EQ(SDL_RenderReadPixels(Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, shown.pixels.data(),
                                       shown.width * 4),
                  0)
            << SDL_GetError();
        shown.FlipRows();
        return shown;
    }

    void Send(SDL_Event event) {
        SDL_PushEvent(&event);
        mApplication.RunFrameNow();
    }

    SdlPlatform mPlatform{Hidden()};
    Application mApplication{mPlatform};
};

TEST_P(WindowTest, TheMouseIsAFingerEscapeIsAKeyAndMinimisingPauses) {
    Send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 10, .y = 0}});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Touches()[0].position, Vec2(10.5F, 479.5F));
    Send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_ESCAPE}}});
    EXPECT_TRUE(Input::WasKeyPressed(KeyCode::Escape));
    Send({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_MINIMIZED}});
    EXPECT_TRUE(Runtime::IsPaused());
    Send({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_RESTORED}});
    EXPECT_FALSE(Runtime::IsPaused());
}

TEST_P(WindowTest, AWindowResizedWiderThanHighLiesInLandscapeAndTurnsBack) {
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    for (const auto& [width, height, lies] : {std::tuple{480, 270, ScreenOrientation::LandscapeLeft},
                                              std::tuple{270, 480, ScreenOrientation::Portrait}}) {
        SDL_SetWindowSize(Window(), width, height);
        Send({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_SIZE_CHANGED}});
        EXPECT_EQ(Screen::Size(), Vec2(width, height));
        EXPECT_EQ(Screen::Orientation(), lies);
    }
}

TEST_P(WindowTest, TheWindowShowsWhatACaptureShowsAlsoAfterATextureChanges) {
    const auto texture = Create<Texture>("Noise", 64, 64);
    const auto canvas = SceneObject::Make("Canvas")->AddComponent<Canvas>();
    for (const float size : {900.0F, 100.0F}) {
        const auto image = SceneObject::Make("Image", canvas->GetTransform())->AddComponent<RawImage>();
        image->SetTexture(texture);
        image->SetColor({1, 0.8F, 1, 0.9F});
        image->GetTransform()->SetSize(Vec2(size));
    }
    for (const PixelRect region : {PixelRect{0, 0, 64, 40}, PixelRect{8, 30, 20, 30}}) {
        std::vector<Color32> noise(static_cast<std::size_t>(region.width) * region.height);
        std::ranges::generate(
            noise, [n = 1U]() mutable { return std::bit_cast<Color32>(n = n * 1664525 + 1013904223); });
        texture->SetPixels(region, noise);
        mApplication.RunFrameNow();
        // Our own rasterizer, in place of SDL's software renderer, draws from the texture itself.
        const bool copies = std::string_view(GetParam() != nullptr ? GetParam() : "") != "software";
        // The small image is drawn from the level of half the size.
        EXPECT_EQ(texture->DrawingCopyBytes(), copies ? (64 * 64 + 32 * 32) * 4 : 0)
            << "the renderer's copies";

        const Bitmap shown = Shown();
        const Bitmap captured = Screen::Capture();
        int differing = 0;
        for (std::size_t index = 0; index < shown.pixels.size(); ++index) {
            differing += std::abs(shown.pixels[index].g - captured.pixels[index].g) > 6 ? 1 : 0;
        }
        EXPECT_LT(differing, 1000);
    }
}

TEST_P(WindowTest, ACopyThatTheScreenNoLongerShowsIsLetGoAndMadeAgainWhenShown) {
    // In place of SDL's software renderer our own rasterizer paints, from the pixels, and keeps no copies.
    const bool keepsCopies = GetParam() == nullptr;
    int decodes = 0;
    const auto texture = Create<Texture>("Counted", 64, 64, [&decodes] {
        ++decodes;
        return Bitmap(64, 64, Color32{200, 40, 40, 255});
    });
    const auto canvas = SceneObject::Make("Canvas")->AddComponent<Canvas>();
    const auto image = SceneObject::Make("Image", canvas->GetTransform())->AddComponent<RawImage>();
    image->SetTexture(texture);
    image->GetTransform()->SetSize(Vec2(200));
    // A plain colour that changes, so that every frame is drawn.
    const auto changing = SceneObject::Make("Changing", canvas->GetTransform())->AddComponent<RawImage>();
    const auto drawFrames = [&](std::uint64_t count) {
        for (std::uint64_t frame = 0; frame < count; ++frame) {
            changing->SetColor({1, 1, static_cast<float>(frame % 2), 1});
            mApplication.RunFrameNow();
        }
    };

    drawFrames(SdlPainter::kUnusedPresents * 2);
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(texture->DrawingCopyBytes(), keepsCopies ? 64 * 64 * 4 : 0);
    image->Owner()->SetActive(false);
    drawFrames(SdlPainter::kUnusedPresents + 2);
    EXPECT_EQ(texture->DrawingCopyBytes(), 0U) << "nothing is held for it";
    image->Owner()->SetActive(true);
    drawFrames(1);
    EXPECT_EQ(decodes, keepsCopies ? 2 : 1) << "a copy is made again from the pixels, decoded again";

    const Bitmap shown = Shown();
    EXPECT_EQ(shown.pixels.at(static_cast<std::size_t>(shown.width) * (shown.height / 2) + shown.width / 2),
              (Color32{200, 40, 40, 255}));
}

// The atlas keeps each glyph's coverage, a byte a pixel: what the renderer is given is made a part at a time,
// also when glyphs are added to an atlas that it already has.
TEST_P(WindowTest, TextIsDrawnFromAnAtlasThatKeepsNoPictureOfItsOwn) {
    const auto canvas = SceneObject::Make("Canvas")->AddComponent<Canvas>();
    const auto label = SceneObject::Make("Label", canvas->GetTransform())->AddComponent<Text>();
    label->GetTransform()->SetSize({1000, 800});
    label->SetFontSize(90);
    for (const char* text : {"Quiet", "Quiet, then more: 0123456789 ₹ आप"}) {
        label->SetText(text);
        mApplication.RunFrameNow();
        // Our own rasterizer, in place of SDL's software renderer, paints from the pixels themselves.
        if (GetParam() == nullptr) {
            EXPECT_EQ(GlyphAtlas::Shared().CurrentTexture()->PixelBytes(), 0U) << text;
        }

        const Bitmap shown = Shown();
        const Bitmap captured = Screen::Capture();
        int inked = 0;
        int differing = 0;
        for (std::size_t index = 0; index < shown.pixels.size(); ++index) {
            inked += captured.pixels[index].r > 128 ? 1 : 0;
            differing += std::abs(shown.pixels[index].r - captured.pixels[index].r) > 24 ? 1 : 0;
        }
        EXPECT_GT(inked, 200) << text;
        EXPECT_LT(differing, inked / 10) << text;
    }
}

/// Drawn by SDL's best renderer only: in place of its software one our own rasterizer paints, from the whole
/// picture.
class SdlPaintedWindowTest : public WindowTest {};

// Each level that is made is made from strips of the page, so that the page is never decoded whole.
TEST_P(SdlPaintedWindowTest, AnAtlasPageIsDecodedAStripAtATimeForEveryLevel) {
    int tallest = 0;
    const auto page = Create<Texture>("Page", 181, 131, [&tallest](PixelRect region) {
        tallest = std::max(tallest, region.height);
        Bitmap part(region.width, region.height);
        for (int y = 0; y < region.height; ++y) {
            for (int x = 0; x < region.width; ++x) {
                const auto row = static_cast<std::uint8_t>(region.y + y);
                part.At(x, y) = {static_cast<std::uint8_t>(region.x + x), row, 250,
                                 static_cast<std::uint8_t>(255 - row / 2)};
            }
        }
        return part;
    });
    const auto sprite = Create<Sprite>("Part", page, PixelRect{0, 0, 180, 131}, Vec2(180, 131));
    // A canvas unit is a pixel, so that the page is drawn at its full size and at half of it.
    const auto canvas = SceneObject::Make("Canvas")->AddComponent<Canvas>();
    canvas->Owner()->AddComponent<CanvasScaler>()->mode = ScaleMode::ConstantPixels;
    for (const auto& [y, width] : {std::pair{100.0F, 180.0F}, std::pair{-120.0F, 80.0F}}) {
        const auto image = SceneObject::Make("Image", canvas->GetTransform())->AddComponent<Image>();
        image->SetSprite(sprite);
        image->GetTransform()->SetAnchoredPosition({0, y});
        image->GetTransform()->SetSize(Vec2(width, width * 131 / 180));
    }
    mApplication.RunFrameNow();
    EXPECT_EQ(page->DrawingCopyBytes(), (181 * 131 + 90 * 65) * 4) << "levels 0 and 1, those drawn";
    EXPECT_LE(tallest, 32) << "the page was decoded whole";

    const Bitmap shown = Shown();
    const Bitmap captured = Screen::Capture();
    int inked = 0;
    int differing = 0;
    for (std::size_t index = 0; index < shown.pixels.size(); ++index) {
        inked += captured.pixels[index].b > 100 ? 1 : 0;
        differing += std::abs(shown.pixels[index].g - captured.pixels[index].g) > 6 ? 1 : 0;
    }
    EXPECT_GT(inked, 180 * 131);
    EXPECT_LT(differing, 500);
}

// A page is held only at the levels that it is drawn at. Once it has been drawn smaller, that level comes in
// the same pass over its pixels whenever it is made again.
TEST_P(SdlPaintedWindowTest, APageIsHeldOnlyAtTheLevelsThatItIsDrawnAt) {
    int passes = 0;
    const auto page = Create<Texture>("Page", 181, 131, [&passes](PixelRect region) {
        passes += region.y == 0 ? 1 : 0;
        return Bitmap(region.width, region.height, {250, 120, 40, 255});
    });
    const auto sprite = Create<Sprite>("Part", page, PixelRect{0, 0, 180, 131}, Vec2(180, 131));
    const auto canvas = SceneObject::Make("Canvas")->AddComponent<Canvas>();
    canvas->Owner()->AddComponent<CanvasScaler>()->mode = ScaleMode::ConstantPixels;
    const auto image = [&](float width) {
        const auto made = SceneObject::Make("Image", canvas->GetTransform())->AddComponent<Image>();
        made->SetSprite(sprite);
        made->GetTransform()->SetSize(Vec2(width, width * 131 / 180));
        return made;
    };
    // A plain colour that changes, so that every frame is drawn.
    const auto changing = SceneObject::Make("Changing", canvas->GetTransform())->AddComponent<RawImage>();
    const auto drawFrames = [&](std::uint64_t count) {
        for (std::uint64_t frame = 0; frame < count; ++frame) {
            changing->SetColor({1, 1, static_cast<float>(frame % 2), 1});
            mApplication.RunFrameNow();
        }
    };
    constexpr std::size_t kFullSize = 181 * 131 * 4;
    constexpr std::size_t kQuarter = 45 * 32 * 4;

    const auto large = image(180);
    drawFrames(1);
    EXPECT_EQ(page->DrawingCopyBytes(), kFullSize) << "the full size alone";
    const auto small = image(40);
    drawFrames(1);
    EXPECT_EQ(page->DrawingCopyBytes(), kFullSize + kQuarter) << "and a quarter of it";
    EXPECT_EQ(passes, 2);

    large->Owner()->SetActive(false);
    small->Owner()->SetActive(false);
    drawFrames(SdlPainter::kUnusedPresents + 2);
    EXPECT_EQ(page->DrawingCopyBytes(), 0U);
    large->Owner()->SetActive(true);
    drawFrames(1);
    EXPECT_EQ(page->DrawingCopyBytes(), kFullSize + kQuarter);
    EXPECT_EQ(passes, 3) << "both levels from one pass";
    small->Owner()->SetActive(true);
    drawFrames(1);
    EXPECT_EQ(passes, 3) << "the sprite that shrank again waited for nothing";
}

// On OpenGL the glyph atlas is kept at a byte a pixel, and text of any colour, faint or not, still shows as
// our own rasterizer paints it.
TEST_P(SdlPaintedWindowTest, TheGlyphAtlasIsKeptAByteAPixelAndColouredTextShowsItsColour) {
    const auto canvas = SceneObject::Make("Canvas")->AddComponent<Canvas>();
    const auto label = SceneObject::Make("Label", canvas->GetTransform())->AddComponent<Text>();
    label->GetTransform()->SetSize({1000, 800});
    label->SetFontSize(120);
    label->SetText("Mgw ₹ आप");
    for (const Color color : {Color(1, 0.55F, 0.1F, 1), Color(0.2F, 0.9F, 0.4F, 0.6F)}) {
        label->SetColor(color);
        mApplication.RunFrameNow();
        const Ref<Texture>& atlas = GlyphAtlas::Shared().CurrentTexture();
        if (Device::Facts().graphicsType == "opengl") {
            EXPECT_EQ(atlas->DrawingCopyBytes(), static_cast<std::size_t>(atlas->Width()) * atlas->Height());
        }

        const Bitmap shown = Shown();
        const Bitmap captured = Screen::Capture();
        int inked = 0;
        int differing = 0;
        for (std::size_t index = 0; index < shown.pixels.size(); ++index) {
            const Color32 want = captured.pixels[index];
            const Color32 got = shown.pixels[index];
            inked += want.r > 60 || want.g > 60 ? 1 : 0;
            differing += std::abs(want.r - got.r) > 24 || std::abs(want.g - got.g) > 24 ||
                                 std::abs(want.b - got.b) > 24
                             ? 1
                             : 0;
        }
        EXPECT_GT(inked, 500);
        EXPECT_LT(differing, inked / 10);
    }
}

// A mask's shape is read from its sprite's own part of the page.
TEST_P(SdlPaintedWindowTest, AMaskFromAnAtlasPageDecodesOnlyItsPart) {
    int wholeDecodes = 0;
    // The top half is the mask's sprite: an opaque square in its middle. The rest is opaque too.
    const auto pixelAt = [](int x, int y) {
        const bool inSquare = y >= 64 + 16 && y < 64 + 48 && x >= 16 && x < 48;
        return Color32{255, 255, 255, static_cast<std::uint8_t>(y < 64 || inSquare ? 255 : 0)};
    };
    const auto page = Create<Texture>(
        "Page", 64, 128,
        [&wholeDecodes, pixelAt] {
            ++wholeDecodes;
            Bitmap whole(64, 128);
            for (int y = 0; y < whole.height; ++y) {
                for (int x = 0; x < whole.width; ++x) {
                    whole.At(x, y) = pixelAt(x, y);
                }
            }
            return whole;
        },
        [pixelAt](PixelRect region) {
            Bitmap part(region.width, region.height);
            for (int y = 0; y < region.height; ++y) {
                for (int x = 0; x < region.width; ++x) {
                    part.At(x, y) = pixelAt(region.x + x, region.y + y);
                }
            }
            return part;
        });
    const auto canvas = SceneObject::Make("Canvas")->AddComponent<Canvas>();
    canvas->Owner()->AddComponent<CanvasScaler>()->mode = ScaleMode::ConstantPixels;
    const auto mask = SceneObject::Make("Mask", canvas->GetTransform())->AddComponent<Image>();
    mask->SetSprite(Create<Sprite>("Square", page, PixelRect{0, 64, 64, 64}, Vec2(64, 64)));
    mask->GetTransform()->SetSize({256, 256});
    mask->Owner()->AddComponent<Mask>()->SetShowGraphic(false);
    const auto inside = SceneObject::Make("Inside", mask->GetTransform())->AddComponent<Image>();
    inside->SetColor(Color(1, 0, 0, 1));
    inside->GetTransform()->SetSize({400, 400});
    mApplication.RunFrameNow();
    EXPECT_EQ(wholeDecodes, 0);

    const Bitmap shown = Shown();
    const auto red = std::ranges::count_if(shown.pixels, [](Color32 pixel) { return pixel.r > 200; });
    // The square is a quarter of the sprite's width each way: 128 x 128 on the screen.
    EXPECT_NEAR(static_cast<double>(red), 128.0 * 128, 128 * 8);
}

// What a page gave before it failed is not shown: the page reads as transparent, as one does that fails at
// once.
TEST_P(WindowTest, APageThatFailsPartWayShowsNothing) {
    const test::LogRecorder log;
    const auto page = Create<Texture>("Cut", 64, 200, [](PixelRect region) {
        if (region.y + region.height > 100) {
            throw std::runtime_error("cut short");
        }
        return Bitmap(region.width, region.height, {40, 80, 250, 255});
    });
    const auto canvas = SceneObject::Make("Canvas")->AddComponent<Canvas>();
    const auto image = SceneObject::Make("Image", canvas->GetTransform())->AddComponent<Image>();
    image->SetSprite(Create<Sprite>("Part", page, PixelRect{0, 0, 60, 200}, Vec2(60, 200)));
    image->GetTransform()->SetSize({600, 1800});
    mApplication.RunFrameNow();
    EXPECT_TRUE(log.Contains("The texture \"Cut\" cannot be read: cut short"));

    const Bitmap shown = Shown();
    EXPECT_EQ(std::ranges::count_if(shown.pixels, [](Color32 pixel) { return pixel.b > 20; }), 0);
}

TEST_P(WindowTest, TellsTheDeviceWhatTheSystemSaysOfItsMemoryAndGraphics) {
    const DeviceFacts& device = Device::Facts();
    SDL_RendererInfo renderer{};
    ASSERT_EQ(SDL_GetRendererInfo(Renderer(), &renderer), 0);
    EXPECT_EQ(device.systemMemoryMb, SDL_GetSystemRAM());
    EXPECT_EQ(device.graphicsType, renderer.name);
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = std::string_view(renderer.name).starts_with("opengl")
                               ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))
                               : nullptr;
    if (getString == nullptr) {
        EXPECT_EQ(device.graphicsName, renderer.name);
        EXPECT_EQ(device.graphicsMemoryMb, 0) << "it has none of its own";
        return;
    }
    constexpr unsigned kVendor = 0x1F00;
    constexpr unsigned kRenderer = 0x1F01;
    EXPECT_EQ(device.graphicsName, reinterpret_cast<const char*>(getString(kRenderer)));
    EXPECT_EQ(device.graphicsVendor, reinterpret_cast<const char*>(getString(kVendor)));
    EXPECT_GE(device.graphicsMemoryMb, 0);
}

INSTANTIATE_TEST_SUITE_P(BestRenderer, SdlPaintedWindowTest, testing::Values(nullptr));
INSTANTIATE_TEST_SUITE_P(Renderers, WindowTest, testing::Values(nullptr, "software"),
                         [](const auto& info) { return info.param != nullptr ? info.param : "best"; });

}  // namespace
}  // namespace engine
