/*
 * Opens an SDL window, shows draw lists on it through the painter, and turns SDL's events into the
 * reports and system events that go to Post. CollectEvents empties SDL's queue and hands each
 * event to one of four translators, chosen by its type. Mouse and touch points leave here in
 * pixels of the drawn output, with y counted upwards from the bottom, where SDL counts downwards.
 * The video system must start before the window opens and stop after it is destroyed, which the
 * order of the class's members ensures.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include "engine/device/Device.h"
#include "engine/platform/DesktopSystem.h"
#include "engine/platform/sdl/SdlPainter.h"

#include <SDL.h>
#include <utf8/unchecked.h>

namespace engine {

namespace {

constexpr int kSmallestSide = 160;
/// Seconds of the platform's clock between two looks at the network interfaces.
constexpr double kNetworkCheckSeconds = 1;
/// A baseline phone's density at a width of 360 points; the window is treated as such a phone's screen.
constexpr float kDpiPerPixelOfWidth = 160.0F / 360;

// Codes up to SDLK_DELETE, 127, are cast unchanged, so KeyCode must number those keys as SDL does:
// SDLK_a is 97 and becomes the KeyCode of 97. A higher code that the table lacks gives None, which
// TranslateKeyboard drops.
KeyCode KeyOf(SDL_Keycode key) {
    static const std::map<SDL_Keycode, KeyCode> kNamed{
        {SDLK_AC_BACK, KeyCode::Escape},    {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_UP, KeyCode::UpArrow},        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},  {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_INSERT, KeyCode::Insert},     {SDLK_HOME, KeyCode::Home},
        {SDLK_END, KeyCode::End},           {SDLK_PAGEUP, KeyCode::PageUp},
        {SDLK_PAGEDOWN, KeyCode::PageDown}, {SDLK_NUMLOCKCLEAR, KeyCode::Numlock},
        {SDLK_CAPSLOCK, KeyCode::CapsLock}, {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LSHIFT, KeyCode::LeftShift},  {SDLK_RCTRL, KeyCode::RightControl},
        {SDLK_LCTRL, KeyCode::LeftControl}, {SDLK_RALT, KeyCode::RightAlt},
        {SDLK_LALT, KeyCode::LeftAlt}};
    if (key <= SDLK_DELETE) {
        return static_cast<KeyCode>(key);
    }
    const auto named = kNamed.find(key);
    return named != kNamed.end() ? named->second : KeyCode::None;
}

SDL_Window* OpenWindow(const WindowOptions& options) {
    float fit = 1;
    if (SDL_Rect desktop; SDL_GetDisplayUsableBounds(0, &desktop) == 0 && desktop.h < options.height) {
        // Only the height is compared with the desktop. With 800 usable rows and the default 540
        // by 960, fit is 0.92 * 800 / 960, about 0.767, and the window becomes about 414 by 736.
        fit = 0.92F * static_cast<float>(desktop.h) / static_cast<float>(options.height);
    }
    const glm::ivec2 size = Vec2(options.width, options.height) * fit;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                         size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        throw std::runtime_error(fmt::format("Cannot open a window: {}", SDL_GetError()));
    }
    SDL_SetWindowMinimumSize(window, kSmallestSide, kSmallestSide);
    return window;
}

}  // namespace

// The first two hints stop SDL from making mouse events out of touches and touches out of mouse
// events. Otherwise one press could be posted twice, by TranslateMouse and by TranslateTouch.
SdlPlatform::Video::Video() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(fmt::format("Cannot open a window: {}", SDL_GetError()));
    }
}

SdlPlatform::Video::~Video() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SdlPlatform::SdlPlatform(const WindowOptions& options)
    : mClock(options.speed),
      mWindow(OpenWindow(options), SDL_DestroyWindow),
      mPainter(std::make_unique<SdlPainter>(mWindow.get())) {
    Device::Facts().systemMemoryMb = SDL_GetSystemRAM();
    mPainter->Describe(Device::Facts());
    DesktopSystem::Describe(Device::Facts());
    CheckNetwork();
}

// Defined here because the header only declares SdlPainter, and unique_ptr needs the complete type
// to delete it.
SdlPlatform::~SdlPlatform() = default;

Display SdlPlatform::GetDisplay() const {
    const glm::ivec2 size = glm::max(mPainter->OutputSize(), 1);
    Display display{.width = size.x, .height = size.y};
    if (SDL_DisplayMode mode; SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        display.resolution = Vec2(mode.w, mode.h);
    }
    // The shorter side counts as 360 points, whatever the real monitor's density: an output of 540
    // by 960 gives 540 * 160 / 360 = 240, and so does one of 960 by 540.
    display.dpi = static_cast<float>(std::min(size.x, size.y)) * kDpiPerPixelOfWidth;
    display.orientation = OrientationOfWindow(size.x, size.y);
    return display;
}

void SdlPlatform::Present(const DrawList& list) {
    mPainter->Present(list);
}

void SdlPlatform::SetOrientation(ScreenOrientation orientation) {
    if (orientation == ScreenOrientation::Unknown || orientation == ScreenOrientation::AutoRotation) {
        return;
    }
    glm::ivec2 size{0};
    SDL_GetWindowSize(mWindow.get(), &size.x, &size.y);
    // A square window counts as portrait. On a mismatch the sides are swapped, so 540 by 960
    // becomes 960 by 540; a window already turned the right way keeps its size.
    if (IsLandscape(orientation) != (size.x > size.y)) {
        SDL_SetWindowSize(mWindow.get(), size.y, size.x);
    }
}

void SdlPlatform::SetKeepAwake(bool keepAwake) {
    if (keepAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void SdlPlatform::SetTextInput(bool active) {
    // A real keyboard types all the time; only one on the screen comes and goes.
    if (active || SDL_HasScreenKeyboardSupport() == SDL_FALSE) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void SdlPlatform::CollectEvents() {
    if (mClock.Monotonic() >= mNextNetworkCheck) {
        CheckNetwork();
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_WINDOWEVENT:
                TranslateWindow(event);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEWHEEL:
                TranslateMouse(event);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                TranslateTouch(event);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            case SDL_TEXTINPUT:
                TranslateKeyboard(event);
                break;
            default:
                TranslateSystem(event);
        }
    }
}

void SdlPlatform::CheckNetwork() {
    Device::SetReachability(DesktopSystem::NetworkReachability());
    mNextNetworkCheck = mClock.Monotonic() + kNetworkCheckSeconds;
}

void SdlPlatform::TranslateSystem(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        Post(SystemEvent::Quit);
    } else if (event.type == SDL_APP_LOWMEMORY) {
        Post(SystemEvent::LowMemory);
    } else if (event.type == SDL_APP_WILLENTERBACKGROUND) {
        Post(SystemEvent::EnterBackground);
    } else if (event.type == SDL_APP_DIDENTERFOREGROUND) {
        Post(SystemEvent::EnterForeground);
    } else if (event.type == SDL_RENDER_DEVICE_RESET) {
        // The copies belonged to the device that was reset. Once dropped, each is made anew when
        // its texture is next drawn.
        mPainter->ForgetTextures();
        Post(SystemEvent::Exposed);
    }
}

void SdlPlatform::TranslateWindow(const SDL_Event& event) {
    // Maximising counts as a return to the foreground, since a minimised window can be maximised
    // directly. EnterForeground may therefore be posted with no EnterBackground before it. Window
    // events outside the table are ignored.
    static const std::map<int, SystemEvent> kMeanings{
        {SDL_WINDOWEVENT_MINIMIZED, SystemEvent::EnterBackground},
        {SDL_WINDOWEVENT_RESTORED, SystemEvent::EnterForeground},
        {SDL_WINDOWEVENT_MAXIMIZED, SystemEvent::EnterForeground},
        {SDL_WINDOWEVENT_FOCUS_GAINED, SystemEvent::GainFocus},
        {SDL_WINDOWEVENT_FOCUS_LOST, SystemEvent::LoseFocus},
        {SDL_WINDOWEVENT_EXPOSED, SystemEvent::Exposed}};
    if (const auto meaning = kMeanings.find(event.window.event); meaning != kMeanings.end()) {
        Post(meaning->second);
    }
}

void SdlPlatform::TranslateMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEWHEEL) {
        Post(report::Wheel{{event.wheel.preciseX, event.wheel.preciseY}});
    } else if (event.type == SDL_MOUSEMOTION) {
        const Vec2 point = ToScreenPoint(event.motion.x, event.motion.y);
        // Motion with the left button held continues finger 0, which the press began; without that
        // button the pointer only hovers.
        if ((event.motion.state & SDL_BUTTON_LMASK) != 0) {
            Post(report::Finger{0, TouchPhase::Moved, point});
        } else {
            Post(report::Hover{point});
        }
    } else if (const bool down = event.type == SDL_MOUSEBUTTONDOWN; event.button.button == SDL_BUTTON_LEFT) {
        Post(report::Finger{0, down ? TouchPhase::Began : TouchPhase::Ended,
                            ToScreenPoint(event.button.x, event.button.y)});
    } else if (event.button.button == SDL_BUTTON_MIDDLE) {
        Post(report::Button{MouseButton::Middle, down});
    } else if (event.button.button == SDL_BUTTON_RIGHT) {
        Post(report::Button{MouseButton::Right, down});
    }
}

void SdlPlatform::TranslateTouch(const SDL_Event& event) {
    TouchPhase phase = TouchPhase::Moved;
    if (event.type != SDL_FINGERMOTION) {
        phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began : TouchPhase::Ended;
    }
    // SDL gives touches as shares of the window, from the top: (0.25, 0.25) on an output of 540 by
    // 960 becomes (135, 720).
    const Vec2 point = Vec2(event.tfinger.x, 1 - event.tfinger.y) * Vec2(mPainter->OutputSize());
    Post(report::Finger{static_cast<int>(event.tfinger.fingerId), phase, point});
}

void SdlPlatform::TranslateKeyboard(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        // One event may carry several characters in UTF-8. The call to next moves the pointer past
        // a whole code point, so a two-byte letter is posted once, and the loop ends at the
        // terminating zero.
        for (const char* text = event.text.text; *text != '\0';) {
            Post(report::Character{utf8::unchecked::next(text)});
        }
    } else if (const KeyCode key = KeyOf(event.key.keysym.sym); key != KeyCode::None) {
        Post(report::Key{key, event.type == SDL_KEYDOWN});
    }
}

// Window units may be larger than pixels on a high-density display, hence the scaling. The half
// aims at the middle of a unit: in a 540 by 960 window with an output of 1080 by 1920, (0, 0)
// becomes (0.5, 959.5) * 2 = (1, 1919).
Vec2 SdlPlatform::ToScreenPoint(int x, int y) const {
    glm::ivec2 size{1};
    SDL_GetWindowSize(mWindow.get(), &size.x, &size.y);
    return (Vec2(x, size.y - 1 - y) + 0.5F) * Vec2(mPainter->OutputSize()) / Vec2(size);
}

}  // namespace engine
