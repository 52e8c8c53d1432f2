#pragma once

#include "diagnostics/logs/CmdUploadDeviceLogs.h"
#include "rura/model/GameDataModel.h"

namespace KestwoldGames::Rura {

/// The game's uploader, which does without the "Version" field.
class UploadDeviceLogsRura : public UploadDeviceLogs {
public:
    UploadDeviceLogsRura() { RequiredKeys = {"UserId", "Game", "FileName"}; }
};

/// Uploads the device log with the fields that say whose it is and which table it is about.
class CmdUploadDeviceLogsRura : public CmdUploadDeviceLogs {
public:
    void Execute() override;

protected:
    void Init() override;

private:
    void AddGameFields();
    void AddField(const std::string& key, std::string value);

    InjectModel<GameDataModel> mGameDataModel{this};
};

}  // namespace KestwoldGames::Rura
