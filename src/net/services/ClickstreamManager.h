#pragma once

#include "app/BaseBehaviour.h"
#include "foundation/config/EnvironmentPath.h"
#include "net/host/FlutterMessage.h"
#include "net/services/ClickstreamDataModel.h"
#include "net/services/ClickstreamEvent.h"

namespace KestwoldGames::Analytics {

/// Collects analytics events and posts them to the clickstream collector, one batch `_TimeInterval` seconds
/// after its first event. The post blocks the frame.
///
/// The game reports through its host instead, so this component removes its object when it wakes. A subclass
/// that wakes as an ordinary `BaseBehaviour` puts it to work.
class ClickstreamManager : public BaseBehaviour {
public:
    static void Describe(engine::Type<ClickstreamManager>& type);

    /// Collects the message if it is an "AnalyticsEvent".
    virtual void OnFlutterMessage(const FlutterMessage& flutterMessage);

    EnvironmentPath _APIPath;
    float _TimeInterval = 5;
    Product _ProductId = Product::None;
    ChannelId _ChannelId = ChannelId::None;
    std::string _Source = "game_table";

protected:
    void OnCreate() override { engine::Destroy(Owner()); }
    void OnUpdate() override;

    /// Adds an event to the batch, for a subclass to complete from the message's text.
    virtual ClickstreamEventData& GetEventData(const std::string& flutterMessage);
    /// Raises std::runtime_error when the collector cannot be reached; the batch is then kept.
    virtual void SendEvent();
    virtual void OnFailed(const std::string& error);
    virtual void OnComplete(const std::string& data, const engine::StringMap& headers);

private:
    float mTimer = 0;
    std::string mCookie;  ///< From the collector's last reply.
    ClickstreamEvent mClickstreamEvent;
    InjectSignal<SigSendMessageToFlutter> mSigSendMessageToFlutter{this};
    InjectModel<ClickstreamDataModel> mClickstreamDataModel{this};
};

}  // namespace KestwoldGames::Analytics
