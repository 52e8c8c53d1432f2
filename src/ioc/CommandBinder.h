#pragma once

#include <memory>

#include "ioc/SignalSequencer.h"

namespace QuivaneGames::IOC {

/// The steps of a flow, written as one chain per signal. A step that cannot apply is reported and
/// skipped. Modifiers act on the whole sequence, which must have a step already.
///
///     On<SigEngineReady>().Do<CmdInitFirebase>().Once();
class ICommandBinder {
public:
    virtual ~ICommandBinder() = default;

    template <std::derived_from<AbstractCommand> T>
    ICommandBinder& Do() {
        return AddCommandToSequence(CommandStep::Of<T>());
    }
    template <std::derived_from<AbstractCommand> T>
    ICommandBinder& Undo() {
        return RemoveCommandFromSequence(typeid(T));
    }
    /// Chains the signal T after the sequence.
    template <std::derived_from<Signal<>> T>
    ICommandBinder& Dispatch() {
        return AddSignalToSequence(typeid(T));
    }
    template <std::derived_from<Command> T>
    ICommandBinder& OnAbort() {
        return SetFailCommand(CommandStep::Of<T>());
    }
    template <std::derived_from<Command> T>
    ICommandBinder& OnFinish() {
        return SetFinishCommand(CommandStep::Of<T>());
    }

    virtual ICommandBinder& ContinueOnAbort() = 0;
    virtual ICommandBinder& ExecuteParallel() = 0;
    virtual ICommandBinder& Once() = 0;
    /// Acts on the signal itself, and so on its sequences in every binder.
    virtual ICommandBinder& DoNotPool() = 0;

    template <std::derived_from<AbstractSignal> T>
    ICommandBinder& Mute() {
        GetSignal<T>()->Mute();
        return *this;
    }
    template <std::derived_from<AbstractSignal> T>
    ICommandBinder& UnMute() {
        GetSignal<T>()->UnMute();
        return *this;
    }

    /// Empty when T is not bound.
    template <std::derived_from<AbstractSignal> T>
    engine::Ref<T> GetSignal() const {
        return Find(typeid(T)).template As<T>();
    }
    template <std::derived_from<AbstractSignal> T>
    engine::Ref<T> BindSignal() {
        return BindNew<T>();
    }

protected:
    /// Replaces any instance bound to T before.
    template <class T>
    engine::Ref<T> BindNew() {
        Unbind(typeid(T));
        auto* instance = new T;
        Bind(typeid(T), instance);
        return instance;
    }

    virtual void Unbind(const std::type_info& type) = 0;
    /// Takes ownership.
    virtual void Bind(const std::type_info& type, engine::Object* instance) = 0;
    virtual engine::Ref<engine::Object> Find(const std::type_info& type) const = 0;

    virtual ICommandBinder& AddCommandToSequence(SignalSequencer::Step command) = 0;
    virtual ICommandBinder& RemoveCommandFromSequence(const std::type_info& type) = 0;
    virtual ICommandBinder& AddSignalToSequence(const std::type_info& type) = 0;
    virtual ICommandBinder& SetFailCommand(SignalSequencer::Step command) = 0;
    virtual ICommandBinder& SetFinishCommand(SignalSequencer::Step command) = 0;
};

/// One binding component's table of signals and models, and the flows of its signals.
class CommandBinder : public engine::Object, public ICommandBinder {
public:
    /// The signal that the chain begun by the last On configures.
    engine::Ref<AbstractSignal> mCurrentSignal;
    BindingTable _Bindings;

    template <std::derived_from<AbstractSignal> T>
    ICommandBinder& On() {
        return Select(typeid(T));
    }
    template <std::derived_from<engine::Object> T>
    engine::Ref<T> BindModel() {
        return BindNew<T>();
    }

    ICommandBinder& ContinueOnAbort() override;
    ICommandBinder& ExecuteParallel() override;
    ICommandBinder& Once() override;
    ICommandBinder& DoNotPool() override;

    /// Hooks into every signal that has a sequence by now.
    void AddListeners();
    void CleanUp();

private:
    void Unbind(const std::type_info& type) override;
    void Bind(const std::type_info& type, engine::Object* instance) override;
    engine::Ref<engine::Object> Find(const std::type_info& type) const override;

    ICommandBinder& Select(const std::type_info& type);
    ICommandBinder& AddCommandToSequence(SignalSequencer::Step command) override;
    ICommandBinder& RemoveCommandFromSequence(const std::type_info& type) override;
    ICommandBinder& AddSignalToSequence(const std::type_info& type) override;
    ICommandBinder& SetFailCommand(SignalSequencer::Step command) override;
    ICommandBinder& SetFinishCommand(SignalSequencer::Step command) override;

    bool HasCurrentSignal() const;
    SignalSequencer& CurrentSequence();
    /// Null, after a report, when there is no current signal or it has no sequence.
    SignalSequencer* SequenceToModify(const char* complaint);
    void OnSignal(AbstractSignal& signal);

    engine::OrderedMap<engine::Ref<AbstractSignal>, std::shared_ptr<SignalSequencer>> _SignalBindings;
};

}  // namespace QuivaneGames::IOC
