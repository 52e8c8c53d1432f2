#include "foundation/text/Culture.h"

#include "engine/device/Device.h"

namespace QuivaneGames {

Culture Culture::Current() {
    return engine::Device::Facts().culture == "hi-IN" ? HindiIndia() : EnglishUS();
}

}  // namespace QuivaneGames
