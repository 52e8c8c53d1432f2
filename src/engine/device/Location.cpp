#include "engine/device/Location.h"

namespace engine {

void Location::Start() {
    if (mStatus != LocationStatus::Running) {
        mStatus = mEnabledByUser ? LocationStatus::Initializing : LocationStatus::Failed;
    }
}

void Location::Report(const LocationReading& reading) {
    if (mStatus != LocationStatus::Stopped) {
        mLastReading = reading;
        mStatus = LocationStatus::Running;
    }
}

void Location::ReportFailure() {
    if (mStatus != LocationStatus::Stopped) {
        mStatus = LocationStatus::Failed;
    }
}

}  // namespace engine
