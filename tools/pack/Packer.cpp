/*
 * Packs the content folder, which must be the working directory before a Packer is constructed,
 * since its members and methods use relative paths. ReadSources registers the templates, fills one
 * builder per bundle folder and waits for the workshop. Write then stores the manifest, bundles
 * and plain files, hashes them, and ends with the built-in bundle that carries the hashes. Pack
 * does this in a draft folder and swaps it in at the end.
 */
#include "Packer.h"

#include "BundleBuilder.h"

namespace pack {
namespace {

constexpr const char* kBuiltIn = "builtin";
constexpr const char* kManifestFile = "Data_Android";
constexpr const char* kShippedList = "BundledAssets-Android";

/// By name with variant: the folder of each bundle, the built-in resources among them.
std::map<std::string, Path> BundleFolders() {
    std::map<std::string, Path> folders{{kBuiltIn, kBuiltIn}};
    if (std::filesystem::is_directory("bundles")) {
        for (const auto& entry : std::filesystem::directory_iterator("bundles")) {
            // The emplace fails for a folder called "builtin", whose name the map already holds. A
            // loose file among the bundle folders is refused too.
            if (!entry.is_directory() || !folders.emplace(entry.path().filename(), entry.path()).second) {
                Fail("{} cannot be a bundle", entry.path().string());
            }
        }
    }
    return folders;
}

class Packer {
public:
    explicit Packer(const Path& cache) : mWorkshop(cache) {}

    void ReadSources() {
        const auto folders = BundleFolders();
        // Templates from all folders are registered before the first AddFile, which expands them,
        // so one bundle can use a template of another whatever the order.
        AddTemplates("parts", "parts");
        for (const auto& [name, folder] : folders) {
            AddTemplates(AssetName(name), folder);
        }
        Project project{mTheme, mTexts, mTemplates, mWorkshop};
        for (const auto& [name, folder] : folders) {
            // The reference into mBundles lasts until the next emplace_back, so it must not be
            // kept beyond this pass.
            BundleBuilder& bundle = name == kBuiltIn ? mBuiltIn : mBundles.emplace_back(name);
            for (const Path& file : SourceFiles(folder)) {
                Within(file.string(), [&] { bundle.AddFile(file, project); });
            }
        }
        for (const auto& [language, table] : mTexts.Tables()) {
            mBuiltIn.AddData("Locale_" + language, "text", "texts", table.dump());
        }
        // Write reads the files ordered from the workshop, so they have to be complete by then.
        mWorkshop.Finish();
    }

    void Write(const Path& folder) {
        const Path data = folder / "Data";
        WriteManifest(data / kManifestFile);
        for (BundleBuilder& bundle : mBundles) {
            bundle.Write(data / bundle.Name());
        }
        for (const Path& file : SourceFiles("files")) {
            WriteFile(data / file.lexically_relative("files"), ReadFile(file));
        }
        Json versions = Json::object();
        Json shipped = Json::object();
        // Lists what is on disk by now, so bundles, manifest and plain files must be written
        // before. The version list is written after the scan and does not contain itself.
        for (const Path& file : SourceFiles(data)) {
            const std::string name = file.lexically_relative(data);
            const std::string contents = ReadFile(file);
            shipped[name] = engine::ContentHash(contents);
            versions[name] = {{"hash", shipped[name]}, {"size", contents.size()}};
        }
        WriteFile(data / "version_list.json", versions.dump(2));
        mBuiltIn.AddData(kShippedList, "text", "bundles", shipped.dump());
        // Comes last because it holds the hashes of the others, and lies outside Data, so its own
        // hash is not needed there.
        mBuiltIn.Write(folder / kBuiltIn);
    }

private:
    void AddTemplates(const std::string& owner, const Path& folder) {
        for (const Path& file : SourceFiles(folder)) {
            if (Suffix(file) == ".template.json") {
                mTemplates.Add(owner + '/' + AssetName(file), file);
            }
        }
    }

    // A text counts only if the other bundle really has that asset: "menu/play" needs a bundle
    // with the base name "menu" that contains "play". Variants of one bundle share a base name and
    // never depend on each other.
    static bool RefersTo(const BundleBuilder& bundle, const BundleBuilder& other) {
        const std::string prefix = other.BaseName() + '/';
        return other.BaseName() != bundle.BaseName() &&
               std::ranges::any_of(bundle.PossibleReferences(), [&](const std::string& reference) {
                   return reference.starts_with(prefix) && other.Contains(reference.substr(prefix.size()));
               });
    }

    /// The base names of all bundles that `bundle` needs, directly or through others, in any of their
    /// variants.
    std::set<std::string> Dependencies(const BundleBuilder& bundle) const {
        std::vector<const BundleBuilder*> reached{&bundle};
        std::set<std::string> names;
        // The list grows while it is walked, hence the index. If a refers to b and b to c, the
        // result for a is {b, c}. A way back to the starting bundle fails; a cycle further on ends
        // because a bundle is added just once, and fails when one of its own members is the start.
        for (std::size_t next = 0; next < reached.size(); ++next) {
            for (const BundleBuilder& other : mBundles) {
                if (!RefersTo(*reached[next], other)) {
                    continue;
                }
                if (&other == &bundle) {
                    Fail("bundles/{} and bundles/{} depend on each other", bundle.Name(),
                         reached[next]->Name());
                }
                names.insert(other.BaseName());
                if (std::ranges::find(reached, &other) == reached.end()) {
                    reached.push_back(&other);
                }
            }
        }
        return names;
    }

    void WriteManifest(const Path& file) const {
        Json dependencies = Json::object();
        for (const BundleBuilder& bundle : mBundles) {
            dependencies[bundle.Name()] = Dependencies(bundle);
        }
        BundleBuilder manifest(kManifestFile);
        manifest.AddData("AssetBundleManifest", "manifest", "bundles", dependencies.dump());
        manifest.Write(file);
    }

    // Members are initialised in this order, and mTemplates is built from mTheme, so the theme
    // must stay ahead of it.
    Scope mTheme = Scope::Theme("theme");
    Texts mTexts{"texts"};
    Templates mTemplates{mTheme};
    Workshop mWorkshop;
    BundleBuilder mBuiltIn{kBuiltIn};
    std::vector<BundleBuilder> mBundles;
};

}  // namespace

void Pack(const Path& output, const Path& cache) {
    // The built-in file marks the result of an earlier run. A folder that is absent or empty is
    // accepted as well.
    if (exists(output) && !is_empty(output) && !exists(output / kBuiltIn)) {
        Fail("{} holds something other than packed content, and will not be replaced", output.string());
    }
    Packer packer(cache);
    packer.ReadSources();
    const Path draft = cache / "draft";
    // Clears what an interrupted run may have left, which would otherwise be hashed and shipped.
    remove_all(draft);
    packer.Write(draft);
    // The old output goes only once the draft is complete, so a mistake in the content leaves it
    // in place. The rename needs the cache and the output on the same file system.
    remove_all(output);
    create_directories(output.parent_path());
    rename(draft, output);
}

}  // namespace pack
