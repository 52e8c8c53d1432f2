/*
 * Gathers what identifies a device log, then starts its upload. Execute stops at CanUpload,
 * otherwise fills the inherited field map, and only after that creates the uploader component and
 * starts it.
 */
#include "rura/flow/commands/CmdUploadDeviceLogsRura.h"

#include "foundation/Errors.h"
#include "foundation/QzDebug.h"
#include "foundation/config/ProductSettings.h"
#include "foundation/time/DateTimeExtensions.h"

namespace KestwoldGames::Rura {

void CmdUploadDeviceLogsRura::Execute() {
    if (!CanUpload()) {
        Skip();
        return;
    }
    // A throw ends the filling, not the upload: fields added before it stay in the map, and Init
    // and Start still run.
    try {
        AddGameFields();
    } catch (const InvalidDataError& error) {
        // Not as an exception: that would ask for another upload, which would fail in the same way.
        QzDebug::LogError(Concat("Exception while uploading device logs:", error, "\n",
                                 engine::StackTrace::Capture().Text()));
    }
    Init();
    Start();
}

void CmdUploadDeviceLogsRura::Init() {
    mUploadDeviceLogs =
        engine::SceneObject::Make("UploadDeviceLogsTidemark")->AddComponent<UploadDeviceLogsRura>();
}

void CmdUploadDeviceLogsRura::AddGameFields() {
    if (!mGameDataModel->initData) {
        throw InvalidDataError("The host has not said who is playing.");
    }
    AddField("UserId", ToText(mGameDataModel->initData->playerId));
    AddField("Game", "Rura");
    AddField("FileName", "DeviceLogs-" + DateTimeExtensions::DebugDateTimeStamp() + ".txt");
    AddField("Version", ProductSettings::GetProductVersion());
    // The two ids are optional. Without an active table the log goes up without them, as the
    // uploader's required keys don't include them.
    if (const auto table = mGameDataModel->serverGameData.GetActiveGameData()) {
        AddField("MatchId", ToText(table->matchId));
        AddField("GameId", ToText(table->gameId));
    }
}

void CmdUploadDeviceLogsRura::AddField(const std::string& key, std::string value) {
    // emplace never overwrites, so a duplicate key keeps its first value.
    if (!(*mData).emplace(key, std::move(value)).second) {
        throw InvalidDataError("The field " + key + " is already present.");
    }
}

}  // namespace KestwoldGames::Rura
