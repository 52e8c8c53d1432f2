#pragma once

#include <cstdint>
#include <string>

#include "ioc/QVModel.h"

namespace KestwoldGames::Analytics {

/// Who the clickstream's events belong to. Empty until the host has sent its start data.
class ClickstreamDataModel : public QVModel {
public:
    std::string appVersion;
    std::int64_t userId = 0;
};

}  // namespace KestwoldGames::Analytics
