#pragma once

#include <string>

#include "content/ResourceTypes.h"
#include "engine/scene/Component.h"

namespace QuivaneGames {

/// Shows a picture from the web ("http...") or from the content ("bundle/Name") in its object's raw image.
class UITextureDownloader : public engine::Component {
public:
    static void Describe(engine::Type<UITextureDownloader>& type);

    void Set(const std::string& url);

    std::string _URL;

protected:
    void OnStart() override { Set(_URL); }

private:
    void OnLoaded(ResourceEvent event, const std::string& url, const ResourceObject& loaded,
                  const std::any& userData);
};

}  // namespace QuivaneGames
