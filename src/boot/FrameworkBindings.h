#pragma once

#include "ioc/BindingManager.h"

namespace QuivaneGames::IOC {

/// Binds the framework's signals, models and flows. It wakes first and lives for the whole run; the
/// binding component of each later scene shares its instances through AddRoot.
class FrameworkBindings : public BindingManager {
protected:
    void SetBindings() override;
    void SetFlow() override;
    bool IsFrameworkLevel() const override { return true; }

private:
    void BindApplication();
    void BindUserInterface();
    void BindSockets();
    void BindServices();
};

}  // namespace QuivaneGames::IOC
