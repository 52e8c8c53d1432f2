/*
 * Draws labels on a canvas and judges them by the captured pixels and by the glyph atlas that they
 * share. MakeText sets up a label, InkOf measures what was drawn inside an object's rectangle, and
 * Sharpness relates atlas pixels to screen pixels. Because the atlas is shared, one label that
 * fills it can affect the others, so some tests force it to be replaced and then check that a text
 * at rest still looks the same.
 */
#include "engine/text/Text.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ContentFolder.h"
#include "engine/assets/Scenes.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/canvas/Screen.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "support/ScreenTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class TextTest : public test::ScreenTest {
protected:
    Ref<Text> MakeText(const std::string& text, float fontSize = 60) {
        const auto label = SceneObject::Make("Label", mCanvas)->AddComponent<Text>();
        label->GetTransform()->SetSize({800, 400});
        label->SetText(text);
        label->SetFontSize(fontSize);
        return label;
    }

    /// The bounds of the pixels inside the object's rectangle that are strongly red, as white ones are too.
    static Rect InkOf(const Ref<SceneObject>& object) {
        const Bitmap picture = Screen::Capture();
        const Rect area = Screen::BoundsOf(*object->GetTransform());
        // Starts beyond any pixel, and max starts at zero, so the first pixel found sets both.
        // Without ink they stay crossed over, which the caller sees as an empty rectangle.
        Vec2 min(picture.width + picture.height);
        Vec2 max(0);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (picture.At(x, y).r > 200 && area.Contains(Vec2(x, y))) {
                    min = glm::min(min, Vec2(x, y));
                    // One past the pixel, so a single pixel is 1 wide rather than 0.
                    max = glm::max(max, Vec2(x + 1, y + 1));
                }
            }
        }
        return Rect::FromMinMax(min, max);
    }

    /// Pixels of the atlas for each pixel of the screen, in the first glyph.
    static float Sharpness(Text& label) {
        // Corners 0 and 1 span one edge of the first glyph's quad. Its length in the atlas over
        // its length on the screen is 1 when pixels map one to one, and less when the glyph is
        // stretched. The label needs at least one glyph.
        const auto corners = label.CurrentMesh().TriangleAt(0);
        const auto onScreen = [&](int corner) {
            return Screen::WorldToScreen(label.GetTransform()->ToWorld(Vec3(corners[corner].position, 0)));
        };
        const Vec2 texels = (corners[1].uv - corners[0].uv) * GlyphAtlas::Shared().CurrentTexture()->Size();
        return glm::length(texels) / glm::distance(onScreen(1), onScreen(0));
    }

    Ref<Transform> mCanvas = MakeCanvas();
};

TEST_F(TextTest, APackedSceneShowsFourScriptsAndAnswersATap) {
    ContentFolder::Use("content-engine");
    ASSERT_TRUE(AssetBundle::LoadFromFile(ContentFolder::Path() / "Data" / "greeting"));
    ASSERT_TRUE(Scenes::Open("greeting"));
    RunFrames();
    for (const char* script : {"Latin", "Devanagari", "Kannada", "Telugu"}) {
        const Ref<SceneObject> line = Scene::Find(script);
        const Rect ink = InkOf(line);
        // The preferred width is in units of the canvas, two of which make a pixel here. The
        // tolerance is for the blank space at both ends of a line, which is not ink.
        EXPECT_NEAR(ink.width, line->GetComponent<Text>()->PreferredWidth() / 2, 8) << script;
        EXPECT_NEAR(ink.Center().x, 270, 4) << script;
    }
    // The answer must be blank before the tap, or its width afterwards would prove nothing.
    EXPECT_TRUE(InkOf(Scene::Find("Answer")).IsEmpty());

    Tap(Scene::Find("Button"));

    EXPECT_GT(InkOf(Scene::Find("Answer")).width, 300);
    EXPECT_THAT(mLog.Problems(), IsEmpty());
    SaveScreenshot("text-four-scripts");
}

TEST_F(TextTest, AlignsInItsRectangleAndDrawsInlineSprites) {
    const Ref<Text> label = MakeText("H");
    const Rect box = Screen::BoundsOf(*label->GetTransform());
    // No alignment has been set yet, so this checks that the default is the centre.
    EXPECT_LT(glm::distance(InkOf(label->Owner()).Center(), box.Center()), 1.5F);

    label->SetAlignment(Alignment::LowerRight);
    EXPECT_NEAR(InkOf(label->Owner()).Max().x, box.Max().x, 4);
    // The lower edge is at box.y, so y grows upwards. The wider tolerance leaves room for the
    // space below the baseline, where an H has no ink.
    EXPECT_NEAR(InkOf(label->Owner()).y, box.y, 9);

    // Pure red, which InkOf counts as ink. The picture of 16 by 8 keeps its shape at a font size
    // of 60 and comes out 60 by 30.
    const auto coin = Create<Sprite>(Create<Texture>("Coin", Bitmap(16, 8, {255, 0, 0, 255})));
    coin->SetName("Coin");
    label->SetSprites({coin});
    label->SetText("<sprite name=Coin>");
    EXPECT_LT(glm::distance(InkOf(label->Owner()).Size(), Vec2(60, 30)), 2);
}

TEST_F(TextTest, AFittedRectangleFollowsItsText) {
    const auto label = Build(R"({"transform": {"size": [300, 0]},
        "components": {"Text": {"text": "one", "fontSize": 50}, "ContentFitter": {"vertical": "Preferred"}}})",
                             mCanvas);
    RunFrames();
    // A line is 1.2 times the font size: 50 gives 60. The longer text wraps at the width of 300
    // into two lines, hence 120.
    EXPECT_FLOAT_EQ(label->GetTransform()->Size().y, 60);
    label->GetComponent<Text>()->SetText("one and another");
    RunFrames();
    EXPECT_FLOAT_EQ(label->GetTransform()->Size().y, 120);
}

TEST_F(TextTest, IsSharpAtRestWithoutRedrawingGlyphsWhileItIsScaled) {
    const Ref<Text> label = MakeText("Sharp");
    mPlatform.SetShowsFrames(true);
    SetDisplay({.width = 777, .height = 1500});
    RunFrames();
    EXPECT_NEAR(Sharpness(*label), 1, 0.01);

    const std::size_t glyphs = GlyphAtlas::Shared().GlyphCount();
    // Scales the label from 0.15 to 1.3, a new value each time. Drawing glyphs anew for each step
    // would fill the atlas, so the old ones must be stretched and the count must stand still.
    for (int step = 3; step <= 26; ++step) {
        label->GetTransform()->SetLocalScale(Vec3(0.05F * static_cast<float>(step)));
        RunFrames();
    }
    EXPECT_EQ(GlyphAtlas::Shared().GlyphCount(), glyphs);

    // Once the scale has stood still for a while the glyphs are drawn again at the final size, so
    // the count rises and the sharpness returns to 1.
    RunFrames(2);
    EXPECT_GT(GlyphAtlas::Shared().GlyphCount(), glyphs);
    EXPECT_NEAR(Sharpness(*label), 1, 0.01);
    const std::uint64_t revision = Scene::Revision();
    RunFrames(2);
    EXPECT_EQ(Scene::Revision(), revision) << "a text at rest keeps asking for frames";
}

TEST_F(TextTest, SurvivesTheAtlasFillingUp) {
    const Ref<Text> steady = MakeText("Steady");
    const std::vector<Color32> before = Screen::Capture().pixels;
    const Ref<Text> greedy = MakeText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Far outside the screen, so this label fills the atlas without changing the pixels that are
    // compared at the end.
    greedy->GetTransform()->SetAnchoredPosition({100'000, 0});
    int replacements = 0;
    // Each new size needs new glyphs. Only the third replacement ends the loop, so it relies on
    // the atlas filling up.
    for (float size = 600; replacements < 3; ++size) {
        // This reference turns null when the atlas is replaced by a new texture, which is how a
        // replacement is counted below.
        const Ref<Texture> atlas = GlyphAtlas::Shared().CurrentTexture();
        greedy->SetFontSize(size);
        // Four corners for each of the 26 letters: no glyph may be missing, even at the moment the
        // atlas is replaced.
        ASSERT_EQ(greedy->CurrentMesh().Vertices().size(), 26U * 4);
        RunFrames();
        replacements += atlas ? 0 : 1;
    }
    Destroy(greedy->Owner());
    RunFrames();
    EXPECT_EQ(GlyphAtlas::Shared().CurrentTexture()->Width(), GlyphAtlas::kLargestSide);
    EXPECT_TRUE(Screen::Capture().pixels == before);
}

// Glyphs pile up that no text shows any more. An atlas that they fill long after it started begins again at
// its size, with the glyphs in use.
TEST_F(TextTest, AnAtlasFullOfGlyphsNoLongerShownStartsAgainAtItsSize) {
    const Ref<Text> steady = MakeText("Steady");
    const Ref<Text> passing = MakeText("ABCDEFGHIJKLM");
    passing->GetTransform()->SetAnchoredPosition({0, 300});
    RunFrames();
    const std::vector<Color32> before = Screen::Capture().pixels;
    int replacements = 0;
    // Starts at 61 because the glyphs of size 60 are in the atlas already.
    for (float size = 61; replacements < 3; ++size) {
        const Ref<Texture> atlas = GlyphAtlas::Shared().CurrentTexture();
        // Lets enough time pass before each size for the atlas to count as old when it fills up.
        // In the test above the sizes follow quickly, and there the atlas grows instead.
        mClock.Advance(GlyphAtlas::kSecondsToOutgrow);
        passing->SetFontSize(size);
        ASSERT_EQ(passing->CurrentMesh().Vertices().size(), 13U * 4);
        RunFrames();
        replacements += atlas ? 0 : 1;
    }
    EXPECT_EQ(GlyphAtlas::Shared().CurrentTexture()->Size(),
              Vec2(GlyphAtlas::kFirstWidth, GlyphAtlas::kFirstHeight));
    // Back to the size at which the picture was taken, so that both labels can be compared pixel
    // by pixel.
    passing->SetFontSize(60);
    RunFrames();
    EXPECT_TRUE(Screen::Capture().pixels == before);
}

// Glyphs lie side by side in the atlas, so what a glyph's quad can blend in from just beyond its edge must be
// clear.
TEST_F(TextTest, NothingInTheAtlasTouchesTheEdgeOfAGlyph) {
    std::vector<Ref<Text>> labels;
    for (const float size : {12, 19, 30, 47, 80}) {
        labels.push_back(MakeText("Packed tight: 0123456789 ABCDEFG qwertyuiop!", size));
        // An underline adds quads of its own, which lie on a single point of the atlas and are
        // skipped below.
        labels.back()->SetStyle({.underline = true});
    }
    RunFrames();
    const Bitmap& texels = GlyphAtlas::Shared().CurrentTexture()->Pixels();
    const Vec2 size(texels.width, texels.height);
    int edges = 0;
    std::vector<std::string> touched;
    for (const Ref<Text>& label : labels) {
        const auto vertices = label->CurrentMesh().Vertices();
        for (std::size_t quad = 0; quad + 4 <= vertices.size(); quad += 4) {
            // Texture coordinates run from 0 to 1, so times the size of the atlas they give
            // texels. Rounding removes the float error before corners are compared.
            glm::ivec2 min = glm::round(vertices[quad].uv * size);
            glm::ivec2 max = min;
            for (std::size_t corner = quad; corner < quad + 4; ++corner) {
                min = glm::min(min, glm::ivec2(glm::round(vertices[corner].uv * size)));
                max = glm::max(max, glm::ivec2(glm::round(vertices[corner].uv * size)));
            }
            if (min == max) {
                continue;  // an underline, from the middle of the solid spot
            }
            ++edges;
            // Walks the quad with a border one texel wide. The quad covers min up to max - 1, so
            // max is already beyond it: from 10 to 14 the glyph owns 10 to 13 and the border is 9
            // and 14.
            for (int y = min.y - 1; y <= max.y; ++y) {
                for (int x = min.x - 1; x <= max.x; ++x) {
                    const bool beyond = x < min.x || x == max.x || y < min.y || y == max.y;
                    // A glyph at the rim of the atlas has part of its border outside the bitmap,
                    // where there is nothing to read.
                    const bool inside = x >= 0 && y >= 0 && x < texels.width && y < texels.height;
                    if (beyond && inside && texels.At(x, y).a != 0) {
                        touched.push_back(fmt::format("({}, {}) beside [{}, {}]", x, y, min.x, min.y));
                    }
                }
            }
        }
    }
    // Guards against an empty pass: with no quads examined, the list of touched texels would be
    // empty as well.
    EXPECT_GT(edges, 100);
    EXPECT_THAT(touched, IsEmpty());
}

TEST_F(TextTest, ADamagedFontIsNamedAndTheBuiltInOneStandsIn) {
    const Ref<Text> label = MakeText("Hello");
    const float width = label->PreferredWidth();
    label->SetFont(Create<Font>("Title", Create<TextAsset>("Broken.ttf", "not a font")));
    // The same width as before shows that the built-in font was measured. The log names the font's
    // file, not its title, so that the broken asset can be found.
    EXPECT_EQ(label->PreferredWidth(), width);
    EXPECT_THAT(mLog.Problems(), ElementsAre(HasSubstr("Broken.ttf")));
}

}  // namespace
}  // namespace engine
