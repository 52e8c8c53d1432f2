#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "foundation/json/JsonValue.h"

namespace QuivaneGames {

/// A small client of the Coralogix service. Its own thread posts the reports as JSON, once; those that
/// arrive during a post form the next batch. Destroying it abandons whatever has not been sent.
class CoralogixLogger {
public:
    /// The environment variable that holds the address. Without one the logger drops everything.
    static constexpr const char* kUrlVariable = "CORALOGIX_LOG_URL";

    static std::unique_ptr<CoralogixLogger> GetLogger(std::string name);

    explicit CoralogixLogger(std::string name) : mName(std::move(name)) {}
    ~CoralogixLogger();

    /// Reads the address and starts the thread. Only the first call that finds an address counts.
    void Configure(const std::string& privateKey, const std::string& applicationName,
                   const std::string& subsystemName);

    /// An empty category stands for the logger's name.
    void Critical(const std::string& message, const std::string& category, const std::string& className,
                  const std::string& methodName, const std::string& threadId);

private:
    void SendBatches(const std::string& url, JsonValue envelope);

    std::string mName;
    std::mutex mMutex;
    std::condition_variable mChanged;
    JsonValue::Array mWaiting;
    bool mStopping = false;
    std::thread mSender;
};

}  // namespace QuivaneGames
