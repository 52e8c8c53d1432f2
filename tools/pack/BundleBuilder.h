#pragma once

#include "SpriteSource.h"
#include "Templates.h"
#include "Texts.h"
#include "engine/assets/BundleArchive.h"

namespace pack {

/// What all bundles of one content folder share while they are read.
struct Project {
    const Scope& theme;
    const Texts& texts;
    Templates& templates;
    Workshop& workshop;
};

/// Gathers the assets of one bundle and writes its file.
class BundleBuilder {
public:
    /// `name` includes the variant.
    explicit BundleBuilder(std::string name) : mName(std::move(name)) {}

    const std::string& Name() const { return mName; }
    /// The name without the variant, by which other assets refer to this bundle.
    std::string BaseName() const { return AssetName(mName); }

    void AddFile(const Path& file, Project& project);
    void AddData(const std::string& name, const char* kind, const Path& source, std::string data);

    bool Contains(const std::string& asset) const { return mAssets.contains(asset); }
    /// Every text in the bundle's data that has the form of a reference.
    const std::set<std::string>& PossibleReferences() const { return mReferences; }

    /// Needs the workshop to have finished.
    void Write(const Path& file);

private:
    Json& Declare(const std::string& name, const char* kind, const Path& source);
    void AddJson(const Path& file, const char* kind, const Json& data);
    void AddSprite(const std::string& name, const Path& source, SpriteSource sprite);
    void AddSpriteSeries(const Path& file, Project& project);
    void NoteReferences(const Json& data);
    void BuildTextures();
    void AddTexture(const std::string& name, const engine::Bitmap& pixels);
    void PlaceSprite(const std::string& name, const engine::Bitmap& picture, const std::string& texture,
                     int x, int y);

    std::string mName;
    Json mAssets = Json::object();
    std::map<std::string, engine::BundleArchive::Entry> mEntries;
    std::map<std::string, SpriteSource> mSprites;
    std::map<std::string, Path> mSounds;
    std::set<std::string> mReferences;
};

}  // namespace pack
