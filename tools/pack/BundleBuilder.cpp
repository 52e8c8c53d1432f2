/*
 * Collects the assets of one bundle and turns them into archive entries. AddFile chooses by
 * suffix: data is stored at once, while sprites and sounds are only noted and their contents read
 * in Write. Names go through Declare, which keeps them unique across kinds. Write builds the
 * textures first, because they add assets to the index that it stores after them. It is meant to
 * run once, as a second run would find the texture names taken.
 */
#include "BundleBuilder.h"

#include "Atlas.h"

namespace pack {
namespace {

const std::set<std::string> kPlainFiles{".json", ".txt", ".csv", ".tsv", ".xml", ".ttf", ".bytes"};

engine::Bitmap ReadPicture(const Path& file) {
    return Within(file.string(), [&] {
        const std::string encoded = ReadFile(file);
        return engine::Bitmap::Decode(
            {reinterpret_cast<const std::uint8_t*>(encoded.data()), encoded.size()});
    });
}

}  // namespace

void BundleBuilder::AddFile(const Path& file, Project& project) {
    const std::string name = AssetName(file);
    const std::string suffix = Suffix(file);
    const auto addChecked = [&](const char* kind, const Json& data) {
        project.texts.CheckKeys(data);
        AddJson(file, kind, data);
    };
    if (suffix == ".svg") {
        AddSprite(name, file, SpriteSource::FromSvg(file, project.theme, project.workshop));
    } else if (suffix == ".png" || suffix == ".jpg") {
        AddSprite(name, file, {.picture = file});
    } else if (suffix == ".sprites.json") {
        AddSpriteSeries(file, project);
    } else if (suffix == ".atlas.json") {
        AddJson(file, "atlas", project.theme.Substitute(ReadJson(file)));
    } else if (suffix == ".sound") {
        Declare(name, "sound", file);
        // OrderSound gives a path right away; what lies there is read in Write, after the workshop
        // has finished.
        mSounds[name] = project.workshop.OrderSound(file, ReadFile(file));
    } else if (suffix == ".template.json") {
        addChecked("template", project.templates.ExpandTemplate(file));
    } else if (suffix == ".scene.json") {
        addChecked("scene", project.templates.ExpandScene(file));
    } else if (suffix == ".asset.json") {
        addChecked("settings", project.theme.Substitute(ReadJson(file)));
    } else if (kPlainFiles.contains(suffix)) {
        AddData(name, "text", file, ReadFile(file));
    } else {
        Fail("no kind of asset ends in \"{}\"", suffix);
    }
}

Json& BundleBuilder::Declare(const std::string& name, const char* kind, const Path& source) {
    // Checked before the assignment, so a duplicate cannot overwrite the earlier asset. The
    // reference returned lets a caller add fields, as AddTexture does with the size.
    if (Contains(name)) {
        Fail("the name \"{}\" is taken by {}", name, mAssets[name]["source"].get<std::string>());
    }
    return mAssets[name] = {{"kind", kind}, {"source", source.lexically_normal().string()}};
}

void BundleBuilder::AddData(const std::string& name, const char* kind, const Path& source, std::string data) {
    Declare(name, kind, source);
    mEntries[name] = {std::move(data)};
}

void BundleBuilder::AddJson(const Path& file, const char* kind, const Json& data) {
    NoteReferences(data);
    AddData(AssetName(file), kind, file, data.dump());
}

void BundleBuilder::AddSprite(const std::string& name, const Path& source, SpriteSource sprite) {
    Declare(name, "sprite", source);
    mSprites[name] = std::move(sprite);
}

// Makes several sprites from one SVG, each with a Scope of its own built from the theme and the
// values under its name. The path in "from" is relative to the folder of the series file.
void BundleBuilder::AddSpriteSeries(const Path& file, Project& project) {
    const Json series = project.theme.Substitute(ReadJson(file));
    const Path svg = file.parent_path() / series.at("from").get<std::string>();
    for (const auto& [name, values] : series.at("sprites").items()) {
        AddSprite(name, file, SpriteSource::FromSvg(svg, Scope(project.theme, values), project.workshop));
    }
}

// Walks nested values, but not the keys of objects. Exactly one slash makes a text a candidate:
// "menu/play@x" is noted as "menu/play", while "a/b/c" and "play" are passed over. Without an '@',
// the whole text is kept.
void BundleBuilder::NoteReferences(const Json& data) {
    if (data.is_structured()) {
        for (const Json& member : data) {
            NoteReferences(member);
        }
    } else if (data.is_string() && std::ranges::count(data.get_ref<const std::string&>(), '/') == 1) {
        const auto& reference = data.get_ref<const std::string&>();
        mReferences.insert(reference.substr(0, reference.find('@')));
    }
}

void BundleBuilder::Write(const Path& file) {
    // Has to come before the index is dumped, since it adds the textures to mAssets and gives the
    // sprites their regions.
    BuildTextures();
    for (const auto& [name, sound] : mSounds) {
        mEntries[name] = {ReadFile(sound), true};
    }
    mEntries[engine::BundleArchive::kIndex] = {Json{{"name", mName}, {"assets", mAssets}}.dump()};
    create_directories(file.parent_path());
    engine::BundleArchive::Write(file, mEntries);
}

void BundleBuilder::BuildTextures() {
    struct Group {
        std::vector<std::string> names;
        std::vector<engine::Bitmap> pictures;
    };
    std::map<std::string, Group> groups;
    // The map yields names in sorted order, so the layout does not depend on the order in which
    // files were added.
    for (const auto& [name, sprite] : mSprites) {
        engine::Bitmap picture = ReadPicture(sprite.picture);
        if (sprite.atlas == "none" || !Atlas::Accepts(picture)) {
            AddTexture(name + ".texture", picture);
            PlaceSprite(name, picture, name + ".texture", 0, 0);
        } else {
            // A sprite that names no atlas joins the one called after the bundle without its
            // variant, so the variants of a bundle share texture names such as "menu.page0".
            Group& group = groups[sprite.atlas.empty() ? BaseName() : sprite.atlas];
            group.names.push_back(name);
            group.pictures.push_back(std::move(picture));
        }
    }
    for (const auto& [atlasName, group] : groups) {
        const Atlas atlas(group.pictures);
        const std::string prefix = atlasName + ".page";
        for (std::size_t page = 0; page < atlas.pages.size(); ++page) {
            AddTexture(prefix + std::to_string(page), atlas.pages[page]);
        }
        for (std::size_t index = 0; index < group.names.size(); ++index) {
            // Names, pictures and places share one index, because Atlas keeps the order of the
            // pictures it was given.
            const auto [page, x, y] = atlas.places[index];
            PlaceSprite(group.names[index], group.pictures[index], prefix + std::to_string(page), x, y);
        }
    }
}

void BundleBuilder::AddTexture(const std::string& name, const engine::Bitmap& pixels) {
    // The module refuses a larger one.
    if (std::int64_t{pixels.width} * pixels.height > engine::kMaxPicturePixels) {
        Fail("the texture \"{}\" of {} x {} has more pixels than a bundle may hold", name, pixels.width,
             pixels.height);
    }
    Declare(name, "texture", mName)["size"] = {pixels.width, pixels.height};
    mEntries[name] = engine::BundleArchive::PackPixels(pixels);
}

void BundleBuilder::PlaceSprite(const std::string& name, const engine::Bitmap& picture,
                                const std::string& texture, int x, int y) {
    // The sprite must have been declared by AddSprite, and its texture added, before it is placed.
    const SpriteSource& sprite = mSprites.at(name);
    Json& asset = mAssets[name];
    asset["texture"] = texture;
    asset["region"] = {x, y, picture.width, picture.height};
    // A size given by the source wins; otherwise the pixels count, so a 96 x 48 picture without
    // one gets [96, 48].
    asset["size"] = sprite.size[0] > 0 ? Json(sprite.size) : Json{picture.width, picture.height};
    asset["border"] = sprite.border;
}

}  // namespace pack
