/*
 * Opens an archive as a bundle and turns the entries of its index into live objects on demand. The
 * public methods are a thin shell over Contents, which parses the index once, builds an asset at
 * its first request and keeps a reference, so that later requests get the same object. A reference
 * to another asset goes through Find and FindBundle back into Load, so building one asset may
 * build others, also in other open bundles. Those are found in a list that each bundle joins when
 * constructed. Trouble travels as exceptions up to LoadFromFile and LoadAsset, which log it and
 * return nothing.
 */
#include "engine/assets/AssetBundle.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/assets/BuiltInResources.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/Orphans.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneData.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Oldest first, and the first match wins in FindBundle. A destroyed bundle stays here as an empty
// reference until the next one is constructed, so readers must skip empty ones.
std::vector<Ref<AssetBundle>> openBundles;

// Cuts at the first dot: "ui.hd" gives "ui", and a name without a dot comes back whole. The result
// is a view into the argument and must not outlive it.
std::string_view WithoutVariant(std::string_view name) {
    return name.substr(0, name.find('.'));
}

/// Numbers of a bundle's index, which may come from outside. A whole number must be one, and every number
/// must fit what holds it: converting one that does not is undefined, not merely wrong.
template <typename Number, std::size_t kCount>
std::array<Number, kCount> Numbers(const Json& list, std::string_view source, std::string_view what) {
    if (!list.is_array() || list.size() != kCount) {
        throw DataError(fmt::format("{}: the {} is not a list of {} numbers", source, what, kCount));
    }
    std::array<Number, kCount> numbers{};
    for (std::size_t at = 0; at < kCount; ++at) {
        const Json& number = list[at];
        // Anything but a number becomes NaN, which fails the comparison below and is refused like
        // a value out of range.
        const double value = number.is_number() ? number.get<double>() : std::nan("");
        bool fits = std::abs(value) <= std::numeric_limits<Number>::max();
        if constexpr (std::is_integral_v<Number>) {
            // Integers are compared as 64-bit integers and not through the double, which is exact
            // only up to 2^53. A floating-point number passes when it is whole: 3.0 is taken as 3,
            // while 2.5 is refused.
            fits = number.is_number_unsigned()  ? std::in_range<Number>(number.get<std::uint64_t>())
                   : number.is_number_integer() ? std::in_range<Number>(number.get<std::int64_t>())
                                                : fits && value == std::trunc(value);
        }
        if (!fits) {
            throw DataError(
                fmt::format("{}: the {} holds {}, which does not fit", source, what, number.dump()));
        }
        numbers.at(at) = number.is_number_integer() ? number.get<Number>() : static_cast<Number>(value);
    }
    return numbers;
}

/// The part of whole rows that `region` covers.
Bitmap Columns(Bitmap rows, PixelRect region) {
    if (region.width == rows.width) {
        return rows;
    }
    Bitmap part(region.width, region.height);
    // The bitmap already starts at region.y, so only x is applied here; adding y again would read
    // the wrong rows.
    for (int row = 0; row < region.height; ++row) {
        std::copy_n(&rows.At(region.x, row), region.width, &part.At(0, row));
    }
    return part;
}

}  // namespace

/// Builds the assets that the archive's index lists. Everything here reports trouble by throwing.
class AssetBundle::Contents {
public:
    explicit Contents(std::shared_ptr<const BundleArchive> archive) : mArchive(std::move(archive)) {
        Json index = Json::parse(mArchive->Read(BundleArchive::kIndex));
        mName = index.at("name");
        for (auto& [name, entry] : index.at("assets").get_ref<Json::object_t&>()) {
            // Braced initialisers run from left to right, so kind and source are copied out before
            // the entry is moved into facts. A missing key throws and fails the whole bundle.
            mEntries[name] = {entry.at("kind"), entry.at("source"), std::move(entry)};
        }
    }

    const std::string& Name() const { return mName; }

    std::vector<std::string> Names(bool scenes) const {
        std::vector<std::string> names;
        for (const auto& [name, entry] : mEntries) {
            if ((entry.kind == "scene") == scenes) {
                names.push_back(name);
            }
        }
        return names;
    }

    // When the objects are to live on, they pass to Orphans together with the count that Load
    // noted; entries that hold no object have nothing to hand over.
    void LetGo(bool destroy) const {
        for (const auto& [name, entry] : mEntries) {
            if (destroy) {
                DestroyNow(entry.object);
            } else if (entry.object) {
                Orphans::Add(entry.object, entry.ownReferences);
            }
        }
    }

    Ref<Object> Load(const std::string& name) {
        const auto found = mEntries.find(name);
        if (found == mEntries.end() || found->second.kind == "scene") {
            return nullptr;
        }
        Entry& entry = found->second;
        // Empty before the first request, and again once the object has been destroyed, in which
        // case it is built anew.
        if (!entry.object) {
            // A name stays in mBuilding while its Build runs. An atlas that lists itself as a
            // member comes back here through Find, the insertion fails, and the cycle ends in an
            // error instead of endless recursion.
            if (!mBuilding.insert(name).second) {
                throw DataError(fmt::format("{} refers to itself", entry.source));
            }
            try {
                entry.object = Build(name, entry);
            } catch (...) {
                // Without this, the next request for an asset that failed would wrongly report
                // that it refers to itself.
                mBuilding.erase(name);
                throw;
            }
            mBuilding.erase(name);
            // Must happen before the object is returned, as a caller's reference would be counted
            // too. With 3 counted, 1 is the entry's and 2 are noted.
            if (entry.kind == "template") {
                // Nobody but this entry has been given it yet.
                entry.ownReferences = Orphans::CountReferences(*entry.object) - 1;
            }
        }
        return entry.object;
    }

    // Keeps nothing, unlike Load: every call reads the data and builds the objects again.
    std::vector<Ref<SceneObject>> BuildScene(const std::string& name) {
        return SceneData::BuildScene(ReadJson(name), mEntries.at(name).source, Lookup());
    }

private:
    struct Entry {
        std::string kind;
        std::string source;
        // The whole index entry, with the keys that only some kinds have. They are read when the
        // asset is built, so a wrong region or size shows at Load and not when the bundle opens.
        Json facts;
        Ref<Object> object;
        long ownReferences = 0;
    };

    Json ReadJson(const std::string& name) const { return Json::parse(mArchive->Read(name)); }

    Ref<Object> Build(const std::string& name, const Entry& entry) {
        if (entry.kind == "sprite") {
            return BuildSprite(name, entry);
        }
        if (entry.kind == "texture") {
            // Both limits below matter: 8192 x 8192 passes the check of the sides but has 67108864
            // pixels, over the 16777216 allowed, while 8192 x 2048 just fits.
            const auto size = Numbers<int, 2>(entry.facts.at("size"), entry.source, "size");
            // A texture whose pixels do not unpack reads as transparent ones of this size, so it must be
            // possible; and a bundle may come from outside, so it is held to what a picture may have.
            if (std::ranges::any_of(size, [](int side) { return side < 1 || side > Bitmap::kMaxSide; }) ||
                std::int64_t{size[0]} * size[1] > kMaxPicturePixels) {
                throw DataError(
                    fmt::format("{}: a texture cannot be {} x {}", entry.source, size[0], size[1]));
            }
            // The renderer asks for rows in order, which are unpacked as they are asked for.
            auto rows = std::make_shared<BundleArchive::PixelRows>(mArchive, name, size[0], size[1]);
            // The first callback shares ownership of the archive, so the pixels can still be read
            // after the bundle is gone. The other two share one PixelRows, which the last one
            // closes.
            return Create<Texture>(
                name, size[0], size[1],
                [archive = mArchive, name, size] { return archive->ReadPixels(name, size[0], size[1]); },
                [rows](PixelRect region) { return Columns(rows->Read(region.y, region.height), region); },
                [rows] { rows->Close(); });
        }
        if (entry.kind == "atlas") {
            return BuildAtlas(name, entry.source);
        }
        if (entry.kind == "sound") {
            return Create<AudioClip>(name, ToBytes(mArchive->Read(name)));
        }
        if (entry.kind == "text") {
            return Create<TextAsset>(name, mArchive->Read(name));
        }
        if (entry.kind == "template") {
            return SceneData::BuildTemplate(ReadJson(name), entry.source, Lookup());
        }
        if (entry.kind == "settings") {
            const Ref<Asset> asset = SceneData::BuildAsset(ReadJson(name), entry.source, Lookup());
            // The name is set first, so that OnLoaded can already use it.
            asset->SetName(name);
            asset->OnLoaded();
            return asset;
        }
        if (entry.kind == "manifest") {
            return Create<BundleManifest>(name,
                                          ReadJson(name).get<std::map<std::string, BundleManifest::Names>>());
        }
        // The constructor accepts any kind, so an unknown one fails only when this asset is asked
        // for, and the rest of the bundle stays usable.
        throw DataError(fmt::format("{} is of the unknown kind \"{}\"", entry.source, entry.kind));
    }

    Ref<Sprite> BuildSprite(const std::string& name, const Entry& entry) {
        const Json& facts = entry.facts;
        // The texture is named without a bundle and comes from this one, unlike the members of an
        // atlas, whose paths begin with a bundle's name.
        const Ref<Texture> texture = Load(facts.at("texture")).As<Texture>();
        if (!texture) {
            throw DataError(
                fmt::format("{}: there is no texture \"{}\"", entry.source, facts.at("texture").dump()));
        }
        // In a texture 100 wide, a region 30 wide may start at x = 70 at most. The checks for
        // negative numbers must stay first, since the subtractions rely on them.
        const auto [x, y, width, height] = Numbers<int, 4>(facts.at("region"), entry.source, "region");
        // Written so that no sum can overflow, whatever the numbers.
        if (x < 0 || y < 0 || width < 0 || height < 0 || x > texture->Width() - width ||
            y > texture->Height() - height) {
            throw DataError(
                fmt::format("{}: the region [{}, {}, {}, {}] is not inside the texture of {} x {}",
                            entry.source, x, y, width, height, texture->Width(), texture->Height()));
        }
        const auto [across, up] = Numbers<float, 2>(facts.at("size"), entry.source, "size");
        const auto [left, top, right, bottom] = Numbers<float, 4>(facts.at("border"), entry.source, "border");
        return Create<Sprite>(name, texture, PixelRect{x, y, width, height}, Vec2(across, up),
                              SliceBorder{left, top, right, bottom});
    }

    Ref<SpriteAtlas> BuildAtlas(const std::string& name, const std::string& source) {
        SpriteAtlas::Sprites sprites;
        const auto members = ReadJson(name);
        for (const auto& [key, member] : members.items()) {
            const auto path = member.get<std::string>();
            // A path that leads to something other than a sprite fails just like one that leads
            // nowhere.
            sprites[key] = Find(path).As<Sprite>();
            if (!sprites[key]) {
                throw DataError(fmt::format("{}.{}: there is no sprite \"{}\"", source, key, path));
            }
        }
        return Create<SpriteAtlas>(name, std::move(sprites));
    }

    // The returned function holds a bare pointer to this Contents and must not be called after it
    // is gone. Where a texture is wanted but the path names a sprite, it gives the texture that
    // the sprite is cut from.
    AssetLookup Lookup() {
        return [this](const std::string& path, const WantedClass& wanted) -> Ref<Object> {
            const Ref<Object> found = Find(path);
            const Ref<Sprite> sprite = found.As<Sprite>();
            return sprite && wanted.type == typeid(Texture) ? sprite->GetTexture().As<Object>() : found;
        };
    }

    Ref<Object> Find(const std::string& path) {
        // Only the first slash splits: "ui/icons/gear" asks the bundle "ui" for "icons/gear". A
        // path without a slash finds nothing.
        const std::size_t slash = path.find('/');
        Contents* owner = slash == std::string::npos ? nullptr : FindBundle(path.substr(0, slash));
        return owner != nullptr ? owner->Load(path.substr(slash + 1)) : nullptr;
    }

    Contents* FindBundle(const std::string& name) {
        // Checked before the open bundles, so that references to its own name stay inside this
        // bundle even when another variant of it is open.
        if (name == WithoutVariant(mName)) {
            return this;
        }
        if (name == BuiltInResources::kBundleName) {
            BuiltInResources::Bundle();
        }
        for (const Ref<AssetBundle>& bundle : openBundles) {
            if (bundle && WithoutVariant(bundle->Name()) == name) {
                return bundle->mContents.get();
            }
        }
        return nullptr;
    }

    std::shared_ptr<const BundleArchive> mArchive;
    std::string mName;
    std::map<std::string, Entry> mEntries;
    std::set<std::string> mBuilding;
};

AssetBundle::AssetBundle(std::shared_ptr<const BundleArchive> archive)
    : mContents(std::make_unique<Contents>(std::move(archive))) {
    // The contents are built by now, so an archive that cannot be parsed has thrown without
    // touching the list. Assigning AllOpen back to it drops the bundles destroyed since.
    SetName(mContents->Name());
    openBundles = AllOpen();
    openBundles.emplace_back(this);
}

// Defined here because unique_ptr can delete Contents only where the type is complete.
AssetBundle::~AssetBundle() = default;

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file) {
    try {
        return Create<AssetBundle>(std::make_shared<BundleArchive>(file));
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Cannot open the bundle {}: {}", file.filename().string(), error.what()));
        return nullptr;
    }
}

std::vector<Ref<AssetBundle>> AssetBundle::AllOpen() {
    // Callers get a copy, so they may open or unload bundles while going through it.
    std::vector<Ref<AssetBundle>> open = openBundles;
    std::erase_if(open, std::logical_not());
    return open;
}

std::vector<std::string> AssetBundle::AssetNames() const {
    return mContents->Names(false);
}

std::vector<std::string> AssetBundle::SceneNames() const {
    return mContents->Names(true);
}

// Assets needed on the way are loaded through Contents::Load, which does not catch for good, so
// one failure deep down is logged once, under the name asked for here. An unknown name gives
// nothing without a log line.
Ref<Object> AssetBundle::LoadAsset(const std::string& name) {
    try {
        return mContents->Load(name);
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Cannot load {}/{}: {}", Name(), name, error.what()));
        return nullptr;
    }
}

std::vector<Ref<SceneObject>> AssetBundle::BuildScene(const std::string& name) {
    return mContents->BuildScene(name);
}

void AssetBundle::Unload(bool unloadLoadedObjects) {
    // Must come first: it reads the entries, which belong to the bundle being destroyed.
    mContents->LetGo(unloadLoadedObjects);
    DestroyNow(this);
}

void AssetBundle::UnloadUnusedAssets() {
    Orphans::Sweep();
    for (const Ref<Object>& object : AllObjects()) {
        if (const Ref<Texture> texture = object.As<Texture>()) {
            texture->ReleasePixels();
        }
    }
}

}  // namespace engine
