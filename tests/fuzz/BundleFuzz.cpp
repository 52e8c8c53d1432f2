// The bundle reader: whatever an archive holds, opening it and building each of its assets and scenes
// either works or reports the damage, within the memory that the bounds on an entry and a texture allow.

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/Texture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "fuzz/Fuzz.h"

namespace {

void BuildAll(engine::AssetBundle& bundle) {
    for (const std::string& name : bundle.AssetNames()) {
        if (const auto texture = bundle.LoadAsset<engine::Texture>(name)) {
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
    static const bool started = (engine::Time::SetClock(&clock), engine::Log::SetEcho(false), true);
    (void)started;
    // One entry is read at a time, of at most 256 MB, and a texture has at most 64 MB of pixels.
    const fuzz::Bounds bounds(3 * 256 * fuzz::kMegabyte + 64 * fuzz::kMegabyte, std::chrono::seconds(10));
    try {
        const auto bundle = engine::Create<engine::AssetBundle>(
            std::make_shared<const engine::BundleArchive>("fuzz", std::string(fuzz::AsText(input))));
        BuildAll(*bundle);
        bundle->Unload(true);
    } catch (const std::exception&) {
        // No bundle, and said so, as its loader tells the log.
    }
    engine::Runtime::RunFrame();
    bounds.Check("a bundle");
}
