#include "engine/EngineTypes.h"

#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterType<AudioMixer>();
    RegisterType<AudioMixerGroup>();
    RegisterType<AudioSource>();
}

}  // namespace engine
