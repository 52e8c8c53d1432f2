#pragma once

#include <string>

#include "engine/core/OrderedMap.h"
#include "ioc/Signal.h"

namespace QuivaneGames {

/// Asks for an upload of the log: the form's text fields, the exception that is the reason (its
/// `engine::LogEntry::ProblemKey`, by which a repeat is known), and a callback that hears whether it worked.
/// Each may be empty.
struct SigUploadDeviceLogs : Signal<engine::StringMap, std::string, engine::Callback<bool>> {};

struct MailContent {
    std::string email;
    std::string subject;
    std::string message;
};

/// Asks the host to mail the device log; the flag adds a screenshot.
struct SigSendMailLog : Signal<bool, MailContent> {};

}  // namespace QuivaneGames
