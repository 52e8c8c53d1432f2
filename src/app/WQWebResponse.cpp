/*
 * Binds a reply's code and message to JSON and turns known codes into English text.
 */
#include "app/WQWebResponse.h"

#include <map>

#include "foundation/json/JsonRecord.h"
#include "foundation/text/Format.h"

namespace QuivaneGames {

void WQWebResponse::DescribeJson(JsonRecord& json) {
    json.Member("code", code).Member("message", message);
}

std::string WQWebResponse::ToString() const {
    return Concat("Code : ", code, ", Message : ", message);
}

std::string WQWebResponse::GetErorMessage(int errorCode) {
    static const std::map<int, const char*> kMessages{
        {200, "Success"},
        {300, "Warning - Suspicious operation"},
        {500, "Internal Error"},
        {501, "Hash Check Failed"},
        {502, "Guest Init Failed"},
        {503, "FB Connect Failed"},
        {504, "Sync: Guest Sync Failed"},
        {505, "Sync: FB Sync Failed"},
        {506, "Payments: Invalid Platform"},
        {507, "Payments: Verification Failed"},
    };
    // The table is built once, on the first call. A code outside it, such as 404 or the initial
    // -1, gives "Unknown Error"; at() alone would throw for it.
    return kMessages.contains(errorCode) ? kMessages.at(errorCode) : "Unknown Error";
}

}  // namespace QuivaneGames
