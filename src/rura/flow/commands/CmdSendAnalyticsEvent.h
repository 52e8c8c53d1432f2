#pragma once

#include <string>

#include "ioc/Command.h"
#include "net/host/FlutterMessage.h"
#include "rura/model/GameDataModel.h"

namespace KestwoldGames::Rura {

struct AnalyticsMetaData;

/// Reports one event of a table to the host. An event without a table, or one that the host did not ask for,
/// is dropped.
class CmdSendAnalyticsEvent : public Command {
public:
    void Execute() override;

private:
    bool CanLog() const;
    std::string GetAnalyticsData(const GameData& table, const AnalyticData& counters) const;
    void AddEventDetails(AnalyticsMetaData& meta, const GameData& table, const AnalyticData& counters) const;
    void AddSeat(AnalyticsMetaData& meta, const GameData& table) const;
    void AddProgress(AnalyticsMetaData& meta, const GameData& table, const AnalyticData& counters) const;

    InjectParameter<AnalyticEventType> mEventType{this};
    InjectParameter<AnalyticEventName> mEventName{this};
    InjectParameter<SocketId> socketId{this};
    InjectSignal<SigSendMessageToFlutter> mSigSendMessageToFlutter{this};
    InjectModel<GameDataModel> mGameDataModel{this};
};

}  // namespace KestwoldGames::Rura
