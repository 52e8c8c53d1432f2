#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "ioc/Signal.h"

namespace QuivaneGames::IOC {

class AbstractCommand;
class InjectedInstance;
class InjectedValue;

/// The one instance of each bound signal and model class.
using BindingTable = engine::OrderedMap<std::type_index, std::shared_ptr<engine::Object>>;

/// The base of whatever declares injected fields. Each field enters itself here, so that declaring
/// one takes one line:
///
///     InjectSignal<SigVibrate> mSigVibrate{this};
///     InjectModel<GameDataModel> mGameDataModel{this};
///     InjectParameter<std::int64_t> mSocketId{this};  // commands only; read as *mSocketId
class Injectable {
public:
    Injectable() = default;
    Injectable(const Injectable&) = delete;
    Injectable& operator=(const Injectable&) = delete;
    virtual ~Injectable() = default;

protected:
    /// For a base-class constructor, which runs before the derived class's fields exist: from now on
    /// each field is filled as it is constructed.
    void InjectAsConstructed();

private:
    friend class InjectBindings;
    friend class InjectedInstance;
    friend class InjectedValue;
    friend class InjectMethod;

    std::vector<InjectedInstance*> mInstanceFields;
    std::vector<InjectedValue*> mValueFields;
    int mMarkedMethods = 0;
    bool mInjectsAsConstructed = false;
};

/// The untyped part of InjectSignal and InjectModel.
class InjectedInstance {
public:
    InjectedInstance(const InjectedInstance&) = delete;
    InjectedInstance& operator=(const InjectedInstance&) = delete;

    /// False until injection has found a binding.
    explicit operator bool() const { return mInstance != nullptr; }

protected:
    InjectedInstance(Injectable& owner, const std::type_info& type);

    /// Throws std::logic_error when the field is empty.
    engine::Object& Required() const;

    std::shared_ptr<engine::Object> mInstance;

private:
    friend class InjectBindings;

    const std::type_info& mType;
};

/// A field that receives the instance bound to exactly the class T, and keeps it alive.
template <class T>
class InjectSignal : public InjectedInstance {
public:
    explicit InjectSignal(Injectable* owner) : InjectedInstance(*owner, typeid(T)) {}

    T* Get() const { return static_cast<T*>(mInstance.get()); }
    T& operator*() const { return static_cast<T&>(Required()); }
    T* operator->() const { return &**this; }
};

template <class T>
class InjectModel : public InjectSignal<T> {
public:
    using InjectSignal<T>::InjectSignal;
};

/// The untyped part of InjectParameter and InjectParameterOptional.
class InjectedValue {
public:
    InjectedValue(const InjectedValue&) = delete;
    InjectedValue& operator=(const InjectedValue&) = delete;

protected:
    InjectedValue(Injectable& owner, std::any initial, bool isOptional);

    std::any mValue;

private:
    friend class InjectBindings;

    bool mIsOptional;
};

/// A command's field that receives the dispatched value of exactly the type T before each run.
template <class T, bool IsOptional = false>
class InjectParameter : public InjectedValue {
public:
    explicit InjectParameter(Injectable* owner)
        : InjectedValue(*owner, std::any(std::in_place_type<T>), IsOptional) {}

    T& operator*() { return *std::any_cast<T>(&mValue); }
    const T& operator*() const { return *std::any_cast<T>(&mValue); }

    /// Reaches through a value that is itself a pointer of some kind.
    decltype(auto) operator->() const {
        if constexpr (requires(const T& value) { value.operator->(); }) {
            return **this;
        } else {
            return &**this;
        }
    }
};

/// The same, without a report when the dispatch has no such value.
template <class T>
using InjectParameterOptional = InjectParameter<T, true>;

/// Marks that the class wants a method injected, which InjectMethodParameters can only report.
class InjectMethod {
public:
    explicit InjectMethod(Injectable* owner) { ++owner->mMarkedMethods; }
};

/// Fills injected fields. A field without a binding is reported and keeps its value.
class InjectBindings {
public:
    /// From the table of the binding component that woke last.
    static void Inject(Injectable* obj);
    static void Inject(Injectable* obj, const BindingTable& bindings);
    static void InjectParameters(AbstractCommand& command, const InjectionValues& injectionBindings);
    static void InjectMethodParameters(Injectable* obj);

private:
    friend class Injectable;
    friend class InjectedInstance;

    /// Null, after a report, when no binding component is present.
    static const BindingTable* CurrentTable();
    static void Fill(const Injectable& owner, InjectedInstance& field, const BindingTable& bindings,
                     int variant);
};

}  // namespace QuivaneGames::IOC
