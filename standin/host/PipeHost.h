#pragma once

#include "engine/platform/Platform.h"
#include "standin/host/HostOptions.h"

namespace standin {

/// Lets another program be the host and the device, one JSON text a line on standard input and
/// output, until the input ends. The README lists the lines.
void RunPipe(engine::Platform& platform, const HostOptions& options);

}  // namespace standin
