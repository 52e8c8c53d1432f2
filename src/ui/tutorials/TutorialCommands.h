#pragma once

#include <string>

#include "content/ResourceTypes.h"
#include "ioc/Command.h"

namespace QuivaneGames::Tutorials {

/// Loads the tutorial manager and keeps it for the whole run.
class CmdInitTutorialManager : public Command {
public:
    void Execute() override;

private:
    void OnLoaded(ResourceEvent event, const std::string& path, const ResourceObject& loaded,
                  const std::any& userData);
};

/// Loads the screen template at a content path and shows it. The sequence does not wait for that.
class CmdInstantiateUI : public Command {
public:
    void Execute() override;

private:
    InjectParameter<std::string> mAssetPath{this};
    InjectParameter<bool> mShowLoadingGear{this};
};

}  // namespace QuivaneGames::Tutorials
