#pragma once

#include "engine/platform/Platform.h"
#include "engine/platform/ScaledClock.h"

#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

class SdlPainter;

struct WindowOptions {
    std::string title = "Rura";
    /// Made smaller, in proportion, when the desktop has no room for it.
    int width = 540;
    int height = 960;
    /// How many times as fast as the system's the clocks run.
    double speed = 1;
};

/// A resizable window. The mouse is a finger, and minimising sends the application to the background. The
/// device's facts and its reachability come from the desktop system.
class SdlPlatform : public Platform {
public:
    /// Throws std::runtime_error when no window can be opened.
    explicit SdlPlatform(const WindowOptions& options = {});
    ~SdlPlatform() override;

    const Clock& GetClock() const override { return mClock; }
    void WaitUntil(double time) override { mClock.SleepUntil(time); }
    Display GetDisplay() const override;
    bool ShowsFrames() const override { return true; }
    void Present(const DrawList& list) override;
    bool HasSound() const override { return true; }
    void SetOrientation(ScreenOrientation orientation) override;
    void SetKeepAwake(bool keepAwake) override;
    void SetTextInput(bool active) override;

protected:
    void CollectEvents() override;

private:
    /// Keeps SDL's video system up.
    struct Video {
        Video();
        ~Video();
    };

    void CheckNetwork();
    void TranslateSystem(const SDL_Event& event);
    void TranslateWindow(const SDL_Event& event);
    void TranslateMouse(const SDL_Event& event);
    void TranslateTouch(const SDL_Event& event);
    void TranslateKeyboard(const SDL_Event& event);
    Vec2 ToScreenPoint(int x, int y) const;

    ScaledClock mClock;
    double mNextNetworkCheck = 0;
    Video mVideo;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> mWindow;
    std::unique_ptr<SdlPainter> mPainter;
};

}  // namespace engine
