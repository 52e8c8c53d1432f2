#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames {

/// Sends a support mail with the device's particulars through the mail-sending service of the product
/// settings; no mail app is needed. Whether it arrived is not reported. Each mail has an object of its own
/// while its request runs.
class SendMail : public engine::Component {
public:
    /// The body is HTML, with "<br>" between its lines.
    static void Init(const std::string& body);

    /// The service's JSON request with "{BODY}" for the message: a remote setting, or else a built-in text.
    static std::optional<std::string> GetConfig();

private:
    engine::Routine Execute(std::string json);
};

}  // namespace QuivaneGames
