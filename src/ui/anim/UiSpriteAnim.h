#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace QuivaneGames::UI {

/// Plays the sprites of a sheet, in the sheet's order, on the image of its object.
class UiSpriteAnim : public engine::Component {
public:
    enum class State { None, Playing, Paused, Complete };

    static void Describe(engine::Type<UiSpriteAnim>& type);

    /// Goes on from the current frame, or after a run that reached its end, from `_StartFrame`.
    void Play();
    /// Loops for that many seconds, whatever `_Loop` says, then calls `OnComplete`.
    void Play(float time);
    /// Shows that frame. A later `Play()` still goes on from the current one, and a timed play is not ended.
    void StopAtFrame(int frame);
    void StopAtFirstFrame() { StopAtFrame(0); }
    void StopAtLastFrame();

    State pState() const { return mState; }
    const engine::Ref<engine::Image>& pImage();

    /// A sprite atlas of the built-in resources.
    std::string _SpriteSheetName;
    int _StartFrame = 0;
    int _FrameRate = 30;
    bool _Loop = false;
    bool _PlayOnAwake = false;
    bool _IgnoreTimeScale = false;
    float _Speed = 1;
    engine::Callback<engine::Ref<UiSpriteAnim>> OnComplete;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    /// At wake, or at the first use if that comes earlier.
    void LoadSheet();
    engine::Routine PlayFor(float time);
    void Step(bool loop);
    void Complete();
    void ShowFrame(int frame);
    int FrameCount() const { return static_cast<int>(mSprites.size()); }

    int mCurrentIndex = 0;
    State mState = State::None;
    float mElapsedTime = 0;
    float mTimer = 0;
    float mTimePerFrame = 0;
    bool mSheetRequested = false;
    engine::Ref<engine::Image> mImage;
    std::vector<engine::Ref<engine::Sprite>> mSprites;
};

/// Cycles an image through a list of sprites for as long as it is enabled.
class UiSpriteSwitcher : public engine::Component {
public:
    static void Describe(engine::Type<UiSpriteSwitcher>& type);

    void Init();
    void Play();
    void Stop() { SetEnabled(false); }
    /// Takes the object's own image when none is set.
    void GetReferences();

    engine::Ref<engine::Image> _TargetImage;
    std::vector<engine::Ref<engine::Sprite>> _Sprites;
    bool _CanShuffle = false;
    int _FrameRate = 1;
    bool _PlayonAwake = false;
    bool _IgnoreTimeScale = false;

protected:
    void OnCreate() override { Init(); }
    void OnUpdate() override;

private:
    /// Logs what is missing.
    bool HasParts(const char* operation) const;

    float mElapsedTime = 0;
    float mTimePerFrame = 0;
    int mCurrentIndex = -1;
};

}  // namespace QuivaneGames::UI
