/*
 * Builds small scenes on a canvas, draws them and reads colours back at world points, so a test
 * states what must be seen and where. At shares one captured picture among reads until the scene's
 * revision changes. Tests of the drawing effort look at the application's counts of draw calls and
 * drawn frames instead, and one compares the draw lists of two painters. The last test needs no
 * scene: it checks smaller picture levels built from strips against levels made from the whole
 * picture.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/ParticleEffect.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/render/Pixels.h"
#include "support/ScreenTest.h"

namespace engine {
namespace {

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kClear{0, 0, 0, 0};

class DrawingTest : public test::ScreenTest {
protected:
    DrawingTest() { mPlatform.SetShowsFrames(true); }

    static Ref<Texture> Paint(int size, const std::function<Color32(int, int)>& pixel) {
        Bitmap bitmap(size, size);
        // Pixels are visited row by row, so the remainder is the column and the quotient the row.
        for (int index = 0; index < size * size; ++index) {
            bitmap.pixels[index] = pixel(index % size, index / size);
        }
        return Create<Texture>("painted", std::move(bitmap));
    }

    static Ref<Sprite> Disc(int size) {
        const float radius = static_cast<float>(size) / 2;
        return Create<Sprite>(Paint(size, [radius](int x, int y) {
            // The distance is taken from the pixel's centre. A pixel is either white or fully
            // clear, so any softness seen at the edge comes from drawing and not from the picture.
            return glm::length(Vec2(x, y) + 0.5F - radius) < radius ? kWhite : kClear;
        }));
    }

    template <class T = Image>
    Ref<T> Add(Vec2 position, Vec2 size, Color color = Color::kWhite,
               const Ref<Transform>& parent = nullptr) {
        // A later sibling is drawn over an earlier one, so the order of calls to Add matters.
        // Directly under the canvas, a position equals the world position: something added at
        // {300, 500} is read with At(300, 500).
        const Ref<T> graphic = SceneObject::Make("Graphic", parent ? parent : mCanvas)->AddComponent<T>();
        graphic->GetTransform()->SetAnchoredPosition(position);
        graphic->GetTransform()->SetSize(size);
        graphic->SetColor(color);
        return graphic;
    }

    /// The colour at a world point, in a picture that is renewed when the scene has changed.
    Color32 At(float x, float y) {
        if (mPictureRevision != Scene::Revision()) {
            mPicture = Screen::Capture();
            // The revision is read after the capture, so a change made to the scene during it does
            // not cause another capture at the next call.
            mPictureRevision = Scene::Revision();
        }
        const glm::ivec2 point = Screen::WorldToScreen({x, y, 0});
        return mPicture.At(point.x, point.y);
    }

    Ref<Transform> mCanvas = MakeCanvas();
    Bitmap mPicture;
    std::uint64_t mPictureRevision = 0;
};

TEST_F(DrawingTest, TheDesignSizeFitsEveryScreenAndWorldPositionsOutlastAResize) {
    const Ref<Image> image = Add({300, 500}, {20, 20}, kRed);
    // The scale is set by the tighter side of the 1080 x 1920 design, and the other side grows. At
    // 720 x 960 the height needs 2 units a pixel, which gives 1440 x 1920; at 270 x 630 the width
    // needs 4, which gives 1080 x 2520.
    for (const auto& [screen, canvas] : {std::pair<glm::ivec2, Vec2>{{540, 960}, {1080, 1920}},
                                         {{720, 960}, {1440, 1920}},
                                         {{270, 630}, {1080, 2520}}}) {
        mPlatform.SetDisplay({.width = screen.x, .height = screen.y});
        RunFrames();
        EXPECT_EQ(mCanvas->Size(), canvas);
        EXPECT_EQ(image->GetTransform()->WorldPosition(), Vec3(300, 500, 0));
        EXPECT_EQ(At(300, 500), kRed);
    }
}

TEST_F(DrawingTest, ACanvasGetsItsOwnRectangleBackWhenItStopsBeingARoot) {
    const auto token =
        Build(R"({"name": "Token", "transform": {"size": [60, 80]}, "components": {"Canvas": {}}})");
    // Built without a parent, the token is a root, and the screen's size overrides its own 60 x 80
    // until it moves under another canvas.
    EXPECT_EQ(token->GetTransform()->Size(), Vec2(1080, 1920));
    token->GetTransform()->SetParent(mCanvas, false);
    RunFrames();
    EXPECT_EQ(token->GetTransform()->Size(), Vec2(60, 80));
}

TEST_F(DrawingTest, SortingOrdersOverrideTheTreeAndGroupsFadeIt) {
    const Ref<Image> red = Add({0, 0}, {100, 100}, kRed);
    Add({0, 0}, {100, 100}, kGreen);
    const Ref<Canvas> nested = red->Owner()->AddComponent<Canvas>();
    // The order alone changes nothing; it counts once the canvas overrides sorting.
    nested->SetSortingOrder(5);
    EXPECT_EQ(At(0, 0), kGreen);
    nested->SetOverrideSorting(true);
    EXPECT_EQ(At(0, 0), kRed);
    nested->SetEnabled(false);
    EXPECT_EQ(At(0, 0), kGreen);
    mCanvas->Owner()->AddComponent<CanvasGroup>()->SetAlpha(0.5F);
    // Half of 255 over black rounds to 128. The red square beneath would leave about 64 in the red
    // channel if it were still blended in.
    EXPECT_EQ(At(0, 0), (Color32{0, 128, 0, 255}));
}

TEST_F(DrawingTest, SlicedImagesKeepTheirBorderAndShowNoSeams) {
    const auto framed = Paint(60, [](int x, int y) {
        return std::min({x, y, 59 - x, 59 - y}) < 16 ? kRed : kGreen;
    });
    // The left edge lies at 0.7 - 300.5 = -299.8 and the red part of the border is 16 wide, so it
    // ends near -284, between the two points read below. Stretched with the image it would be
    // about 160 wide. The uneven position and size keep the slices off whole pixels.
    const Ref<Image> image = Add({0.7F, 0.3F}, {601, 333});
    image->SetSprite(
        Create<Sprite>("Frame", framed, PixelRect{0, 0, 60, 60}, Vec2(60), SliceBorder{20, 20, 20, 20}));
    EXPECT_EQ(At(-290, 0), kRed);
    EXPECT_EQ(At(-278, 0), kGreen);

    // Half clear, a gap would show as black and an overlap as brighter.
    image->SetAlpha(0.5F);
    image->GetTransform()->SetLocalRotation({0, 0, 17});
    // This read renews mPicture after the rotation; the loop below scans the picture directly and
    // would otherwise see the old one.
    At(0, 0);
    for (const Color32 pixel : mPicture.pixels) {
        // Where red and green blend, their sum still has to be 128, give or take one for rounding.
        ASSERT_TRUE(pixel == kBlack || std::abs(pixel.r + pixel.g - 128) <= 1);
    }
    // A gap that shows the background passes the loop above as black, so this walk checks points
    // that are surely inside the image: y reaches 140 at most, against a half height of 166.5.
    for (float x = -280; x < 280; ++x) {
        const Vec3 point = image->GetTransform()->ToWorld({x, x / 2, 0});
        ASSERT_NE(At(point.x, point.y), kBlack);
    }
}

TEST_F(DrawingTest, FillsShowTheirShare) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        /// Whether these show: top right, bottom right, bottom left, top left.
        std::string quarters;
    };
    // The points read are the centres of the four quarters. They lie about 63, 117, 243 and 297
    // degrees clockwise from the top, so an amount of 0.2 (72 degrees) takes in the first and 0.7
    // (252 degrees) the first three. The horizontal fill of 0.3 from the right covers x from 80
    // on, which includes the points at 100.
    const Ref<Image> image = Add({0, 0}, {400, 200});
    for (const Case& fill : std::vector<Case>{{FillMethod::Horizontal, FillOrigin::Left, true, 0.5F, "--xx"},
                                              {FillMethod::Horizontal, FillOrigin::Right, true, 0.3F, "xx--"},
                                              {FillMethod::Vertical, FillOrigin::Top, true, 0.5F, "x--x"},
                                              {FillMethod::Radial, FillOrigin::Top, true, 0, "----"},
                                              {FillMethod::Radial, FillOrigin::Top, true, 0.2F, "x---"},
                                              {FillMethod::Radial, FillOrigin::Top, true, 0.7F, "xxx-"},
                                              {FillMethod::Radial, FillOrigin::Top, false, 0.7F, "-xxx"},
                                              {FillMethod::Radial, FillOrigin::Left, true, 0.5F, "x--x"}}) {
        image->SetFill(fill.method, fill.origin, fill.clockwise);
        image->SetFillAmount(fill.amount);
        std::string shown;
        for (const Vec2 point : {Vec2(100, 50), Vec2(100, -50), Vec2(-100, -50), Vec2(-100, 50)}) {
            shown += At(point.x, point.y) == kWhite ? 'x' : '-';
        }
        EXPECT_EQ(shown, fill.quarters) << fill.amount;
    }
}

TEST_F(DrawingTest, ShrunkenSpritesAreSmoothAndHaveNoDarkFringe) {
    // A white ground makes a fringe visible: the clear pixels of the disc are black in their
    // colour channels, and blending those in would darken its edge.
    Add({0, 0}, {1080, 1920});
    Add({0, 400}, {133, 133})->SetSprite(Disc(200));
    Add({0, 0}, {90, 90})->SetSprite(Create<Sprite>(Paint(256, [](int x, int) {
        return x % 2 ? kWhite : kBlack;
    })));
    // Columns of black and white average to 128 when the sprite shrinks from 256 pixels to 90
    // units; picking single pixels would give stripes. The walk stops short of the edges at 45.
    for (float x = -40; x < 40; x += 2) {
        ASSERT_NEAR(At(x, 0).r, 128, 2);
    }
    // At 20 above its centre the disc is about 63 wide to either side, so this walk crosses both
    // edges.
    for (float x = -80; x < 80; x += 2) {
        ASSERT_GE(At(x, 420).r, 254);
    }
}

TEST_F(DrawingTest, PicturesKeepTheirAspectRepeatAndSlide) {
    const auto halves = Paint(32, [](int x, int) { return x < 16 ? kRed : kGreen; });
    const Ref<Image> image = Add({0, 400}, {800, 200});
    image->SetSprite(Create<Sprite>(halves));
    // A square picture in 800 x 200 shrinks to 200 x 200, from -100 to 100, which leaves -150
    // empty.
    image->SetPreserveAspect(true);
    EXPECT_EQ(At(-50, 400), kRed);
    EXPECT_EQ(At(-150, 400), kBlack);
    // Whole repeats cancel out, so 3.5 shifts by half a picture and swaps the two halves.
    image->OwnMaterial().SetTextureOffset(Material::kMainTexture, {3.5F, 0});
    EXPECT_EQ(At(-50, 400), kGreen);
    EXPECT_EQ(At(50, 400), kRed);

    const Ref<RawImage> raw = Add<RawImage>({0, 0}, {400, 100});
    raw->SetTexture(halves);
    // The rectangle starts one picture to the left and is two wide, so the 400 units hold the
    // picture twice and each half takes 100.
    raw->SetUvRect({-1, 0, 2, 1});
    EXPECT_EQ((std::vector{At(-150, 0), At(-50, 0), At(50, 0), At(150, 0)}),
              (std::vector{kRed, kGreen, kRed, kGreen}));
}

TEST_F(DrawingTest, MasksCutToTheirShapeWithASmoothEdgeAndNest) {
    const Ref<Image> window = Add({0, 0}, {400, 200}, Color::kClear);
    window->Owner()->AddComponent<RectMask>();
    const Ref<Image> disc = Add({0, 0}, {300, 300}, kGreen, window->GetTransform());
    disc->SetSprite(Disc(300));
    disc->Owner()->AddComponent<Mask>()->SetShowGraphic(false);
    Add({0, 0}, {1000, 1000}, kRed, disc->GetTransform());

    // The window ends at y 100 and the disc has a radius of 150. The point (0, 110) is in the disc
    // but above the window; (135, 90) is in the window but 162 from the centre, outside the disc.
    EXPECT_EQ(At(140, 0), kRed);
    EXPECT_EQ(At(0, 90), kRed);
    EXPECT_EQ(At(0, 110), kBlack);
    EXPECT_EQ(At(135, 90), kBlack);
    // Red on black with a hard cut would have no values in between, so these pixels can only come
    // from a smoothed edge.
    EXPECT_GT(
        std::ranges::count_if(mPicture.pixels, [](Color32 pixel) { return pixel.r > 40 && pixel.r < 215; }),
        80);
}

TEST_F(DrawingTest, AMaskedGraphicIsCutAnewWhenItOrItsMaskChanges) {
    const Ref<Image> disc = Add({0, 0}, {300, 300});
    disc->SetSprite(Disc(300));
    disc->Owner()->AddComponent<Mask>()->SetShowGraphic(false);
    const Ref<Image> picture = Add({0, 0}, {400, 400}, kRed, disc->GetTransform());

    ScenePainter kept;
    // A painter that keeps its cut shapes from one call to the next must give the same list as one
    // that starts with nothing. The second call without a change tests the remembered shapes
    // themselves; the later ones change first the graphic alone, then the mask alone.
    const auto paintsLikeANewPainter = [&kept] {
        DrawList remembered;
        DrawList fresh;
        kept.Paint(remembered);
        ScenePainter().Paint(fresh);
        return remembered.LooksLike(fresh);
    };
    EXPECT_TRUE(paintsLikeANewPainter());
    EXPECT_TRUE(paintsLikeANewPainter());
    picture->SetColor(kGreen);
    EXPECT_TRUE(paintsLikeANewPainter());
    disc->GetTransform()->SetSize({200, 200});
    EXPECT_TRUE(paintsLikeANewPainter());
}

TEST_F(DrawingTest, GraphicsShareADrawCallUnlessAnotherLiesBetweenThem) {
    const Ref<Sprite> face = Disc(64);
    const Ref<Sprite> badge = Disc(64);
    // The pairs stand 100 apart and are 64 wide, so neighbours do not touch. All nine faces can go
    // in one call and all nine badges in a second, although they were added in turn.
    for (float x = -400; x <= 400; x += 100) {
        Add({x, 0}, {64, 64}, kGreen)->SetSprite(face);
        Add({x, 0}, {64, 64}, kRed)->SetSprite(badge);
    }
    RunFrames();
    EXPECT_EQ(mApplication.Statistics().drawCalls, 2);

    // This face covers a badge and so must follow the badges; it cannot join the first call.
    Add({0, 0}, {64, 64})->SetSprite(face);
    RunFrames();
    EXPECT_EQ(mApplication.Statistics().drawCalls, 3);
    EXPECT_EQ(At(0, 0), kWhite);
    EXPECT_EQ(At(100, 0), kRed);
}

TEST_F(DrawingTest, OnlyAChangedPictureIsDrawn) {
    const Ref<Image> image = Add({0, 0}, {64, 64});
    const Ref<Image> offScreen = Add({5000, 0}, {64, 64});
    const Ref<Sprite> sprite = Disc(64);
    image->SetSprite(sprite);
    // Three frames are run after the change, so a result of 1 also shows that drawing stops again
    // once the picture is up to date.
    const auto drawnAfter = [this](const std::function<void()>& change) {
        const std::int64_t before = mApplication.Statistics().framesDrawn;
        change();
        RunFrames(3);
        return mApplication.Statistics().framesDrawn - before;
    };
    // The first call pays for the picture that has not been drawn yet; from then on an idle scene
    // costs nothing.
    EXPECT_EQ(drawnAfter([] {}), 1);
    EXPECT_EQ(drawnAfter([] {}), 0);
    EXPECT_EQ(drawnAfter([&] { offScreen->SetColor(kRed); }), 0);
    EXPECT_EQ(drawnAfter([&] { image->SetColor(kRed); }), 1);
    EXPECT_EQ(drawnAfter([&] { sprite->GetTexture()->SetPixels(Bitmap(64, 64, kGreen)); }), 1);
    // The scene is unchanged here, but an exposed window needs its picture again.
    EXPECT_EQ(drawnAfter([&] { mPlatform.Post(SystemEvent::Exposed); }), 1);
    EXPECT_EQ(drawnAfter([&] { Destroy(sprite->GetTexture()); }), 1);
    EXPECT_EQ(mApplication.Statistics().drawCalls, 0);
}

TEST_F(DrawingTest, ParticlesPlayWithTheirParentFlyOutAndEnd) {
    const Ref<ParticleEffect> parent = Add<ParticleEffect>({0, 0}, {0, 0});
    const Ref<ParticleEffect> child = Add<ParticleEffect>({0, 0}, {0, 0}, kRed, parent->GetTransform());
    // The parent emits nothing itself and serves to start its child. Without spread, and with
    // equal ends of the speed and lifetime ranges, the flight is exact: 600 a second puts the
    // particles at 300 after 0.5 s, and they are gone after 1 s.
    parent->burst = 0;
    child->spread = 0;
    child->speed = {600, 600};
    child->lifetime = {1, 1};
    parent->Play();
    RunFor(0.5);
    EXPECT_EQ(At(0, 300), kRed);
    EXPECT_EQ(At(0, 0), kBlack);
    RunFor(0.6);
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(At(0, 600), kBlack);
}

// Odd sides do not halve evenly, so a row of a smaller level may average rows of two strips.
TEST(PixelsTest, LevelsMadeFromStripsAreThoseOfTheWholePicture) {
    const std::tuple<int, int, int> cases[] = {
        {1, 1, 32},   {2, 3, 1},      {7, 5, 2},   {64, 64, 32},
        {67, 45, 32}, {300, 211, 32}, {3, 100, 7}, {100, 3, 32},
    };
    constexpr int kLast = 4;
    for (const auto& [width, height, stripRows] : cases) {
        Bitmap picture(width, height);
        // The sequence restarts at 7 for each size, so a failure can be repeated. Unsigned
        // overflow wraps, and alpha varies too, which makes premultiplying matter.
        std::ranges::generate(picture.pixels, [n = 7U]() mutable {
            return std::bit_cast<Color32>(n = n * 1664525 + 1013904223);
        });
        for (const int first : {0, 2}) {
            std::vector<Bitmap> made;
            std::vector<std::vector<int>> times;
            for (int level = 0; level <= kLast; ++level) {
                const PixelSize size = SizeOfLevel(width, height, level);
                made.emplace_back(size.width, size.height);
                times.emplace_back(size.height);
            }
            LevelsFromStrips levels(
                width, height, first, kLast, [&](int level, int bottom, const Bitmap& rows) {
                    // These assertions leave just this callback, but they do so before the copy,
                    // so a block that does not fit is never written past the end of the level.
                    ASSERT_EQ(rows.width, made[level].width);
                    ASSERT_LE(bottom + rows.height, made[level].height);
                    for (int row = 0; row < rows.height; ++row) {
                        ++times[level][bottom + row];
                        std::copy_n(&rows.At(0, row), rows.width, &made[level].At(0, bottom + row));
                    }
                });
            for (int y = 0; y < height; y += stripRows) {
                // The last strip may be shorter: 211 rows in strips of 32 end with one of 19.
                Bitmap strip(width, std::min(stripRows, height - y));
                std::copy_n(&picture.At(0, y), strip.pixels.size(), strip.pixels.begin());
                levels.Add(strip);
            }
            // Nothing is called after the last strip, so by now each row must have been handed on
            // exactly once, and none from levels below the first one asked for.
            for (int level = 0; level <= kLast; ++level) {
                const std::string name = fmt::format("{} x {} in strips of {}, level {} of {}", width, height,
                                                     stripRows, level, first);
                EXPECT_THAT(times[level], testing::Each(level < first ? 0 : 1)) << name << ": rows handed on";
                if (level >= first) {
                    EXPECT_EQ(made[level].pixels, PremultipliedLevel(picture, level).pixels) << name;
                }
            }
        }
    }
}

}  // namespace
}  // namespace engine
