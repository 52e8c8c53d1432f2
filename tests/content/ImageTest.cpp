/*
 * Checks picture handling with tiny textures whose red channel carries small numbers, so that a
 * turned, scaled or reloaded picture can be compared as a plain list. One helper builds a texture
 * from such a list and the other reads the list back in the same order, from the bottom left. Work
 * that decodes or downloads is answered on a later frame, so those tests run frames through Await
 * before they look at the result. Expected values come from arithmetic on the small inputs, and a
 * change to rounding or sampling shows up as a different number.
 */
#include "ContentTest.h"
#include "content/images/AssetUtilities.h"
#include "content/images/ImageExtensions.h"
#include "content/images/NativeFile.h"
#include "content/images/ReadEXIF.h"
#include "content/images/TextureExtensions.h"
#include "content/images/TextureScale.h"
#include "content/images/UITextureDownloader.h"
#include "engine/device/RemoteSettings.h"

namespace QuivaneGames {
namespace {

using engine::Ref;
using engine::Texture;
using engine::Vec2;
using testing::ElementsAre;
using ImageTest = ContentTest;

/// The reds run from the bottom left, row by row.
Ref<Texture> WithReds(int width, const std::vector<std::uint8_t>& reds) {
    // The list has to fill whole rows: the height is a truncated quotient, so 7 reds at width 3
    // would give 2 rows and one red too many for the transform.
    engine::Bitmap bitmap(width, static_cast<int>(reds.size()) / width);
    std::ranges::transform(reds, bitmap.pixels.begin(), [](std::uint8_t red) {
        return engine::Color32{red, 0, 0, 255};
    });
    return engine::Create<Texture>("", bitmap);
}

// Asking for Pixels() makes a texture that is still waiting decode itself, so a call to this
// helper also changes what the memory estimates report.
std::vector<int> Reds(const Ref<Texture>& texture) {
    std::vector<int> reds;
    std::ranges::transform(texture->Pixels().pixels, std::back_inserter(reds), &engine::Color32::r);
    return reds;
}

TEST_F(ImageTest, PhotosAreTurnedByTheirOrientation) {
    // The source is 3 wide with 1 2 3 at the bottom and 4 5 6 on top. A clockwise quarter turn (6)
    // puts 4 5 6 down the right side, which read from the bottom gives 3 6, 2 5, 1 4. Orientation
    // 2 is expected to leave the picture as it is.
    const std::map<int, std::vector<int>> cases{{1, {1, 2, 3, 4, 5, 6}},
                                                {3, {6, 5, 4, 3, 2, 1}},
                                                {6, {3, 6, 2, 5, 1, 4}},
                                                {8, {4, 1, 5, 2, 6, 3}},
                                                {2, {1, 2, 3, 4, 5, 6}}};
    for (const auto& [orientation, reds] : cases) {
        const auto source = WithReds(3, {1, 2, 3, 4, 5, 6});
        const auto turned = TextureExtensions::CorrectRotation(source, orientation);
        EXPECT_EQ(Reds(turned), reds) << orientation;
        EXPECT_EQ(turned->Width(), orientation > 3 ? 2 : 3);
        // The reference is const, so it can turn false only because the texture itself was
        // destroyed. A turned picture replaces its source; for 1 and 2 the source stays alive.
        EXPECT_EQ(static_cast<bool>(source), orientation < 3);
    }
}

TEST_F(ImageTest, ResizingFlipsUnlessTheRemoteSettingSaysNo) {
    const auto source = WithReds(4, {0, 20, 40, 60, 100, 120, 140, 160});
    // The expected reds fit steps of (old side - 1) / new side: 3 / 2 = 1.5 across and 1 / 2 = 0.5
    // up. The second column lies between 20 and 40, giving 30, and the second row halfway to the
    // upper one, giving 50 and 80. The flip reverses the whole list, both across and up.
    EXPECT_THAT(Reds(TextureExtensions::ResizeTexture(source, 2, 2, false)), ElementsAre(80, 50, 30, 0));
    engine::RemoteSettings::Update({{"flip-image", 0}});
    // Floats are shares of the old size, so this is 2 by 2 again. The last argument gives the
    // source up, while the call above left it usable for this one.
    EXPECT_THAT(Reds(TextureExtensions::ResizeTexture(source, 0.5F, 1.0F, true)), ElementsAre(0, 30, 50, 80));
    EXPECT_FALSE(source);
}

TEST_F(ImageTest, ScalingStaysInsideAPictureOnePixelWideOrHigh) {
    for (const int width : {1, 2}) {
        const auto texture = WithReds(width, {0, 200});
        TextureScale::Bilinear(texture, 2, 2);
        // A side of one pixel has a step of 0 / 2 = 0, so no neighbour outside the picture is
        // sampled and the single row or column is repeated.
        EXPECT_EQ(Reds(texture), width == 1 ? std::vector({0, 0, 100, 100}) : std::vector({0, 100, 0, 100}));
    }
    const auto tall = WithReds(1, {10, 20});
    TextureScale::Point(tall, 3, 38);
    // 38 rows drawn from 2 are 19 rows of each red, and 19 rows of 3 pixels are 57.
    EXPECT_EQ(std::ranges::count(Reds(tall), 10), 57);
    EXPECT_EQ(std::ranges::count(Reds(tall), 20), 57);
    EXPECT_THROW(TextureScale::Point(tall, 4, 0), std::invalid_argument);

    // A share of a side one pixel long is still a pixel.
    EXPECT_EQ(TextureExtensions::ResizeTexture(WithReds(1, {10, 20}), 0.5F, 0.5F, true)->Size(), Vec2(1, 1));
    // 0.4 of 2 pixels is 0.8, which truncation alone would turn into an empty side.
    EXPECT_EQ(TextureExtensions::ResizeTexture(WithReds(2, {10, 20}), 0.4F, 1.0F, true)->Size(), Vec2(1, 1));
}

TEST_F(ImageTest, FilesAreWrittenByExtensionAndReadBack) {
    const auto texture = WithReds(2, {1, 2, 3, 4});
    const std::string png = mDevice.Path() / "new/a.PNG";
    ASSERT_TRUE(TextureExtensions::Save(texture, png));
    // Read back away from the frame, each answered once it is decoded.
    std::vector<Ref<Texture>> read;
    const engine::Callback<Ref<Texture>> onMade{this,
                                                [&](const Ref<Texture>& made) { read.push_back(made); }};
    // The returned handle keeps the request alive. Letting it go at once means its callback stays
    // silent, so four requests lead to three answers.
    TextureExtensions::CreateTextureFromFilePath(png, false, onMade).reset();
    const TextureExtensions::Making making[] = {
        TextureExtensions::CreateTextureFromFilePath(png, true, onMade),
        TextureExtensions::CreateTextureFromFilePath(png, 5, 3, false, false, onMade),
        TextureExtensions::CreateTexture2D({1, 2, 3}, false, onMade),
    };
    EXPECT_THAT(read, testing::IsEmpty()) << "answered before the call returned";
    ASSERT_TRUE(Await([&] { return read.size() == std::size(making); }));
    // Extra frames after the third answer give the dropped request time to show up wrongly.
    RunFrames();
    ASSERT_EQ(read.size(), std::size(making)) << "the one that was let go was answered";
    // Several decode at once, so the answers come in any order: the failure first, the resized one last.
    std::ranges::sort(read, [](const auto& first, const auto& second) {
        // A failed picture counts as width 0, which gives the order 0, 2, 5.
        return (first ? first->Width() : 0) < (second ? second->Width() : 0);
    });
    EXPECT_FALSE(read[0]);
    // Released pixels can be had again: the comparison that follows asks for them anew.
    read[1]->ReleasePixels();
    EXPECT_EQ(Reds(read[1]), Reds(texture));
    EXPECT_EQ(read[2]->Size(), Vec2(5, 3));
    EXPECT_TRUE(mLog.Contains("The image cannot be decoded: its format is unknown"));

    Ref<Texture> native;
    // A flag of its own tells an answer without a texture from no answer yet.
    bool isLoaded = false;
    NativeFile::Load(png, {this, [&](const engine::ContentRequest& request, bool) {
                               native = request.GetAsset().As<Texture>();
                               isLoaded = true;
                           }});
    // The picture is decoded on another thread.
    ASSERT_TRUE(Await([&] { return isLoaded; }));
    EXPECT_EQ(Reds(native), Reds(texture));

    EXPECT_FALSE(TextureExtensions::Save(texture, mDevice.Path() / "a.bmp"));
    // The parent of this path is a file, so no folder can be made there; Save reports that with
    // false, whereas a share above 1 throws.
    EXPECT_FALSE(TextureExtensions::Save(texture, png + "/below.png"));
    EXPECT_THROW(TextureExtensions::CreateTextureFromFilePath(png, 1.5F, 1.0F, false, false, onMade).reset(),
                 std::invalid_argument);
}

TEST_F(ImageTest, PictureFitsItsRectangleAlsoWhenTurned) {
    const auto image = Make<engine::RawImage>();
    image->SetTexture(engine::Create<Texture>("", 40, 10));
    // Half of 200 by 400 is 100 by 200, and a 4 to 1 picture fits it at 100 by 25. Turned by 270
    // degrees the sides swap, so 200 by 100 is available and the fit is 200 by 50.
    for (const auto& [angle, size] : {std::pair{0, Vec2(100, 25)}, {270, Vec2(200, 50)}}) {
        image->GetTransform()->SetSize({200, 400});
        image->GetTransform()->SetLocalRotation({0, 0, angle});
        EXPECT_EQ(RawImageExtensions::SizeToParent(image, 0.5F), size);
    }
}

TEST_F(ImageTest, MemoryEstimatesCountEveryLevel) {
    EXPECT_EQ(AssetUtilities::CalculateTextureSizeBytes(engine::Create<Texture>("", 256, 256)), 262144);
    // DXT1 takes half a byte a pixel. The levels of 8x4, 4x2, 2x1 and 1x1 give 16 + 4 + 1 + 0.5,
    // cut to 21; the small levels are not rounded up to whole blocks.
    EXPECT_EQ(AssetUtilities::CalculateTextureSizeBytes(
                  {.width = 8, .height = 4, .format = TextureFormat::DXT1, .mipCount = 4}),
              21);
    EXPECT_EQ(AssetUtilities::GetTextureMemory(nullptr), "NA");

    // What a texture holds now: nothing until its pixels are decoded.
    const auto waiting = engine::Create<Texture>("", 256, 256, [] { return engine::Bitmap(256, 256); });
    EXPECT_EQ(AssetUtilities::GetTextureMemoryInt(waiting), 0);
    waiting->Pixels();
    EXPECT_EQ(AssetUtilities::GetTextureMemoryInt(waiting), 262144);
    // Null gives -1, so it cannot be mistaken for a texture that holds nothing yet.
    EXPECT_EQ(AssetUtilities::GetTextureMemoryInt(nullptr), -1);
}

TEST_F(ImageTest, DownloaderShowsPicturesFromTheWebAndFromBundles) {
    Init();
    mServer.Serve(
        "/a.png",
        {.body = std::string(engine::AsText(*TextureExtensions::GetBytes(WithReds(1, {7}), "a.png")))});
    const auto image = Make<engine::RawImage>();
    const auto downloader = image->Owner()->AddComponent<UITextureDownloader>();
    downloader->_URL = mServer.Url("/a.png");
    ASSERT_TRUE(Await([&] { return static_cast<bool>(image->GetTexture()); }));
    downloader->Set(mServer.Url("/none.png"));
    ASSERT_TRUE(Await([&] { return mLog.Contains("Error loading Texture :"); }));
    // A failed download is logged and leaves the earlier picture in place.
    EXPECT_THAT(Reds(image->GetTexture()), ElementsAre(7));

    downloader->Set("shared/Dot");
    Settle();
    // UvRect is a share of the texture, so its width times the texture's width is the width in
    // pixels of the part shown.
    EXPECT_EQ(image->UvRect().width * image->GetTexture()->Size().x, 8);
}

TEST_F(ImageTest, ExifReaderFindsTheOrientation) {
    using namespace std::string_literals;
    std::string jpeg(engine::AsText(*TextureExtensions::GetBytes(WithReds(1, {7}), "a.JPEG")));
    // Offset 2 is just behind the JPEG start marker, where segments begin. The s suffix keeps the
    // zero bytes, at which a plain C string would end.
    jpeg.insert(2,
                "\xFF\xE1\0\x22"
                "Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0"s);
    mServer.Serve("/a.jpg", {.body = jpeg});
    Make<ReadEXIF>()->Owner()->Send("LoadTexture", mServer.Url("/a.jpg"));
    ASSERT_TRUE(Await(
        [&] { return mLog.Contains("Finished Getting Image -> SIZE: " + std::to_string(jpeg.size())); }));
    EXPECT_TRUE(mLog.Contains("orientation 6"));
}

}  // namespace
}  // namespace QuivaneGames
