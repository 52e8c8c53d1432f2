/*
 * Fetches a photo, logs its EXIF orientation and size, and decodes it once as a trial, with each
 * stage waiting for the one before.
 */
#include "content/images/ReadEXIF.h"

#include <libexif/exif-data.h>

#include "content/images/TextureExtensions.h"
#include "engine/assets/ContentRequest.h"
#include "foundation/text/Format.h"

namespace QuivaneGames {
namespace {

/// 1 (upright) when the picture does not say.
int OrientationOf(const engine::Bytes& jpeg) {
    const std::unique_ptr<ExifData, decltype(&exif_data_unref)> data(
        exif_data_new_from_data(jpeg.data(), static_cast<unsigned>(jpeg.size())), exif_data_unref);
    // The orientation is looked up in the main picture's directory, IFD 0, not in the thumbnail's.
    const ExifEntry* entry =
        data ? exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION) : nullptr;
    // The size is checked first because the read below takes two bytes from the entry's data.
    if (entry == nullptr || entry->size < sizeof(ExifShort)) {
        return 1;
    }
    // EXIF data may be stored in either byte order, and the wrong one would turn 6 into 1536.
    return exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
}

}  // namespace

void ReadEXIF::Describe(engine::Type<ReadEXIF>& type) {
    type.Extends<Component>().Method("LoadTexture", &ReadEXIF::LoadTexture);
}

engine::Routine ReadEXIF::LoadTexture(std::string imagePath) {
    engine::ContentRequest request(imagePath, engine::ContentRequest::Kind::Data);
    while (!request.Poll()) {
        co_await engine::NextFrame();
    }
    if (!request.Succeeded()) {
        engine::Log::Info(request.Error());
        co_return;
    }
    const engine::Bytes bytes = engine::ToBytes(request.Data());
    engine::Log::Info(Concat("Sample File: EXIF orientation ", OrientationOf(bytes)));
    engine::Log::Info(Concat("Finished Getting Image -> SIZE: ", bytes.size()));
    bool decoded = false;
    // The decode is held in this routine until the wait is over, and `decoded`, captured by
    // reference, lives just as long. The callback also runs when decoding fails, with an empty
    // texture, so a bad picture does not leave the wait hanging.
    const auto making =
        TextureExtensions::CreateTexture2D(bytes, false, {this, [&decoded](const auto& texture) {
                                                              engine::DestroyNow(texture);
                                                              decoded = true;
                                                          }});
    co_await engine::WaitUntil([&decoded] { return decoded; });
}

}  // namespace QuivaneGames
