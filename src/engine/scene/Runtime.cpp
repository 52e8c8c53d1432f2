/*
 * Drives each frame through a fixed order: posted tasks, input, updates, delayed calls, routines,
 * late updates, destruction, layout and drawing. Components are tracked by raw pointer in one
 * process-wide state, and those waiting for OnStart stand in a queue that is emptied before every
 * update pass and once more before layout. Changes of pause and focus, low memory and quitting go
 * to the components through Broadcast. Memory is freed in FinishFrame, after the finished
 * components have left the list.
 */
#include "engine/scene/Runtime.h"

#include <array>
#include <mutex>

#include "engine/core/EndedRoutines.h"
#include "engine/core/Time.h"
#include "engine/scene/DelayedCalls.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

struct RuntimeState {
    /// In the order of waking. Finished ones leave just before their memory is freed.
    std::vector<Component*> components;
    std::vector<Ref<Component>> toStart;
    // Sized by Draw as the last phase; with a phase added behind it, On would throw for that
    // phase.
    std::array<Event<>, static_cast<int>(Phase::Draw) + 1> phases;
    Event<> lowMemory;
    Event<bool> pauseChanged;
    bool paused = false;
    bool focused = true;
    bool inFrame = false;
    bool hurried = false;

    // Guards `posted` alone; the other fields are used without a lock.
    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;
};

RuntimeState& State() {
    static auto* state = new RuntimeState;
    return *state;
}

void RunPosted() {
    std::vector<std::function<void()>> tasks;
    {
        // Takes the tasks under the lock and runs them outside it, so a task may itself call Post
        // without a deadlock. What it posts runs in the next frame.
        const std::lock_guard lock(State().postedMutex);
        tasks.swap(State().posted);
    }
    for (const auto& task : tasks) {
        Guarded(task);
    }
}

}  // namespace

void Runtime::RunFrame() {
    RuntimeState& state = State();
    // A hook or listener that calls RunFrame from inside a frame gets no nested one.
    if (state.paused || state.inFrame) {
        return;
    }
    state.inFrame = true;
    // Cleared at the start, so a Hurry made during this frame still shows after it.
    state.hurried = false;
    Time::BeginFrame();
    Log::Deliver();
    RunPosted();
    On(Phase::Input).Invoke();

    UpdateAll(&Component::OnUpdate);
    DelayedCalls::RunDue();
    Routine::ResumeWaiting(false);
    On(Phase::Animate).Invoke();
    UpdateAll(&Component::OnLateUpdate);
    // What woke during this frame starts before it is drawn: a screen never flashes in its final pose.
    StartQueued();
    detail::DestroyPending();

    On(Phase::Layout).Invoke();
    On(Phase::Draw).Invoke();

    Routine::ResumeWaiting(true);
    FinishFrame();
    state.inFrame = false;
}

void Runtime::FinishFrame() {
    detail::DestroyPending();
    // The list holds raw pointers, so finished components must leave it before FreeDestroyed frees
    // them. The round repeats for as long as that call reports true.
    do {
        detail::DropEndedRoutines();
        std::erase_if(State().components, [](const Component* component) { return component->mFinished; });
    } while (detail::FreeDestroyed());
}

Event<>& Runtime::On(Phase phase) {
    return State().phases.at(static_cast<int>(phase));
}

void Runtime::Post(std::function<void()> task) {
    const std::lock_guard lock(State().postedMutex);
    State().posted.push_back(std::move(task));
}

void Runtime::Hurry() {
    State().hurried = true;
}

bool Runtime::IsHurried() {
    return State().hurried;
}

void Runtime::SetPaused(bool paused) {
    if (std::exchange(State().paused, paused) != paused) {
        Time::SetInBackground(paused);
        Broadcast([paused](Component& component) { component.OnPause(paused); });
        State().pauseChanged.Invoke(paused);
    }
}

void Runtime::SetFocused(bool focused) {
    if (std::exchange(State().focused, focused) != focused) {
        Broadcast([focused](Component& component) { component.OnFocus(focused); });
    }
}

bool Runtime::IsPaused() {
    return State().paused;
}

bool Runtime::IsFocused() {
    return State().focused;
}

void Runtime::NotifyLowMemory() {
    Broadcast([](Component& component) { component.OnLowMemory(); });
    LowMemory().Invoke();
}

Event<>& Runtime::LowMemory() {
    return State().lowMemory;
}

Event<bool>& Runtime::PauseChanged() {
    return State().pauseChanged;
}

void Runtime::Quit() {
    Broadcast([](Component& component) { component.OnQuit(); });
    // Comes after OnQuit, so that the hooks still find the scene whole; FinishFrame then frees
    // what a next frame would have freed.
    Scene::Clear();
    FinishFrame();
}

void Runtime::Track(Component& component) {
    State().components.push_back(&component);
}

void Runtime::QueueStart(Component& component) {
    State().toStart.emplace_back(&component);
}

void Runtime::StartQueued() {
    while (!State().toStart.empty()) {
        // Takes the queue as a batch, since OnStart may wake further components; these land in the
        // fresh queue and the outer loop starts them too. A component that stopped running
        // meanwhile is dropped unstarted, and one queued twice starts once.
        for (const Ref<Component>& component : std::exchange(State().toStart, {})) {
            if (component && component->mRunning && !std::exchange(component->mStarted, true)) {
                Guarded([&] { component->OnStart(); });
            }
        }
    }
}

void Runtime::UpdateAll(void (Component::*hook)()) {
    StartQueued();
    // By index, because a hook may wake further components.
    const std::vector<Component*>& components = State().components;
    // The count is fixed beforehand: components added by a hook wait for the next pass.
    for (std::size_t i = 0, count = components.size(); i < count; ++i) {
        Component& component = *components[i];
        if (component.mRunning && component.mStarted) {
            Guarded([&] { (component.*hook)(); });
        }
    }
}

void Runtime::Broadcast(const std::function<void(Component&)>& hook) {
    // Walks a copy, because a hook may add components to the list.
    for (Component* component : std::vector(State().components)) {
        if (component->HearsEvents()) {
            Guarded([&] { hook(*component); });
        }
    }
}

}  // namespace engine
