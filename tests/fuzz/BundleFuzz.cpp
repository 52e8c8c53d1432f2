// The bundle reader: whatever an archive holds, opening it and building each of its assets and scenes
// either works or reports the damage, within the memory that the bounds on an entry and a texture allow.
// An input that is no zip archive is taken for its entries, so that their contents are fuzzed past the
// archive's checksums: each is a name on a line and then its bytes, and "\n\0\n" stands between them.

#include "engine/EngineTypes.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/Texture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "fuzz/Fuzz.h"
#include "support/TempFolder.h"

namespace {

std::shared_ptr<const engine::BundleArchive> ArchiveOf(std::string_view input) {
    if (input.starts_with("PK")) {
        return std::make_shared<const engine::BundleArchive>("fuzz", std::string(input));
    }
    static const test::TempFolder folder;
    std::map<std::string, engine::BundleArchive::Entry> entries;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find(std::string_view("\n\0\n", 3), start), input.size());
        const std::string_view entry = input.substr(start, end - start);
        const std::size_t line = std::min(entry.find('\n'), entry.size());
        entries[std::string(entry.substr(0, line))] = {
            std::string(entry.substr(std::min(line + 1, entry.size()))), true};
        start = end + 3;
    }
    const std::filesystem::path file = folder.Path() / "bundle";
    engine::BundleArchive::Write(file, entries);
    return std::make_shared<const engine::BundleArchive>(file);
}

void BuildAll(engine::AssetBundle& bundle) {
    for (const std::string& name : bundle.AssetNames()) {
        if (const auto texture = bundle.LoadAsset<engine::Texture>(name)) {
            // As the renderer reads it, a strip at a time, and as a whole.
            for (int y = 0; y < texture->Height(); y += 32) {
                texture->PixelsIn({0, y, texture->Width(), std::min(32, texture->Height() - y)});
            }
            texture->Pixels();
            texture->ReleasePixels();
        }
    }
    for (const std::string& name : bundle.SceneNames()) {
        try {
            for (const auto& object : bundle.BuildScene(name)) {
                engine::DestroyNow(object);
            }
        } catch (const std::exception&) {
            // Damaged, and said so.
        }
    }
}

}  // namespace

RURA_FUZZ_TARGET(input) {
    static engine::SteppedClock clock;
    static const bool started =
        (engine::Time::SetClock(&clock), engine::RegisterEngineTypes(), engine::Log::SetEcho(false), true);
    (void)started;
    // One entry is read at a time, of at most 256 MB, and a texture has at most 64 MB of pixels.
    const fuzz::Bounds bounds(3 * 256 * fuzz::kMegabyte + 64 * fuzz::kMegabyte, std::chrono::seconds(10));
    try {
        const auto bundle = engine::Create<engine::AssetBundle>(ArchiveOf(fuzz::AsText(input)));
        BuildAll(*bundle);
        bundle->Unload(true);
    } catch (const std::exception&) {
        // No bundle, and said so, as its loader tells the log.
    }
    engine::Runtime::RunFrame();
    bounds.Check("a bundle");
}
