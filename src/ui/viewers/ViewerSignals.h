#pragma once

#include "content/ResourceTypes.h"
#include "engine/assets/Texture.h"
#include "ioc/Signal.h"

// The framework's bindings bind none of these; an application that wants the viewers binds the first two to
// their commands.

namespace QuivaneGames {

/// Opens the audio player on the sound at this address.
struct SigShowAudioPlayer : Signal<std::string> {};

/// Opens the zoom viewer on a picture, with the address it came from.
struct SigShowZoomAndPan : Signal<engine::Ref<engine::Texture>, std::string> {};

/// Asks for the picture at an address to be put in the device's gallery.
struct SigSaveFileToGallery : Signal<std::string, bool> {};

/// Asks for the file at a path to be put in the device's downloads.
struct SigSaveFileToDownloads : Signal<std::string, ResourceType, bool> {};

}  // namespace QuivaneGames
