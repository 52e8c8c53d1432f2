#pragma once

#include <map>

#include "engine/scene/Component.h"

namespace engine {

enum class AnimatedProperty {
    /// Of the anchored position.
    X,
    Y,
    /// Degrees about z.
    Rotation,
    Scale,
    /// Of the object's canvas group, or else of its graphic.
    Alpha,
    /// The object is active while the value is at least a half.
    Active
};

/// Scene data: {"target" (by default the animator's object), "property", "curve" (over seconds)}.
struct AnimatorTrack {
    static void Describe(Type<AnimatorTrack>& type);

    Ref<Transform> target;
    AnimatedProperty property = AnimatedProperty::Scale;
    Curve curve;
};

/// A message at a moment of a state. Scene data: {"time", "method", "argument", "target" (by default the
/// animator's object)}.
struct AnimatorEvent {
    static void Describe(Type<AnimatorEvent>& type);

    float time = 0;
    std::string method;
    std::string argument;
    Ref<SceneObject> target;
};

/// Scene data: {"name", "duration", "loop", "tracks", "events"}.
struct AnimatorState {
    static void Describe(Type<AnimatorState>& type);

    std::string name;
    float duration = 1;
    bool loop = false;
    std::vector<AnimatorTrack> tracks;
    std::vector<AnimatorEvent> events;
};

/// Taken when `parameter` has `value` and, with `atEnd`, the state has run its duration. Without `from` it
/// leads out of any other state. Scene data: the members' names.
struct AnimatorTransition {
    static void Describe(Type<AnimatorTransition>& type);

    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;
    bool atEnd = false;
};

/// A state machine whose states play curves on objects, in scaled time. It starts in its first state, and
/// again whenever its object is activated; disabling the component only holds it. Scene data: states,
/// transitions, parameters (names with their first values), speed.
class Animator : public Component {
public:
    static void Describe(Type<Animator>& type);

    // An unknown name is logged.

    bool GetBool(const std::string& parameter) const;
    void SetBool(const std::string& parameter, bool value);
    /// Sets the parameter until a transition has used it.
    void SetTrigger(const std::string& parameter);
    /// Starts the state from its beginning.
    void Play(const std::string& state);

    /// Empty when there are no states.
    std::string CurrentState() const;
    /// Its clips.
    const std::vector<AnimatorState>& States() const { return mStates; }

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    bool HasParameter(const std::string& parameter) const;
    void TakeTransition();
    void Pose(const AnimatorState& state);
    void SendEvents(const AnimatorState& state, float from, float to);

    std::vector<AnimatorState> mStates;
    std::vector<AnimatorTransition> mTransitions;
    std::map<std::string, bool> mParameters;
    float mSpeed = 1;

    std::vector<std::string> mTriggers;
    std::size_t mState = 0;
    float mTime = 0;
    bool mRanThrough = false;
};

}  // namespace engine
