#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "foundation/Namespaces.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace QuivaneGames::UI {

/// Makes the row of dots of a waiting text, for somebody else to show: "..", "...", "", ".", and so on.
class LoadingTextAnim : public engine::Component {
public:
    static void Describe(engine::Type<LoadingTextAnim>& type);

    std::string _Text = ".";
    int _MaxLength = 3;
    /// Seconds a step.
    float _AmimSpeed = 0.2F;
    engine::Callback<std::string> OnUpdated;

protected:
    void OnUpdate() override;
    /// The row after one more step.
    virtual std::string NextRow();
    virtual void ShowRow(const std::string& row) { OnUpdated(row); }

private:
    std::string mText = ".";
    float mElapsedTime = 0;
};

/// Adds such dots to what the label on its object says on the first frame.
class LoadingTextAnimComponent : public LoadingTextAnim {
public:
    static void Describe(engine::Type<LoadingTextAnimComponent>& type);

    LoadingTextAnimComponent() { _AmimSpeed = 0.4F; }

    void KeepCentered() { _KeepCentered = true; }

    /// Always writes all the dots, some of them invisibly, so that a centred label does not jitter.
    bool _KeepCentered = false;

protected:
    void OnStart() override;
    std::string NextRow() override;
    void ShowRow(const std::string& row) override;

private:
    engine::Ref<engine::Text> mLabel;
    std::string mBaseText;
    int mVisibleCount = 1;
};

/// Fills an image over and over.
class CircularLoader : public engine::Component {
public:
    static void Describe(engine::Type<CircularLoader>& type);

    engine::Ref<engine::Image> _Image;
    float _Time = 1;

protected:
    void OnUpdate() override;

private:
    float mElapsedTime = 0;
};

}  // namespace QuivaneGames::UI
