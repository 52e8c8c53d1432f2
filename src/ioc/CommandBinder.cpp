/*
 * Keeps the table of bound instances and builds a command sequence for each configured signal. A
 * chain starts with Select, which sets the current signal that the following steps work on.
 * AddListeners then connects the signals that have sequences, and a dispatch reaches OnSignal,
 * which finds the sequence by its signal and executes it. Bindings must therefore come before
 * chains, and chains before AddListeners.
 */
#include "ioc/CommandBinder.h"

#include "foundation/QzDebug.h"

namespace QuivaneGames::IOC {

using engine::FullTypeName;
using engine::Ref;

void CommandBinder::Unbind(const std::type_info& type) {
    _Bindings.erase(type);
}

void CommandBinder::Bind(const std::type_info& type, engine::Object* instance) {
    // The new shared_ptr starts its own count, so an instance must not be bound under a second
    // type or owned elsewhere.
    _Bindings.insert_or_assign(type, std::shared_ptr<engine::Object>(instance));
}

Ref<engine::Object> CommandBinder::Find(const std::type_info& type) const {
    // Keys match the exact class, so asking for a base class does not find a derived one.
    const auto bound = _Bindings.find(type);
    return bound == _Bindings.end() ? nullptr : bound->second.get();
}

ICommandBinder& CommandBinder::Select(const std::type_info& type) {
    // A failed lookup also clears the previous signal, so later commands in this chain are
    // reported and skipped instead of landing in another signal's flow.
    mCurrentSignal = Find(type).As<AbstractSignal>();
    if (!mCurrentSignal) {
        QzDebug::LogException("No binding found for " + FullTypeName(type));
    }
    return *this;
}

ICommandBinder& CommandBinder::AddCommandToSequence(SignalSequencer::Step command) {
    if (HasCurrentSignal()) {
        CurrentSequence().AddCommand(std::move(command));
    }
    return *this;
}

ICommandBinder& CommandBinder::RemoveCommandFromSequence(const std::type_info& type) {
    // The contains test matters because CurrentSequence would create an empty sequence, which
    // AddListeners would then hook up.
    if (HasCurrentSignal() && _SignalBindings.contains(mCurrentSignal)) {
        CurrentSequence().RemoveCommand(type);
    }
    return *this;
}

ICommandBinder& CommandBinder::AddSignalToSequence(const std::type_info& type) {
    if (!HasCurrentSignal()) {
        return *this;
    }
    // The sequence is created before the lookup, so it exists even when the signal to chain is
    // unbound. Modifiers later in the chain then still find something to act on.
    SignalSequencer& sequence = CurrentSequence();
    if (const Ref<AbstractSignal> signal = Find(type).As<AbstractSignal>()) {
        sequence.AddSignal(signal);
    } else {
        QzDebug::LogException(
            Format("Signal of {0} must be bind before it can be added to Signal dispatch sequence.",
                   FullTypeName(type)));
    }
    return *this;
}

ICommandBinder& CommandBinder::SetFailCommand(SignalSequencer::Step command) {
    if (auto* sequence = SequenceToModify("You must add atlest one command before assigning Fail command")) {
        // There is one slot for this command, so a second call replaces the first. The finish
        // command works the same way.
        sequence->OnFail = std::move(command);
    }
    return *this;
}

ICommandBinder& CommandBinder::SetFinishCommand(SignalSequencer::Step command) {
    if (auto* sequence = SequenceToModify("You must add atlest one command before assigning Final command")) {
        sequence->OnFinish = std::move(command);
    }
    return *this;
}

ICommandBinder& CommandBinder::ContinueOnAbort() {
    if (auto* sequence =
            SequenceToModify("You must add atlest one command before assigning ContinueOnAbort")) {
        sequence->ContinueOnAbort();
    }
    return *this;
}

ICommandBinder& CommandBinder::ExecuteParallel() {
    if (auto* sequence =
            SequenceToModify("You must add atlest one command before assigning ExecuteParallel")) {
        sequence->ExecuteInParallel();
    }
    return *this;
}

ICommandBinder& CommandBinder::Once() {
    if (auto* sequence = SequenceToModify("You must add atlest one command before calling Once")) {
        sequence->Once();
    }
    return *this;
}

ICommandBinder& CommandBinder::DoNotPool() {
    mCurrentSignal->DoNotPool();
    return *this;
}

void CommandBinder::AddListeners() {
    // Sequences are looked up at dispatch, so steps added later to a connected signal still run. A
    // signal whose first step comes after this call gets no listener here.
    for (const auto& [signal, sequence] : _SignalBindings) {
        if (signal) {
            signal->AddReferencedListener({this, &CommandBinder::OnSignal});
        }
    }
}

void CommandBinder::CleanUp() {
    // Unlike AddListeners, this does not test the signal, since the commands need destroying even
    // when the reference is empty. The map entries themselves stay.
    for (const auto& [signal, sequence] : _SignalBindings) {
        sequence->DestroyCommands();
    }
}

bool CommandBinder::HasCurrentSignal() const {
    if (!mCurrentSignal) {
        QzDebug::LogException("Current Signal is null");
    }
    return static_cast<bool>(mCurrentSignal);
}

SignalSequencer& CommandBinder::CurrentSequence() {
    // Indexing inserts an empty pointer for a new signal, which is filled at once so that every
    // stored entry has a sequence.
    std::shared_ptr<SignalSequencer>& sequence = _SignalBindings[mCurrentSignal];
    if (!sequence) {
        sequence = std::make_shared<SignalSequencer>();
    }
    return *sequence;
}

SignalSequencer* CommandBinder::SequenceToModify(const char* complaint) {
    if (!HasCurrentSignal()) {
        return nullptr;
    }
    // Testing before CurrentSequence keeps a modifier without steps from creating a sequence.
    if (!_SignalBindings.contains(mCurrentSignal)) {
        engine::Log::Error(complaint);
        return nullptr;
    }
    return &CurrentSequence();
}

void CommandBinder::OnSignal(AbstractSignal& signal) {
    const auto flow = _SignalBindings.find(&signal);
    if (flow != _SignalBindings.end()) {
        const bool doNotPool = signal.Pooling();
        (doNotPool ? flow->second->Clone() : flow->second)->Execute(signal, doNotPool);
    }
}

}  // namespace QuivaneGames::IOC
