#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class Ref;

/// Thrown on `->` or `*` of a Ref that is empty or whose object has been destroyed.
class DeadReference : public std::logic_error {
public:
    explicit DeadReference(const char* reason) : std::logic_error(reason) {}
};

namespace detail {

class ObjectStore;

/// Shared between an object and its observers; outlives the object.
struct Life {
    bool alive = true;
};

[[noreturn]] void ThrowDeadReference(bool wasEverSet);

}  // namespace detail

/// The base of whatever can be observed through a Ref or receive a Callback.
///
/// An Object may live on the stack, in a member or in a smart pointer like any C++ object. One that
/// can be destroyed from inside its own callbacks is made with Create: its memory then stays valid
/// until the end of the frame in which it is destroyed.
class Object {
public:
    Object();
    /// A copy is another object: observers of the original do not see it.
    Object(const Object&) : Object() {}
    Object& operator=(const Object& /*other*/) { return *this; }
    virtual ~Object();

    /// Unique within the run, rising in the order of construction.
    std::uint64_t Id() const { return mId; }
    bool IsAlive() const { return mLife->alive; }
    /// True from the moment destruction begins; references stay true until its hooks have run.
    bool IsDying() const { return mDying; }
    /// How many Refs observe the object.
    long ReferenceCount() const { return mLife.use_count() - 1; }

    /// How the object appears in logs; by default its full class name.
    virtual std::string ToString() const;

protected:
    /// Runs once when the object is destroyed through Destroy or DestroyNow, while it is still alive.
    virtual void Teardown() {}

private:
    template <class T>
    friend class Ref;
    friend class detail::ObjectStore;

    std::shared_ptr<detail::Life> mLife;
    std::uint64_t mId;
    bool mDying = false;
};

/// Observes an object without owning it, and turns false when the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
    requires std::convertible_to<U*, T*> Ref(U* object) : Ref(object, object) {}

    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : mPointer(other.Get()), mLife(other.mLife) {}

    /// Observes a part of `owner`, such as one of its interfaces.
    Ref(T* part, const Object* owner) : mPointer(part), mLife(part && owner ? owner->mLife : nullptr) {}

    /// The object, or null when there is none or it has been destroyed.
    T* Get() const { return mLife && mLife->alive ? mPointer : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T& operator*() const { return *operator->(); }
    T* operator->() const {
        T* object = Get();
        if (!object) {
            detail::ThrowDeadReference(mLife != nullptr);
        }
        return object;
    }

    /// The same object as a U; empty when it is none.
    template <class U>
    Ref<U> As() const {
        Ref<U> result;
        result.mPointer = dynamic_cast<U*>(Get());
        result.mLife = result.mPointer ? mLife : nullptr;
        return result;
    }

    /// True when the reference was given an object, even if that has been destroyed since.
    bool WasSet() const { return mLife != nullptr; }
    /// Identifies the observed object also after its death. Null for an empty reference.
    const void* Identity() const { return mLife.get(); }

    /// Dead and empty references are all equal.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return (*this ? Identity() : nullptr) == (other ? other.Identity() : nullptr);
    }
    bool operator==(const T* other) const { return Get() == other; }
    /// Orders by identity, so that a key keeps its place in a map when its object dies.
    bool operator<(const Ref& other) const { return std::less<>()(Identity(), other.Identity()); }

private:
    template <class U>
    friend class Ref;

    T* mPointer = nullptr;
    std::shared_ptr<detail::Life> mLife;
};

template <class T>
Ref(T*) -> Ref<T>;

namespace detail {

void Adopt(Object* object);

/// The frame's destruction step: carries out each Destroy that is due.
void DestroyPending();
/// Frees the memory of destroyed objects. Only safe when no call into them is on the stack.
/// Returns true when their destructors have destroyed further objects, which a next call frees.
bool FreeDestroyed();

}  // namespace detail

/// Makes an object that the engine owns until Destroy or DestroyNow.
template <class T, class... Args>
Ref<T> Create(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    detail::Adopt(object);
    return object;
}

/// Destroys the object at this frame's destruction step, or at the first one after `delay` seconds
/// of scaled time. An empty or dead reference is ignored.
void Destroy(const Ref<Object>& object, float delay = 0);

/// Destroys the object at once: its hooks run and references to it turn false.
void DestroyNow(const Ref<Object>& object);

/// Every living object made with Create, oldest first.
std::vector<Ref<Object>> AllObjects();

/// The sole owner of an object made with Create: destroys it when it lets go.
template <class T>
class Owned {
public:
    Owned() = default;
    template <class U>
    explicit Owned(const Ref<U>& object) : mObject(object), mAsObject(object) {}
    template <class U>
    Owned(Owned<U>&& other) noexcept : Owned(other.Release()) {}
    Owned(Owned&& other) noexcept { Swap(other); }
    Owned& operator=(Owned other) noexcept {
        Swap(other);
        return *this;
    }
    ~Owned() { DestroyNow(mAsObject); }

    T* Get() const { return mObject.Get(); }
    T* operator->() const { return mObject.operator->(); }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return static_cast<bool>(mObject); }
    const Ref<T>& AsRef() const { return mObject; }

    void Reset() { *this = Owned(); }
    /// Gives up ownership without destroying the object.
    Ref<T> Release() {
        mAsObject = nullptr;
        return std::exchange(mObject, nullptr);
    }

private:
    void Swap(Owned& other) {
        std::swap(mObject, other.mObject);
        std::swap(mAsObject, other.mAsObject);
    }

    Ref<T> mObject;
    Ref<Object> mAsObject;  // lets T stay incomplete where the owner is destroyed
};

template <class T, class... Args>
Owned<T> CreateOwned(Args&&... args) {
    return Owned<T>(Create<T>(std::forward<Args>(args)...));
}

/// A class's name with its namespaces, joined by dots: "engine.Transform".
std::string FullTypeName(const std::type_info& type);
/// A class's name without namespaces: "Transform".
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
