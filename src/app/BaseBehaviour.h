#pragma once

#include <string>

#include "engine/scene/Scene.h"
#include "ioc/Inject.h"

namespace QuivaneGames {

/// The base of the framework's and the game's components: injects their fields when they wake and
/// can release a content bundle when they are destroyed. Overrides of both hooks call the base.
class BaseBehaviour : public engine::Component, public Injectable {
public:
    static void Describe(engine::Type<BaseBehaviour>& type);

    /// How a bundle is released. The resource manager lies in a higher layer, so start-up supplies it.
    static void SetBundleRelease(engine::Callback<std::string> release);

    /// Set by menus and containers on the items they are clearing, so that child lists skip them.
    bool IsDestroying() const { return mIsDestroying; }
    void SetIsDestroying(bool destroying) { mIsDestroying = destroying; }

    bool _UnloadAssetBundle = false;
    std::string _AssetBundle;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool mIsDestroying = false;
};

}  // namespace QuivaneGames
