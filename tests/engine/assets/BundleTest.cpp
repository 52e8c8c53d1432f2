/*
 * Opens bundles from a content folder or writes them itself, serves files from a loopback server,
 * and checks what the loaders, the cache and the picture decoder make of sound, damaged and
 * oversized input. BundleTest gives its tests a temporary folder, which is also the device's
 * cache, and a server; Fetch polls a request to its end and WriteTextures builds a bundle. The
 * BitmapTest cases hand files straight to Bitmap::Decode, many of them put together by PngWriter
 * or InkJpeg. Tests of memory compare the process's peak before and after the work, so large
 * inputs are built in small pieces or before the first reading.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BuiltInResources.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/ContentFolder.h"
#include "engine/assets/ContentRequest.h"
#include "engine/assets/PictureDecode.h"
#include "engine/assets/Scenes.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

#include <jpeglib.h>
#include <malloc.h>
#include <sys/resource.h>
#include <zlib.h>
#include <zstd.h>
#include <cstdio>
#include <nlohmann/json.hpp>

// Under the address sanitizer, which keeps its own heap.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace engine {
namespace {

// The weak symbol is null unless the sanitizer is linked in, so its address tells which heap to
// ask.
std::size_t HeapInUse() {
    if (__sanitizer_get_current_allocated_bytes != nullptr) {
        return __sanitizer_get_current_allocated_bytes();
    }
    const auto heap = mallinfo2();
    // Large blocks are mapped on their own and counted in hblkhd, not in uordblks. Without the
    // second term, a big buffer that is let go would not show.
    return heap.uordblks + heap.hblkhd;
}

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Kind = ContentRequest::Kind;

// A component whose references are filled from a template, so that a test can see which object
// each field was linked to.
struct AssetHolder : Component {
    static void Describe(Type<AssetHolder>& type) {
        type.Extends<Component>()
            .Field("atlas", &AssetHolder::atlas)
            .Field("texture", &AssetHolder::texture)
            .Field("note", &AssetHolder::note);
    }

    Ref<SpriteAtlas> atlas;
    Ref<Texture> texture;
    Ref<TextAsset> note;
};

class BundleTest : public test::EngineTest {
protected:
    // The cache goes into the test's own temporary folder, so a copy stored by one test is not
    // found by the next. AssetHolder has to be registered before a template that names it is
    // loaded.
    BundleTest() {
        ContentFolder::Use("content-engine");
        Device::Facts().cacheFolder = mFolder.Path();
        RegisterType<AssetHolder>();
    }

    static std::filesystem::path FileOf(const std::string& name) {
        return ContentFolder::Path() / "Data" / name;
    }
    static Ref<AssetBundle> Open(const std::string& name) { return AssetBundle::LoadFromFile(FileOf(name)); }

    // The first poll must leave the request unfinished, even for an empty address or a missing
    // file, so callers may count on no result arriving in the call that starts it. A failed
    // expectation does not end the function, and the request is returned either way.
    std::unique_ptr<ContentRequest> Fetch(const std::string& url, Kind kind, const std::string& hash = {}) {
        auto request = std::make_unique<ContentRequest>(url, kind, hash);
        EXPECT_FALSE(request->Poll());
        EXPECT_TRUE(Await([&] { return request->Poll(); }));
        return request;
    }

    /// A bundle of textures, each of a size and of packed pixels, in a file.
    std::filesystem::path WriteTextures(
        const std::string& name, const std::map<std::string, std::pair<PixelSize, std::string>>& textures) {
        nlohmann::ordered_json assets = nlohmann::ordered_json::object();
        std::map<std::string, BundleArchive::Entry> entries;
        for (const auto& [texture, page] : textures) {
            assets[texture] = {
                {"kind", "texture"}, {"source", texture}, {"size", {page.first.width, page.first.height}}};
            entries[texture] = {page.second, true};
        }
        // The index is an entry like the others, under a name of its own. The size of each texture
        // is written here as the caller gave it and is not compared with the packed pixels, which
        // lets a test declare 64 x 100 and pack 64 x 101.
        entries[BundleArchive::kIndex] = {nlohmann::ordered_json{{"name", name}, {"assets", assets}}.dump()};
        BundleArchive::Write(mFolder.Path() / name, entries);
        return mFolder.Path() / name;
    }

    test::TempFolder mFolder;
    support::LoopbackServer mServer;
};

// The generator starts from 3 on each call and wraps at 32 bits, so the same size gives the same
// picture each time. Its pixels hardly repeat, which keeps the packed form long enough to be cut
// or damaged in the middle.
Bitmap Noise(int width, int height) {
    Bitmap picture(width, height);
    std::ranges::generate(
        picture.pixels, [n = 3U]() mutable { return std::bit_cast<Color32>(n = n * 1664525 + 1013904223); });
    return picture;
}

// All four channels must be zero, so transparent pixels that kept a colour do not count as clear.
// A picture without pixels passes too.
bool IsClear(const Bitmap& picture) {
    return std::ranges::all_of(picture.pixels, [](Color32 pixel) { return pixel == Color32{0, 0, 0, 0}; });
}

TEST_F(BundleTest, SpritesShareAPageAndKeepTheirSizeBorderAndWayUp) {
    const auto lights = Open("common")->LoadAsset<SpriteAtlas>("Lights");
    const auto go = lights->GetSprite("Go");
    EXPECT_EQ(go->GetTexture(), lights->GetSprite("Stop")->GetTexture());
    EXPECT_EQ(go->Size(), Vec2(40, 20));
    EXPECT_EQ(go->Border().top, 4);
    EXPECT_EQ(go->Border().right, 6);

    // The sprite measures 40 across but takes up only 20 pixels of its page, so Size and Region
    // cannot stand in for each other.
    const auto [x, y, width, height] = go->Region();
    EXPECT_EQ(width, 20);
    // The pixels are read, let go and read again, so that the colours below come from a page that
    // was unpacked a second time.
    go->GetTexture()->Pixels();
    go->GetTexture()->ReleasePixels();
    const Bitmap& page = go->GetTexture()->Pixels();
    EXPECT_EQ(page.At(x, y), (Color32{0, 0, 255, 255}));
    // The region's last column is x + width - 1, so adding 3 to x + width lands on the fourth
    // pixel outside it. The margin has to be at least that wide on both axes.
    EXPECT_EQ(page.At(x + width + 3, y + height + 3), (Color32{0, 255, 0, 255}))
        << "the margin repeats the edge";
}

TEST_F(BundleTest, SoundsAndTextsAreMadeFromTheirSources) {
    EXPECT_NEAR(Open("common")->LoadAsset<AudioClip>("Chime")->Length(), 0.5, 0.001);
    EXPECT_EQ(BuiltInResources::Load<TextAsset>("Locale_Hindi")->Text(), R"({"hello":"नमस्ते"})");
    // Both lists must name notes/help.txt by the hash of its contents, which are the word hashed
    // here.
    const std::string hash = ContentHash("loose");
    EXPECT_THAT(BuiltInResources::Load<TextAsset>("BundledAssets-Android")->Text(),
                HasSubstr(R"("notes/help.txt":")" + hash));
    EXPECT_THAT(Files::ReadText(FileOf("version_list.json")), HasSubstr(hash));
}

TEST_F(BundleTest, ManifestListsVariantsAndIndirectDependencies) {
    const auto manifest = Open("Data_Android")->LoadAsset<BundleManifest>("AssetBundleManifest");
    EXPECT_THAT(manifest->GetBundlesWithVariant(), ElementsAre("art.hd", "art.sd"));
    // Menu depends on "art" without a suffix. Whether art.hd or art.sd takes that place is settled
    // by which of them is open when an asset is loaded.
    EXPECT_THAT(manifest->GetAllDependencies("menu"), ElementsAre("art", "common"));
    EXPECT_THAT(manifest->GetAllDependencies("common"), IsEmpty());
}

TEST_F(BundleTest, TemplateIsExpandedAndLinkedToTheOpenVariant) {
    const auto red = Open("common")->LoadAsset<Sprite>("Red");
    // The reference is dropped at once, yet the bundle stays open: bundles are closed by Unload,
    // not by losing their last reference. Without this line, loading Menu below would fail for
    // want of its dependency.
    Open("art.sd");
    const auto menu = Clone(Open("menu")->LoadAsset<SceneObject>("Menu"));

    const auto holder = menu->GetComponent<AssetHolder>();
    // The sprite reached through the holder's atlas is the very object loaded from common above.
    // Links between bundles lead to what is already loaded and do not make a second copy.
    EXPECT_EQ(holder->atlas->GetSprite("Go"), red);
    EXPECT_EQ(holder->texture, red->GetTexture());
    EXPECT_EQ(holder->note->Text(), "built in");
    const auto root = menu->GetTransform();
    EXPECT_EQ(root->Find("Row0")->Size(), Vec2(300, 40));
    EXPECT_EQ(root->Find("Row1/Label")->Size(), Vec2(10, 22));
    EXPECT_FALSE(root->Find("Row/Label")->Owner()->IsActiveSelf());
    EXPECT_EQ(root->Find("Row")->Child(1)->Name(), "More");
}

TEST_F(BundleTest, WrongDataNamesItsSourceFileAndPlace) {
    const auto menu = Open("menu");
    EXPECT_FALSE(menu->LoadAsset("Misspelt"));
    EXPECT_FALSE(menu->LoadAsset("Menu")) << "its dependencies are not open";
    // ElementsAre asks for exactly these two problems in this order, so each failed load may log
    // one entry and the two loads cannot change places.
    EXPECT_THAT(mLog.Problems(),
                ElementsAre(testing::ContainsRegex("bundles/menu/Misspelt.template.json.*Inner.*atlass"),
                            HasSubstr("art/Set")));
}

TEST_F(BundleTest, UnloadingDestroysOrKeepsWhatWasLoaded) {
    auto bundle = Open("common");
    const auto destroyed = bundle->LoadAsset<Sprite>("Red");
    bundle->Unload(true);
    // Nothing cleared these variables. A Ref turns false by itself once the object it points to
    // has been destroyed.
    EXPECT_FALSE(bundle);
    EXPECT_FALSE(destroyed);

    bundle = Open("common");
    const auto kept = bundle->LoadAsset<Sprite>("Red");
    // The clip's reference is dropped right away, which makes it the one object that the sweep may
    // take. The sprite is held by a variable, and its texture by the sprite.
    bundle->LoadAsset("Chime");
    bundle->Unload(false);
    RunFrames();
    const std::size_t objects = AllObjects().size();
    AssetBundle::UnloadUnusedAssets();
    EXPECT_EQ(AllObjects().size(), objects - 1) << "only the clip is unused";
    // The pixels are still there to be read after the bundle was unloaded and the sweep has run,
    // so a kept texture does not need its bundle to stay open.
    EXPECT_EQ(kept->GetTexture()->Pixels().At(kept->Region().x, kept->Region().y).b, 255);
}

TEST_F(BundleTest, TemplateThatOutlivesItsBundleGoesWithItsAssetsOnceNoPartIsInUse) {
    // The template refers to this built-in text. Loading it first puts it into the count,
    // otherwise it would look like something left behind at the end.
    BuiltInResources::Load("Note");
    const std::size_t before = AllObjects().size();
    const std::array bundles{Open("common"), Open("art.sd"), Open("menu")};
    // Only a label deep inside the template is held. It must keep the whole tree alive, up to the
    // root and the assets that the root's component refers to.
    auto part = bundles[2]->LoadAsset<SceneObject>("Menu")->GetTransform()->Find("Row1/Label");
    for (const auto& bundle : bundles) {
        bundle->Unload(false);
    }
    const auto sweep = [this] {
        RunFrames();
        AssetBundle::UnloadUnusedAssets();
        RunFrames(10);
    };
    sweep();
    EXPECT_TRUE(part->Root()->GetComponent<AssetHolder>()->atlas->GetSprite("Go")->GetTexture());

    part = nullptr;
    sweep();
    // The count returns to its start only if the template, its sprites and textures and the three
    // bundles are all gone, although the array above still holds its references to the bundles.
    EXPECT_EQ(AllObjects().size(), before);
}

TEST_F(BundleTest, SceneIsReplacedNextFrameAndStaysWhenTheNewOneIsMissing) {
    const auto old = SceneObject::Make("Old");
    bool failed = false;
    // No bundle with this scene is open yet, so the load fails, the callback is called within a
    // frame and the old scene stays.
    Scenes::Load("menu", {this, [&] { failed = true; }});
    RunFrames();
    EXPECT_TRUE(failed);
    EXPECT_TRUE(old);

    Open("menu");
    Scenes::Load("menu");
    // Load only asks for the change. Objects of the old scene can still be used until the next
    // frame replaces them.
    EXPECT_TRUE(old);
    RunFrames();
    EXPECT_FALSE(old);
    EXPECT_TRUE(Scene::Find("/Stage/Row/Icon"));
}

TEST_F(BundleTest, DownloadIsCachedUnderItsHashAndFetchedAgainWhenTheCopyIsDamaged) {
    const std::string contents = Files::ReadText(FileOf("common"));
    const std::string hash = ContentHash(contents);
    const std::string url = mServer.Url("/common/" + hash);
    mServer.Serve("/common/" + hash, {.body = contents});
    // This copy is stored by the bare name while the downloads go by their URL. The cache has to
    // take both for the same bundle, so that storing the new version removes this one and a single
    // hash remains in the list below.
    BundleCache::Store("common", std::string(32, '0'), "an older version");

    // The contents do not have the hash that was asked for. The request still hands over the
    // bundle, but nothing is stored under the wrong hash, so the next fetch has to go to the
    // server again.
    EXPECT_TRUE(Fetch(url, Kind::Bundle, std::string(32, '1'))->Succeeded());
    EXPECT_FALSE(BundleCache::IsVersionCached(url, std::string(32, '1')));
    EXPECT_TRUE(Fetch(url, Kind::Bundle, hash)->Succeeded());
    EXPECT_THAT(BundleCache::GetCachedVersions("common"), ElementsAre(hash));
    EXPECT_TRUE(Fetch(url, Kind::Bundle, hash)->GetAsset().As<AssetBundle>()->LoadAsset("Red"));
    // Three fetches make two requests: the first two download, and the third is answered from the
    // cache.
    EXPECT_EQ(mServer.Requests().size(), 2U);

    // Cut short, and with an entry renamed in the archive's own list, where no checksum reaches.
    std::string renamed = contents;
    // The last "Lights" in the file stands in the archive's closing list. Flipping the lowest bit
    // of its second letter turns it into "Lhghts" at the same length, so no offset moves.
    renamed[renamed.rfind("Lights") + 1] ^= 1;
    for (const std::string& damaged : {contents.substr(0, 100), renamed}) {
        const std::size_t asked = mServer.Requests().size();
        Files::Write(BundleCache::FileOf(url, hash), damaged);
        const auto again = Fetch(url, Kind::Bundle, hash);
        ASSERT_TRUE(again->Succeeded());
        EXPECT_TRUE(again->GetAsset().As<AssetBundle>()->LoadAsset("Lights"));
        // Exactly one more request: the damaged copy is noticed, fetched once and, as the next
        // line shows, overwritten with sound contents. A second attempt would show up here.
        EXPECT_EQ(mServer.Requests().size(), asked + 1);
        EXPECT_EQ(ContentHash(Files::ReadText(BundleCache::FileOf(url, hash))), hash);
    }
}

TEST_F(BundleTest, WhatIsMissingOrDoesNotDecodeFails) {
    std::string flipped = Files::ReadText(FileOf("common"));
    // A single bit in the middle changes while the length stays the same. No hash goes with the
    // request, so the damage has to be found from the file itself.
    flipped[flipped.size() / 2] ^= 1;
    mServer.Serve("/flipped", {.body = flipped});
    mServer.Serve("/empty", {});
    for (const Kind kind : {Kind::Bundle, Kind::Texture, Kind::AudioClip}) {
        // Each of the three kinds meets six addresses: damaged, empty and unserved on the server,
        // a missing path, a file that is there but holds plain text, and no address. Each request
        // has to finish without success and without an asset.
        for (const std::string& url :
             {mServer.Url("/flipped"), mServer.Url("/empty"), mServer.Url("/none"), FileOf("none").string(),
              "file://" + FileOf("notes/help.txt").string(), std::string()}) {
            const auto request = Fetch(url, kind);
            EXPECT_FALSE(request->Succeeded() || request->GetAsset()) << url;
        }
    }
    EXPECT_FALSE(Open("notes/help.txt"));
    EXPECT_THAT(mLog.Problems().back(), HasSubstr("help.txt"));
}

TEST_F(BundleTest, APictureLongerThanAnyPictureIsRefusedAndOtherDownloadsAreNot) {
    // A sound picture, followed by so much that the file is as long as a picture may be.
    std::string longest(AsText(Bitmap(16, 16).Encode(ImageFormat::Png)));
    // The picture ends long before the zeros do, and the decoder takes no notice of what follows
    // its end. The length itself is still allowed, and one byte more, served below, is not.
    longest.resize(ContentRequest::kLongestPicture, '\0');
    mServer.Serve("/longest.png", {.body = longest});
    mServer.Serve("/longer.png", {.body = longest + '\0'});

    const auto kept = Fetch(mServer.Url("/longest.png"), Kind::Texture);
    ASSERT_TRUE(kept->Succeeded()) << kept->Error();
    EXPECT_EQ(kept->GetAsset().As<Texture>()->Pixels().width, 16);
    EXPECT_EQ(kept->Data().size(), 0U) << "a file larger than all pictures may hold stayed with the picture";
    DestroyNow(kept->GetAsset());

    const auto refused = Fetch(mServer.Url("/longer.png"), Kind::Texture);
    EXPECT_FALSE(refused->Succeeded() || refused->GetAsset());
    EXPECT_THAT(refused->Error(), HasSubstr("too large"));
    // The limit belongs to pictures. The same file arrives whole as data, and as a bundle it fails
    // for some other reason than its length.
    EXPECT_EQ(Fetch(mServer.Url("/longer.png"), Kind::Data)->Data().size(), longest.size() + 1);
    EXPECT_THAT(Fetch(mServer.Url("/longer.png"), Kind::Bundle)->Error(), Not(HasSubstr("too large")));
}

TEST_F(BundleTest, ATextureOrSpriteThatDoesNotFitIsRefusedWithItsReason) {
    using Json = nlohmann::ordered_json;
    Json assets{{"Page", {{"kind", "texture"}, {"source", "page"}, {"size", {16, 8}}}}};
    std::map<std::string, BundleArchive::Entry> entries{{"Page", BundleArchive::PackPixels(Bitmap(16, 8))}};
    // A null reason means that the texture loads. Both the side and the area are limited: 1 x 8192
    // passes and 16 x 9000 does not, while 4096 x 4096, or 16777216 pixels, passes and 4097 x 4096
    // does not, although both its sides are under 8192.
    const std::pair<std::array<int, 2>, const char*> textures[] = {
        {{0, 8}, "a texture cannot be 0 x 8"},
        {{16, 0}, "a texture cannot be 16 x 0"},
        {{-16, 8}, "a texture cannot be -16 x 8"},
        {{16, 9000}, "a texture cannot be 16 x 9000"},
        {{8192, 8192}, "a texture cannot be 8192 x 8192"},
        {{4097, 4096}, "a texture cannot be 4097 x 4096"},
        {{1, 8192}, nullptr},
        {{4096, 4096}, nullptr},
    };
    for (const auto& [size, reason] : textures) {
        const std::string name = fmt::format("Texture{}x{}", size[0], size[1]);
        assets[name] = {{"kind", "texture"}, {"source", name}, {"size", size}};
        // Each entry holds 128 pixels whatever size it declares, and 4096 x 4096 still loads.
        // Loading judges the declared size and leaves the pixels until they are read.
        entries[name] = BundleArchive::PackPixels(Bitmap(16, 8));
    }
    // The region 14, 6, 2, 2 ends exactly at the corner of 16 x 8 and is inside. With x at
    // 2147483647 the sum x + width does not fit an int, so a check that simply adds the two would
    // overflow instead of refusing.
    const std::pair<std::array<int, 4>, const char*> regions[] = {
        {{0, 0, 16, 8}, nullptr},
        {{14, 6, 2, 2}, nullptr},
        {{2147483647, 0, 2, 2}, "the region [2147483647, 0, 2, 2] is not inside the texture of 16 x 8"},
        {{0, 2147483647, 2, 2}, "the region [0, 2147483647, 2, 2] is not inside"},
        {{-1, 0, 2, 2}, "the region [-1, 0, 2, 2] is not inside"},
        {{0, 0, 17, 8}, "the region [0, 0, 17, 8] is not inside"},
        {{15, 7, 2, 1}, "the region [15, 7, 2, 1] is not inside"},
        {{4, 0, -2, 2}, "the region [4, 0, -2, 2] is not inside"},
    };
    for (std::size_t index = 0; index < std::size(regions); ++index) {
        assets[fmt::format("Sprite{}", index)] = {{"kind", "sprite"},   {"source", "sprites"},
                                                  {"texture", "Page"},  {"region", regions[index].first},
                                                  {"size", {2.0, 2.0}}, {"border", {0.0, 0.0, 0.0, 0.0}}};
    }
    // A number that its int or float cannot hold is refused rather than converted; a whole one with a point
    // is taken as it is.
    const std::tuple<Json, Json, const char*> numbers[] = {
        {{2.0, 0.0, 2, 2}, {2.0, 2}, nullptr},
        {{4.5e90, 0, 2, 2}, {2.0, 2.0}, "the region holds 4.5e+90, which does not fit"},
        {{2147483664LL, 0, 2, 2}, {2.0, 2.0}, "the region holds 2147483664, which does not fit"},
        {{0.5, 0, 2, 2}, {2.0, 2.0}, "the region holds 0.5, which does not fit"},
        {{0, 0, 2}, {2.0, 2.0}, "the region is not a list of 4 numbers"},
        {{0, 0, 2, 2}, {1e300, 2.0}, "the size holds 1e+300, which does not fit"},
        {{0, 0, 2, 2}, {"2", 2.0}, "the size holds \"2\", which does not fit"},
    };
    for (std::size_t index = 0; index < std::size(numbers); ++index) {
        const auto& [region, size, reason] = numbers[index];
        assets[fmt::format("Spelt{}", index)] = {{"kind", "sprite"},  {"source", "sprites"},
                                                 {"texture", "Page"}, {"region", region},
                                                 {"size", size},      {"border", {0, 0, 0, 0}}};
    }
    // 4294967312 is 2^32 + 16. Cut to 32 bits it would become 16, which together with 8 is the
    // true size of the packed page, so only a check of the number as written can tell that it is
    // wrong.
    assets["TextureOfAWrappingSize"] = {
        {"kind", "texture"}, {"source", "wrapping"}, {"size", {4294967312ULL, 8}}};
    entries["TextureOfAWrappingSize"] = BundleArchive::PackPixels(Bitmap(16, 8));
    entries[BundleArchive::kIndex] = {Json{{"name", "hostile"}, {"assets", assets}}.dump()};
    BundleArchive::Write(mFolder.Path() / "hostile", entries);
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(mFolder.Path() / "hostile");
    // The bundle opens although many of its assets are wrong. Each fault comes up when its own
    // asset is loaded, so the other assets can still be used.
    ASSERT_TRUE(bundle);

    for (std::size_t index = 0; index < std::size(numbers); ++index) {
        const char* reason = std::get<2>(numbers[index]);
        EXPECT_EQ(static_cast<bool>(bundle->LoadAsset(fmt::format("Spelt{}", index))), reason == nullptr)
            << index;
        if (reason != nullptr) {
            EXPECT_THAT(mLog.Problems(), Contains(HasSubstr(reason)));
        }
    }
    EXPECT_FALSE(bundle->LoadAsset("TextureOfAWrappingSize"));
    EXPECT_THAT(mLog.Problems(), Contains(HasSubstr("the size holds 4294967312, which does not fit")));

    for (const auto& [size, reason] : textures) {
        const std::string name = fmt::format("Texture{}x{}", size[0], size[1]);
        EXPECT_EQ(static_cast<bool>(bundle->LoadAsset(name)), reason == nullptr) << name;
        if (reason != nullptr) {
            EXPECT_THAT(mLog.Problems(), Contains(AllOf(HasSubstr("hostile/" + name), HasSubstr(reason))));
        }
    }
    for (std::size_t index = 0; index < std::size(regions); ++index) {
        const auto& [region, reason] = regions[index];
        const Ref<Sprite> sprite = bundle->LoadAsset(fmt::format("Sprite{}", index)).As<Sprite>();
        EXPECT_EQ(static_cast<bool>(sprite), reason == nullptr) << index;
        if (reason != nullptr) {
            EXPECT_THAT(mLog.Problems(), Contains(HasSubstr(reason)));
        } else {
            // The upper corner is the region's far edge divided by the page's size. For 14, 6, 2,
            // 2 that is (16, 8) / (16, 8), which gives (1, 1).
            EXPECT_EQ(sprite->UvMax(), Vec2(region[0] + region[2], region[1] + region[3]) / Vec2(16, 8));
            EXPECT_EQ(sprite->GetTexture()->Pixels().width, 16);
        }
    }
}

TEST_F(BundleTest, ATextureGivesItsRowsWithoutUnpackingTheRestAlsoWhenPackedInOneGo) {
    // The upper half repeats the lower, further back than the packer's window reaches; packed in one go, as
    // bundles once were, the whole picture is the window.
    Bitmap picture = Noise(257, 300);
    // The copy lies 257 * 150 pixels, or 154200 bytes, after the original, and only a window
    // larger than that can make use of the repeat.
    std::copy_n(picture.pixels.begin(), 257 * 150, picture.pixels.begin() + 257 * 150);
    const std::size_t bytes = picture.pixels.size() * sizeof(Color32);
    std::string inOneGo(ZSTD_compressBound(bytes), '\0');
    inOneGo.resize(ZSTD_compress(inOneGo.data(), inOneGo.size(), picture.pixels.data(), bytes, 9));
    const std::string packed = BundleArchive::PackPixels(picture).data;
    // This is a precondition of the test. If the frame packed in one go did not come out clearly
    // smaller, it would not refer back over half the picture, and reading it in strips would prove
    // nothing about large windows.
    ASSERT_LT(inOneGo.size(), packed.size() * 3 / 4) << "the frame in one go should reach back further";

    const Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(
        WriteTextures("rows", {{"Packed", {{257, 300}, packed}}, {"InOneGo", {{257, 300}, inOneGo}}}));
    for (const char* name : {"Packed", "InOneGo"}) {
        const Ref<Texture> texture = bundle->LoadAsset<Texture>(name);
        // The strips are 32 rows high, and the last one starts at row 288 and has only the 12 that
        // remain. They follow each other, so each read can go on where the one before it stopped.
        for (int y = 0; y < 300; y += 32) {
            const Bitmap strip = texture->PixelsIn({0, y, 257, std::min(32, 300 - y)});
            // PixelBytes counts the pixels that the texture holds itself. It must stay at zero
            // here, since a strip is handed to the caller and not kept.
            EXPECT_EQ(texture->PixelBytes(), 0U) << name << " was unpacked whole";
            EXPECT_TRUE(std::ranges::equal(strip.pixels, std::span(&picture.At(0, y), strip.pixels.size())))
                << name << " from row " << y;
        }
        // Rows that do not follow those read last start again.
        for (const PixelRect part :
             {PixelRect{250, 200, 7, 3}, PixelRect{0, 40, 257, 1}, PixelRect{3, 41, 9, 2}}) {
            // The far corner of the part is compared, so a wrong offset or a wrong row length
            // shows up. For the part at 250, 200 of 7 x 3 it is pixel 256, 202, in the picture's
            // last column.
            EXPECT_EQ(texture->PixelsIn(part).At(part.width - 1, part.height - 1),
                      picture.At(part.x + part.width - 1, part.y + part.height - 1))
                << name << " at row " << part.y;
        }
        EXPECT_EQ(texture->Pixels().pixels, picture.pixels) << name;
    }
    EXPECT_THAT(mLog.Problems(), Not(Contains(HasSubstr("cannot be read"))));
}

// A texture read a part at a time, as a mask reads its sprite's part, lets go of the unpacking with its
// pixels, and reads on afterwards as before.
TEST_F(BundleTest, ATextureLetsGoOfItsUnpackingWithItsPixels) {
    const Bitmap picture = Noise(512, 300);
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(
        WriteTextures("unpacking", {{"Page", {{512, 300}, BundleArchive::PackPixels(picture).data}}}));
    const Ref<Texture> texture = bundle->LoadAsset<Texture>("Page");
    // The strip is thrown away, so what the next reading of the heap still contains is the state
    // kept for reading on, not the pixels.
    texture->PixelsIn({0, 0, 512, 32});
    const std::size_t reading = HeapInUse();
    texture->ReleasePixels();
    // The sizes are unsigned. Subtracted as they are, they would wrap to a huge number if the heap
    // had grown, and the test would pass.
    EXPECT_GT(static_cast<double>(reading) - static_cast<double>(HeapInUse()), 256 << 10);

    // Row 32 is the one that would have come next. The state that stood there is gone, so the
    // texture has to start from the beginning and pass over 32 rows to reach it.
    const Bitmap rows = texture->PixelsIn({0, 32, 512, 2});
    EXPECT_TRUE(std::ranges::equal(rows.pixels, std::span(&picture.At(0, 32), rows.pixels.size())));
}

// Read whole or a strip at a time, each fails for the same reason. A page that fails part way reads as
// transparent from then on, and says so once.
TEST_F(BundleTest, APageCutShortOrDamagedReadsAsTransparentWithItsReason) {
    const std::string packed = BundleArchive::PackPixels(Noise(64, 100)).data;
    // Every page is declared as 64 x 100. Longer and Shorter are sound frames that are off by a
    // single row, so their fault lies at the very end of the picture.
    const std::tuple<const char*, std::string, const char*> pages[] = {
        {"Cut", packed.substr(0, packed.size() / 2), "is not a picture of 64 x 100"},
        {"Longer", BundleArchive::PackPixels(Bitmap(64, 101)).data, "is not a picture of 64 x 100"},
        {"Shorter", BundleArchive::PackPixels(Bitmap(64, 99)).data, "is not a picture of 64 x 100"},
        {"Strange", std::string(500, 'x'), "is not a picture of 64 x 100"},
        // Changed below, in the file, where only the archive's checksum sees it.
        {"Flipped", packed, "is damaged"},
    };
    std::map<std::string, std::pair<PixelSize, std::string>> textures;
    for (const auto& [name, page, reason] : pages) {
        // Each page goes in twice under different names, because a texture that has failed stays
        // transparent. Reading it whole first would leave nothing to find out about reading it by
        // rows.
        textures[std::string(name) + "Whole"] = textures[std::string(name) + "Rows"] = {{64, 100}, page};
    }
    const std::filesystem::path file = WriteTextures("damaged", textures);
    std::string contents = Files::ReadText(file);
    // The page is in the file twice, for Whole and for Rows, and both copies get a flipped bit in
    // the middle. The search works because the archive stores packed pixels byte for byte, and Cut
    // does not match because it holds only the first half.
    for (std::size_t at = contents.find(packed); at != std::string::npos;
         at = contents.find(packed, at + 1)) {
        contents[at + packed.size() / 2] ^= 1;
    }
    Files::Write(file, contents);
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(file);
    ASSERT_TRUE(bundle);

    for (const auto& [name, page, reason] : pages) {
        const Ref<Texture> whole = bundle->LoadAsset<Texture>(std::string(name) + "Whole");
        EXPECT_TRUE(IsClear(whole->Pixels())) << name;
        EXPECT_THAT(mLog.Problems(), Contains(AllOf(HasSubstr(std::string(name) + "Whole\" cannot be read"),
                                                    HasSubstr(reason))));

        const Ref<Texture> rows = bundle->LoadAsset<Texture>(std::string(name) + "Rows");
        const std::uint32_t revision = rows->Revision();
        Bitmap strip;
        for (int y = 0; y < 100; y += 32) {
            strip = rows->PixelsIn({0, y, 64, std::min(32, 100 - y)});
        }
        // The strip left over from the loop is the last one, rows 96 to 99. Earlier strips may
        // have held real pixels that were read before the fault was met.
        EXPECT_TRUE(IsClear(strip)) << name << ": the top rows";
        // A new revision tells those who hold earlier strips that the pixels changed, since the
        // texture is transparent from now on.
        EXPECT_NE(rows->Revision(), revision)
            << name << ": what was given before the fault is no longer the picture";
        EXPECT_TRUE(IsClear(rows->PixelsIn({0, 0, 64, 32}))) << name;
        EXPECT_TRUE(IsClear(rows->Pixels())) << name;
        // The texture was read six times by now: four strips, the first rows again and the whole
        // page. The fault may be logged only once.
        EXPECT_THAT(mLog.Problems(),
                    Contains(AllOf(HasSubstr(std::string(name) + "Rows\" cannot be read"), HasSubstr(reason)))
                        .Times(1));
    }
}

/// A PNG of chunks written here, so that a test can damage any of them and keep the rest sound.
class PngWriter {
public:
    /// The header of a picture of that size, 8 bits to a channel.
    PngWriter(std::uint32_t width, std::uint32_t height, std::uint8_t colourType, std::uint8_t interlace = 0,
              std::uint8_t depth = 8) {
        // The header carries 13 bytes: two sizes of four bytes each, then depth, colour type,
        // compression, filter and interlace. Compression and filter are 0, the only methods that
        // PNG defines.
        mFile = "\x89PNG\r\n\x1A\n";
        Chunk("IHDR", BigEndian(width) + BigEndian(height) +
                          std::string{static_cast<char>(depth), static_cast<char>(colourType), 0, 0,
                                      static_cast<char>(interlace)});
    }

    PngWriter& Chunk(std::string_view type, std::string_view data) {
        return ChunkOfLength(static_cast<std::uint32_t>(data.size()), type, data);
    }
    /// A chunk whose length says what it likes.
    PngWriter& ChunkOfLength(std::uint32_t length, std::string_view type, std::string_view data) {
        const std::string body = std::string(type) + std::string(data);
        // The checksum covers the type and the data but not the length, and it is worked out from
        // what is really there. A length that is too small therefore makes a reader look for the
        // checksum inside the data, where it finds other bytes.
        mFile += BigEndian(length) + body +
                 BigEndian(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
        return *this;
    }
    /// The rows, each with its filter byte, compressed into one IDAT chunk, and the end.
    PngWriter& Rows(std::string_view rows) { return Chunk("IDAT", Packed(rows)).Chunk("IEND", ""); }
    Bytes File() const { return ToBytes(mFile); }

    // Makes a zlib stream, the form that IDAT and the compressed text chunks use. compressBound
    // gives the most that the result can need. The size goes in as the room available and comes
    // back as the length used, to which the string is then cut.
    static std::string Packed(std::string_view rows) {
        std::string packed(compressBound(rows.size()), '\0');
        uLongf size = packed.size();
        compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
                 rows.size());
        packed.resize(size);
        return packed;
    }

private:
    // PNG stores its numbers with the highest byte first, so 16 becomes 0, 0, 0, 16. Building the
    // string from a list of characters keeps the zero bytes, at which a C string would end.
    static std::string BigEndian(std::uint32_t value) {
        return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                static_cast<char>(value)};
    }

    std::string mFile;
};

TEST(BitmapTest, EncodingKeepsPixelsAndTheirWayUp) {
    Bitmap bitmap(16, 32, {200, 0, 0, 255});
    // The first 16 rows become blue and half transparent and the other 16 stay red, so a picture
    // that comes back upside down differs at row 0.
    std::fill_n(bitmap.pixels.begin(), 16 * 16, Color32{0, 0, 200, 128});
    EXPECT_EQ(Bitmap::Decode(bitmap.Encode(ImageFormat::Png)).pixels, bitmap.pixels);
    // JPEG loses a little, hence the tolerance of 4, and it has no alpha, so the decoder has to
    // fill in 255. PNG must give back every pixel exactly, including the alpha of 128.
    EXPECT_NEAR(Bitmap::Decode(bitmap.Encode(ImageFormat::Jpg)).At(0, 0).b, 200, 4);
    EXPECT_EQ(Bitmap::Decode(bitmap.Encode(ImageFormat::Jpg)).At(0, 31).a, 255);
    EXPECT_TRUE(AsText(bitmap.Encode(ImageFormat::Exr)).starts_with("\x76\x2f\x31\x01"));
}

TEST(BitmapTest, EveryKindOfPngBecomesRgba) {
    using namespace std::string_view_literals;
    // Two pixels in one row: each kind of file, and what it reads as.
    const struct {
        // Each row begins with filter byte 0, and the sv suffix keeps the zeros inside the
        // literals. In the palette case the indices are 1 and 0, and tRNS has one value only, so
        // index 0 becomes transparent and index 1 stays opaque. The interlaced row is split over
        // two passes, which is why a second filter byte stands between its two pixels.
        PngWriter file;
        // Every kind is widened to 8-bit RGBA. Grey is copied to three channels, a missing alpha
        // becomes 255, and a 16-bit sample such as 0x0100 is reduced to 1.
        std::array<Color32, 2> pixels;
    } cases[] = {
        {PngWriter(2, 1, 0).Rows("\0\x10\xF0"sv), {{{16, 16, 16, 255}, {240, 240, 240, 255}}}},
        {PngWriter(2, 1, 4).Rows("\0\x10\x80\xF0\x00"sv), {{{16, 16, 16, 128}, {240, 240, 240, 0}}}},
        {PngWriter(2, 1, 2).Rows("\0\1\2\3\4\5\6"sv), {{{1, 2, 3, 255}, {4, 5, 6, 255}}}},
        {PngWriter(2, 1, 2, 0, 16).Rows("\0\1\0\2\0\3\0\4\0\5\0\6\0"sv), {{{1, 2, 3, 255}, {4, 5, 6, 255}}}},
        {PngWriter(2, 1, 3).Chunk("PLTE", "\x10\x20\x30\x40\x50\x60").Chunk("tRNS", "\0"sv).Rows("\0\1\0"sv),
         {{{64, 80, 96, 255}, {16, 32, 48, 0}}}},
        {PngWriter(2, 1, 6, 1).Rows("\0\1\2\3\4\0\5\6\7\x08"sv), {{{1, 2, 3, 4}, {5, 6, 7, 8}}}},
    };
    for (const auto& [file, pixels] : cases) {
        const Bitmap bitmap = Bitmap::Decode(file.File());
        EXPECT_THAT(bitmap.pixels, testing::ElementsAreArray(pixels)) << testing::PrintToString(file.File());
    }
}

/// The most memory that the process has held at once so far, which only grows.
std::int64_t PeakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. As this is a high-water mark, the difference between two
    // readings counts only what rose above the highest point reached before.
    return std::int64_t{usage.ru_maxrss} << 10;
}

TEST(BitmapTest, AFileFromOutsideChoosesNeitherTheDecoderNorTheMemorySpent) {
    using namespace std::string_view_literals;
    const std::string endless = Files::ReadText(RURA_TEST_INPUTS "/endless-background-chunk.png");
    // One row of 16 RGBA pixels: the filter byte and 64 zeros.
    const std::string rows(1 + 4 * 16, '\0');
    // Chunks that the decoder would read into memory whole, each declaring 2 GB in a file of a few bytes.
    const auto huge = [](std::string_view type) {
        // 0x7FFFFFFF is 2147483647, the greatest length that a PNG chunk may declare and the
        // number that the messages below repeat.
        return PngWriter(1, 1, 6).ChunkOfLength(0x7FFFFFFF, type, "Comment\0x").File();
    };
    const std::int64_t peakBefore = PeakMemory();
    // Each file must fail for its own reason, not just fail. GIF, PNM and BMP are "unknown"
    // because only PNG and JPEG are read. The 8000 x 8000 picture has data for a single row of 16
    // pixels and must be refused for the size in its header, which would take 256 MB. In the CRC
    // case the chunk claims two bytes and holds more.
    const std::pair<Bytes, const char*> cases[] = {
        {Files::Read(RURA_TEST_INPUTS "/huge-text-chunk.png"), "tEXt chunk of 2147483647 bytes"},
        {huge("zTXt"), "zTXt chunk of 2147483647 bytes"},
        {huge("iTXt"), "iTXt chunk of 2147483647 bytes"},
        {huge("sPLT"), "sPLT chunk of 2147483647 bytes"},
        {huge("iCCP"), "iCCP chunk of 2147483647 bytes"},
        // A GIF of one pixel whose frame claims 65535 x 65535.
        {ToBytes("GIF89a\1\0\1\0\0\0\0,\0\0\0\0\xFF\xFF\xFF\xFF\0\2\1\0\0;"sv), "unknown"},
        {ToBytes("P6 1 1 255 rgb"sv), "unknown"},
        {ToBytes("BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\4\0\0\0\0\0\xF0\xFF\1\0\x18\0\0\0\0\0"sv),
         "unknown"},
        // Its background chunk runs past the end of the file.
        {ToBytes(endless), "ends early"},
        {PngWriter(16, 1, 6).ChunkOfLength(1 << 20, "IDAT", rows).File(), "ends early"},
        {PngWriter(16, 1, 6).ChunkOfLength(2, "IDAT", PngWriter::Packed(rows)).Chunk("IEND", "").File(),
         "CRC"},
        {PngWriter(16, 1, 6).Chunk("IDAT", rows).Chunk("IEND", "").File(), "cannot be decoded"},
        {PngWriter(8000, 8000, 6).Rows(rows).File(), "too large (8000 x 8000)"},
        {PngWriter(1 << 30, 1, 6).Rows(rows).File(), "cannot be decoded"},
        {PngWriter(0, 1, 6).Rows(rows).File(), "cannot be decoded"},
    };
    for (const auto& [file, reason] : cases) {
        EXPECT_THAT([&] { Bitmap::Decode(file); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr(reason)))
            << testing::PrintToString(file);
    }
    // A budget of 16 MB for all the cases together, while a single claim in them goes up to 2 GB.
    EXPECT_LT(PeakMemory() - peakBefore, 16 << 20) << "what a file claims was allocated";

    for (const Bytes& whole :
         {Bitmap(16, 16).Encode(ImageFormat::Png), Bitmap(16, 16).Encode(ImageFormat::Jpg)}) {
        // Every shorter beginning of a sound file is tried, from no bytes to all but the last one.
        // The whole file is left out, as it would decode.
        for (std::size_t size = 0; size < whole.size(); ++size) {
            EXPECT_THROW(Bitmap::Decode({whole.data(), size}), std::runtime_error) << size;
        }
    }
}

TEST(BitmapTest, APictureIsReadWithoutTheTextsThatItsFileUnpacksTo) {
    // One pixel, and texts that unpack a thousandfold: a file of 1 MB that holds a gigabyte of them.
    const std::string text = PngWriter::Packed(std::string(1'000'000, 'a'));
    PngWriter file(1, 1, 0);
    // A thousand chunks of a million characters each make up the gigabyte. They take turns between
    // the two kinds of compressed text and carry different keywords.
    for (int chunk = 0; chunk < 1000; ++chunk) {
        const std::string keyword = "Comment" + std::to_string(chunk);
        if (chunk % 2 == 0) {
            // After the keyword come the zero that ends it and the compression method, 0. The
            // length is passed because a plain literal would stop at the first zero.
            file.Chunk("zTXt", keyword + std::string("\0\0", 2) + text);
        } else {
            // After the keyword's closing zero, 1 marks the text as compressed and 0 names the
            // method. The last two zeros end an empty language and an empty translated keyword.
            file.Chunk("iTXt", keyword + std::string("\0\1\0\0\0", 5) + text);
        }
    }
    const Bytes png = file.Rows(std::string("\0\x80", 2)).File();
    const std::int64_t peakBefore = PeakMemory();
    const Bitmap bitmap = Bitmap::Decode(png);
    ASSERT_EQ(bitmap.pixels.size(), 1U);
    EXPECT_EQ(bitmap.pixels[0], (Color32{128, 128, 128, 255}));
    EXPECT_LT(PeakMemory() - peakBefore, 16 << 20) << "the texts were unpacked and held";
}

TEST(BitmapTest, ADecodeStopsAtItsLimits) {
    const Bytes png = Bitmap(64, 64).Encode(ImageFormat::Png);
    const Bytes jpeg = Bitmap(64, 64).Encode(ImageFormat::Jpg);
    for (const Bytes& file : {png, jpeg}) {
        // The limit counts as allowed: 4096 pixels pass with a limit of 4096 and fail with one of
        // 4032.
        EXPECT_EQ(Bitmap::Decode(file, {.pixels = 64 * 64}).width, 64);
        EXPECT_THAT([&] { Bitmap::Decode(file, {.pixels = 64 * 63}); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr("too large (64 x 64)")));
        EXPECT_THAT([&] { Bitmap::Decode(file, {.time = std::chrono::milliseconds(0)}); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr("longer than 0 ms")));
    }
    // A JPEG whose frame claims 65000 x 65000.
    Bytes huge = jpeg;
    const auto frame = std::ranges::search(huge, std::array<std::uint8_t, 2>{0xFF, 0xC0}).begin();
    ASSERT_NE(frame, huge.end());
    // Height and width stand five bytes into the frame header, after the marker, a length of two
    // bytes and the precision. 0xFDE8 is 65000. No limits are passed below, so the default ones
    // have to refuse it.
    std::ranges::copy(std::array<std::uint8_t, 4>{0xFD, 0xE8, 0xFD, 0xE8}, frame + 5);
    EXPECT_THAT([&] { Bitmap::Decode(huge); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("too large (65000 x 65000)")));
}

/// The rows of a picture in the seven passes of an interlaced PNG, each row with its filter byte.
std::string Interlaced(const Bitmap& topDown) {
    // The columns are the first pixel across and down and the steps across and down. Together the
    // seven passes visit each pixel once. Rows are taken from index 0 upwards, and since PNG
    // starts at the top, the caller has to pass a picture whose first row is the top one.
    constexpr std::array<std::array<int, 4>, 7> kPasses{
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    std::string rows;
    for (const auto& [left, top, across, down] : kPasses) {
        for (int y = top; y < topDown.height; y += down) {
            // A pass that no column falls into has no rows in the file, so it gets no filter byte
            // either. In a picture one pixel wide, the passes that start at columns 4, 2 and 1 add
            // nothing.
            rows += left < topDown.width ? std::string(1, '\0') : "";
            for (int x = left; x < topDown.width; x += across) {
                const Color32 pixel = topDown.At(x, y);
                rows += {static_cast<char>(pixel.r), static_cast<char>(pixel.g), static_cast<char>(pixel.b),
                         static_cast<char>(pixel.a)};
            }
        }
    }
    return rows;
}

TEST(BitmapTest, APictureIsShrunkAsItIsReadUntilItCoversTheSizeItIsDrawnAt) {
    // Opaque red columns between transparent green ones, whose colour must not show through.
    Bitmap striped(64, 32, {0, 255, 0, 0});
    for (int x = 0; x < 64; x += 2) {
        for (int y = 0; y < 32; ++y) {
            striped.At(x, y) = {255, 0, 0, 255};
        }
    }
    const Bitmap plain(64, 32, {40, 80, 160, 255});
    Bitmap topDown = striped;
    topDown.FlipRows();
    // The larger of the two ratios sets the scale, so that the result covers the fit on both
    // sides. For 64 x 32 and a fit of 16 x 16 these are 1/4 and 1/2, which gives 32 x 16. For 10 x
    // 10 the larger is 10/32, which gives 20 x 10. A fit of 64 x 1 needs the full width, one of
    // 100 x 100 does not enlarge, and an empty one leaves the size alone.
    const struct {
        Bytes file;
        PixelSize fit;
        PixelSize size;
        // A red and a clear green column merge into half-covered red. Colours must be weighted by
        // their alpha, as a plain average would give 128, 128, 0.
        Color32 pixel;
    } cases[] = {
        {striped.Encode(ImageFormat::Png), {16, 16}, {32, 16}, {255, 0, 0, 128}},
        {PngWriter(64, 32, 6, 1).Rows(Interlaced(topDown)).File(), {16, 16}, {32, 16}, {255, 0, 0, 128}},
        {striped.Encode(ImageFormat::Png), {}, {64, 32}, {255, 0, 0, 255}},
        {striped.Encode(ImageFormat::Png), {100, 100}, {64, 32}, {255, 0, 0, 255}},
        {striped.Encode(ImageFormat::Png), {1, 1}, {2, 1}, {255, 0, 0, 128}},
        {plain.Encode(ImageFormat::Jpg), {16, 16}, {32, 16}, {40, 80, 160, 255}},
        {plain.Encode(ImageFormat::Jpg), {10, 10}, {20, 10}, {40, 80, 160, 255}},
        {plain.Encode(ImageFormat::Jpg), {64, 1}, {64, 32}, {40, 80, 160, 255}},
    };
    for (const auto& [file, fit, size, pixel] : cases) {
        const Bitmap bitmap = Bitmap::Decode(file, {.fit = fit});
        EXPECT_EQ(PixelSize(bitmap.width, bitmap.height), size) << fit.width << " x " << fit.height;
        for (const Color32 shown : {bitmap.At(0, 0), bitmap.At(0, bitmap.height - 1)}) {
            for (const auto channel : {&Color32::r, &Color32::g, &Color32::b, &Color32::a}) {
                EXPECT_NEAR(shown.*channel, pixel.*channel, 3) << size.width << " x " << size.height;
            }
        }
    }
}

/// A clock on which each reading comes a second after the last, as if every step of a decode took that long.
class HurriedClock : public Clock {
public:
    // The first reading is 1, the next 2, and so on, since the assignment returns the value just
    // stored.
    double Monotonic() const override { return mSeconds = mSeconds + 1; }
    std::chrono::system_clock::time_point Wall() const override { return {}; }
    std::chrono::seconds UtcOffset() const override { return {}; }

private:
    // Mutable because Monotonic moves it on and is const.
    mutable std::atomic<double> mSeconds = 0;
};

/// A JPEG of one colour of four inks, as print software writes them, with or without Adobe's marker.
Bytes InkJpeg(std::array<std::uint8_t, 4> stored, J_COLOR_SPACE space, bool adobe) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    // The standard error handler ends the process on an error, so this function is only for
    // settings that the library accepts.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    // With a null pointer and a size of zero, the library allocates the buffer itself and enlarges
    // it as needed. It then belongs to this function, which copies it and frees it.
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&jpeg, &memory, &size);
    jpeg.image_width = 16;
    jpeg.image_height = 16;
    jpeg.input_components = 4;
    jpeg.in_color_space = JCS_CMYK;
    // The order matters: the defaults are chosen from in_color_space, so that comes first, and
    // they overwrite the file's colour space, so that is set afterwards.
    jpeg_set_defaults(&jpeg);
    jpeg_set_colorspace(&jpeg, space);
    jpeg_set_quality(&jpeg, 100, TRUE);
    // jpeg_set_colorspace switches the marker on for both ink formats, so the caller's choice has
    // to be written after it.
    jpeg.write_Adobe_marker = adobe ? TRUE : FALSE;
    jpeg_start_compress(&jpeg, TRUE);
    std::array<std::uint8_t, 16 * 4> row{};
    for (std::size_t x = 0; x < row.size(); ++x) {
        row[x] = stored[x % 4];
    }
    while (jpeg.next_scanline < jpeg.image_height) {
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&jpeg, &rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    // Pointer and size are final only once jpeg_finish_compress has written out the rest, so the
    // copy is made after it.
    Bytes file(memory, memory + size);
    jpeg_destroy_compress(&jpeg);
    std::free(memory);
    return file;
}

TEST(BitmapTest, AJpegThatTheLibraryReadsWholeIsAPictureOfWhicheverInks) {
    const Bytes sound = Bitmap(16, 16, {200, 43, 43, 255}).Encode(ImageFormat::Jpg);
    // Two bytes where a marker should begin, which the library skips with a warning.
    const auto strayBefore = [&](std::uint8_t marker) {
        Bytes file = sound;
        // 0xDA begins the scan and 0xD9 ends the picture. The bytes go in right before the marker,
        // which itself stays whole.
        const auto at = std::ranges::search(file, std::array<std::uint8_t, 2>{0xFF, marker}).begin();
        file.insert(at, {0x12, 0x34});
        return file;
    };
    // Cyan 0, magenta and yellow 200, black 55, which Adobe's software keeps inverted.
    const std::pair<Bytes, const char*> pictures[] = {
        {strayBefore(0xDA), "two stray bytes before the scan"},
        {strayBefore(0xD9), "two stray bytes before the end"},
        {InkJpeg({255, 55, 55, 200}, JCS_CMYK, true), "CMYK with Adobe's marker"},
        {InkJpeg({255, 55, 55, 200}, JCS_YCCK, true), "YCCK"},
        {InkJpeg({0, 200, 200, 55}, JCS_CMYK, false), "CMYK without a marker"},
    };
    for (const auto& [file, what] : pictures) {
        const Bitmap bitmap = Bitmap::Decode(file);
        ASSERT_EQ(bitmap.width, 16) << what;
        for (const Color32 pixel : {bitmap.At(0, 0), bitmap.At(15, 15)}) {
            EXPECT_NEAR(pixel.r, 200, 4) << what;
            EXPECT_NEAR(pixel.g, 43, 4) << what;
            EXPECT_NEAR(pixel.b, 43, 4) << what;
            EXPECT_EQ(pixel.a, 255) << what;
        }
    }

    // The library would fill in the rest with grey.
    Bytes cut = sound;
    // The scan's header is shorter than 20 bytes for a picture of three components, so the cut
    // starts within the coded pixels. Half of what follows is removed and the end marker stays in
    // place, so the file still looks complete from outside.
    const auto scan = std::ranges::search(cut, std::array<std::uint8_t, 2>{0xFF, 0xDA}).begin() + 20;
    cut.erase(scan, scan + (cut.end() - scan) / 2);
    EXPECT_THAT([&] { Bitmap::Decode(cut); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("Corrupt JPEG data")));
    EXPECT_THAT(
        [&] {
            // Only the end marker is missing here and the pixels are all there, yet the file is
            // refused. Stray bytes between markers are forgiven, a missing end is not.
            Bitmap::Decode({sound.data(), sound.size() - 2});
        },
        testing::ThrowsMessage<std::runtime_error>(HasSubstr("Premature end of JPEG file")));
}

TEST(BitmapTest, ADecodeEndsAtItsDeadlineOnTheEnginesClock) {
    // Each reading takes a second, so the default limit of 3000 ms runs out after a few of them,
    // even for a picture this small.
    const HurriedClock clock;
    Time::SetClock(&clock);
    for (const Bytes& file :
         {Bitmap(16, 16).Encode(ImageFormat::Png), Bitmap(16, 16).Encode(ImageFormat::Jpg)}) {
        EXPECT_THAT([&] { Bitmap::Decode(file); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr("longer than 3000 ms")));
    }
    // The engine holds a pointer to the local clock, so it has to be taken back before the
    // function returns. The checks above do not end the test when they fail, and this line is
    // still reached.
    Time::SetClock(nullptr);
    EXPECT_EQ(Bitmap::Decode(Bitmap(16, 16).Encode(ImageFormat::Png)).width, 16);
}

TEST_F(BundleTest, FourAvatarsOfTheLargestSizeCostWhatTheyShow) {
    // 4096 x 4096 grey pixels in 60 KB, packed here a row at a time.
    std::string packed(1 << 20, '\0');
    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    // One row is a filter byte and 4096 pixels of four bytes, 16385 in all. The 0x80 fills the
    // alpha as well, which is why the pixels are expected to be half transparent.
    std::string row(1 + 4096 * 4, '\x80');
    row[0] = '\0';
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = packed.size();
    // The same row is fed in 4096 times and the stream is closed with the last one. Holding the
    // unpacked rows together would take 64 MB and lift the peak that is read below, which would
    // then hide part of what the requests cost.
    for (int y = 0; y < 4096; ++y) {
        stream.next_in = reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = row.size();
        deflate(&stream, y + 1 == 4096 ? Z_FINISH : Z_NO_FLUSH);
    }
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    const Bytes avatar = PngWriter(4096, 4096, 6).Chunk("IDAT", packed).Chunk("IEND", "").File();
    mServer.Serve("/avatar.png", {.body = std::string(AsText(avatar))});

    const std::int64_t peakBefore = PeakMemory();
    std::vector<std::unique_ptr<ContentRequest>> avatars;
    for (int seat = 0; seat < 4; ++seat) {
        avatars.push_back(std::make_unique<ContentRequest>(mServer.Url("/avatar.png"), Kind::Texture));
        // The size is set before the first poll, so that the picture can be shrunk while it is
        // decoded. A square of 4096 then comes out as 102 x 102.
        avatars.back()->FitPicture({102, 102});
    }
    // Counting polls every request in each round, where a test that stops at the first unfinished
    // one would let the others wait. A finished request goes on answering true.
    ASSERT_TRUE(Await(
        [&] { return std::ranges::count_if(avatars, [](auto& request) { return request->Poll(); }) == 4; }));
    for (const auto& request : avatars) {
        ASSERT_TRUE(request->Succeeded()) << request->Error();
        EXPECT_EQ(request->GetAsset().As<Texture>()->Width(), 102);
        EXPECT_EQ(request->GetAsset().As<Texture>()->Pixels().At(50, 50), (Color32{128, 128, 128, 128}));
    }
    // Their pixels, and their files kept with them.
    EXPECT_LT(PictureDecode::SharedBytes(), std::size_t{2} << 20);
    // Held whole, the four would take 256 MB.
    EXPECT_LT(PeakMemory() - peakBefore, 96 << 20) << "the pictures were held whole";
}

TEST_F(BundleTest, APictureThatUnpacksToTheLongestCostsNoMoreThanItsLength) {
    // A sound picture followed by zeros, as long as a picture may be, in a reply of about 66 KB: packed a
    // megabyte at a time, so that making it costs less memory than what is measured.
    const Bytes picture = Bitmap(16, 16).Encode(ImageFormat::Png);
    std::string zeros(std::size_t{1} << 20, '\0');
    std::string packed(std::size_t{256} << 10, '\0');
    z_stream stream{};
    // Adding 16 to the window size makes zlib write a gzip wrapper, which the reply's
    // Content-Encoding announces.
    ASSERT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY),
              Z_OK);
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = packed.size();
    std::size_t left = ContentRequest::kLongestPicture;
    // The piece is taken off what is left before it is compressed, so the last piece finds zero
    // there and closes the stream. The check on avail_in makes sure that the output had room for
    // everything.
    const auto pack = [&](const void* data, std::size_t size) {
        stream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
        stream.avail_in = size;
        left -= size;
        deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
        ASSERT_EQ(stream.avail_in, 0U);
    };
    pack(picture.data(), picture.size());
    // The last round takes only what is left, so the total comes to exactly the longest length
    // allowed. One byte more and the picture would be refused for its length.
    while (left > 0) {
        pack(zeros.data(), std::min(left, zeros.size()));
    }
    ASSERT_EQ(stream.total_in, ContentRequest::kLongestPicture);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    mServer.Serve("/avatar.png", {.body = packed, .headers = {{"Content-Encoding", "gzip"}}});

    const std::int64_t peakBefore = PeakMemory();
    const auto kept = Fetch(mServer.Url("/avatar.png"), Kind::Texture);
    ASSERT_TRUE(kept->Succeeded()) << kept->Error();
    EXPECT_EQ(kept->GetAsset().As<Texture>()->Pixels().width, 16);
    // Its length, and what the sanitizer adds; held twice, it would take about 140 MB.
    EXPECT_LT(PeakMemory() - peakBefore, static_cast<std::int64_t>(ContentRequest::kLongestPicture * 7 / 4))
        << "the body was held twice as it grew";
}

TEST_F(BundleTest, ACachedBundleIsCheckedAwayFromTheFrame) {
    const std::string contents = Files::ReadText(FileOf("common"));
    const std::string hash = ContentHash(contents);
    const std::string url = mServer.Url("/common/" + hash);
    // The server is given nothing for this address, so the bundle can only come from the cache.
    BundleCache::Store(url, hash, contents);

    ContentRequest request(url, Kind::Bundle, hash);
    // The first poll starts the work and the second follows at once. Both must come back
    // unfinished, because the copy is read and checked elsewhere and not inside Poll.
    EXPECT_FALSE(request.Poll());
    EXPECT_FALSE(request.Poll()) << "the copy was read on the frame";
    ASSERT_TRUE(Await([&] { return request.Poll(); }));
    ASSERT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_TRUE(request.GetAsset().As<AssetBundle>()->LoadAsset("Red"));
    EXPECT_THAT(mServer.Requests(), IsEmpty());
}

}  // namespace
}  // namespace engine
