/*
 * Starts the UI test framework with the diagnostics signals bound, then builds components from
 * JSON for a test to log through. Messages that those components signal to the host land in one
 * list, which tests read back while the framework runs.
 */
#pragma once

#include "diagnostics/DiagnosticsTypes.h"
#include "diagnostics/logs/CmdUploadDeviceLogs.h"
#include "diagnostics/tools/CmdMailLogs.h"
#include "engine/core/Files.h"
#include "foundation/config/ProductSettings.h"
#include "foundation/json/JsonValue.h"
#include "support/UiTest.h"

namespace test {

/// The running framework with the diagnostics' flows bound, and a record of what goes to the host.
class DiagnosticsTest : public UiTest {
protected:
    void SetUp() override {
        using namespace QuivaneGames;
        RegisterDiagnosticsTypes();
        Start([this](TestBindings& bindings) {
            const engine::Callback<FlutterMessage> record{
                this, [this](const FlutterMessage& message) { mToHost.push_back(message); }};
            // One callback listens to both signals, so the list keeps messages from either in the
            // order they were sent.
            bindings.BindSignal<SigSendMessageToFlutter>()->AddListener(record);
            bindings.BindSignal<SigSendLogToFlutter>()->AddListener(record);
            bindings.BindSignals<SigUploadDeviceLogs, SigSendMailLog>();
            bindings.On<SigUploadDeviceLogs>().Do<CmdUploadDeviceLogs>();
            bindings.On<SigSendMailLog>().Do<CmdMailLogs>();
        });
    }

    /// Wakes an object with one component, given its fields as a JSON object.
    static engine::Ref<engine::SceneObject> Add(const std::string& component,
                                                const std::string& fields = "{}") {
        // Add("FlutterLogs") builds {"name": "FlutterLogs", "components": {"FlutterLogs": {}}}.
        return Build(R"({"name": ")" + component + R"(", "components": {")" + component + "\": " + fields +
                     "}}");
    }

    std::string DataFile(const std::string& name) const {
        return engine::Files::ReadText(mDataFolder.Path() / name);
    }
    // Needs a recorded message: on an empty list size() - 1 wraps round and at() throws.
    QuivaneGames::JsonValue LastDataToHost() const {
        return QuivaneGames::JsonValue::Parse(mToHost.at(mToHost.size() - 1).data.value());
    }

    std::vector<QuivaneGames::FlutterMessage> mToHost;
};

}  // namespace test
