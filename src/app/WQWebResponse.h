#pragma once

#include <string>

#include "foundation/Namespaces.h"

namespace QuivaneGames {

class JsonRecord;

/// The outcome that a legacy web service reports in its reply; 200 is success.
struct WQWebResponse {
    void DescribeJson(JsonRecord& json);

    std::string ToString() const;
    static std::string GetErorMessage(int errorCode);

    int code = -1;
    std::string message;
};

}  // namespace QuivaneGames
