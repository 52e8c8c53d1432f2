#pragma once

#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// The kind of a remote file.
enum class MimeTypeId { None, Images, Jpeg, Jpg, Png, Pdf, Video, Audio };

}  // namespace QuivaneGames
