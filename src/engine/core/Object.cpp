/*
 * Owns the objects made with Create and takes them through destruction in stages. Destroy only
 * queues an object with a due time, and DestroyPending later passes the due ones to DestroyNow.
 * That runs the hooks, turns references false and sets the memory aside until FreeDestroyed. All
 * of this shares one store, which takes no lock.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace detail {

/// Owns the objects made with Create, and the destroyed ones until their memory can go.
class ObjectStore {
public:
    /// Never destructed, because owners in static storage may let go of objects at exit.
    static ObjectStore& Get() {
        static auto* store = new ObjectStore;
        return *store;
    }

    void Adopt(Object* object) { mLiving.emplace(object->Id(), object); }

    void Schedule(const Ref<Object>& object, float delay) {
        mPending.push_back({object, Time::Seconds() + delay});
    }

    void DestroyNow(Object& object) {
        if (object.mDying) {
            return;
        }
        // Set before the hooks run, so that a hook destroying the same object again returns above.
        object.mDying = true;
        Guarded([&] { object.Teardown(); });
        object.mLife->alive = false;
        // Finds nothing for an object that Create did not make; its memory stays with its owner.
        if (auto entry = mLiving.extract(object.Id())) {
            mDestroyed.push_back(std::move(entry.mapped()));
        }
    }

    void DestroyPending() {
        // Indexed, because destruction hooks may ask for further destruction.
        for (std::size_t i = 0; i < mPending.size(); ++i) {
            if (mPending[i].due <= Time::Seconds()) {
                // Moved out first: a hook may grow mPending and so invalidate a reference into it.
                // The emptied entry is erased below.
                engine::DestroyNow(std::exchange(mPending[i].object, nullptr));
            }
        }
        std::erase_if(mPending, [](const Pending& pending) { return !pending.object; });
    }

    bool FreeDestroyed() {
        // The member is already empty when the old objects' destructors run, so whatever they
        // destroy lands in the new list.
        std::exchange(mDestroyed, {});
        return !mDestroyed.empty();
    }

    std::vector<Ref<Object>> All() const {
        std::vector<Ref<Object>> all;
        all.reserve(mLiving.size());
        for (const auto& [id, object] : mLiving) {
            all.emplace_back(object.get());
        }
        return all;
    }

private:
    struct Pending {
        Ref<Object> object;
        double due;
    };

    // Ids rise with construction, so iteration goes from oldest to newest.
    std::map<std::uint64_t, std::unique_ptr<Object>> mLiving;
    std::vector<Pending> mPending;
    std::vector<std::unique_ptr<Object>> mDestroyed;
};

void ThrowDeadReference(bool wasEverSet) {
    throw DeadReference(wasEverSet ? "The referenced object has been destroyed" : "The reference is empty");
}

void Adopt(Object* object) {
    ObjectStore::Get().Adopt(object);
}

void DestroyPending() {
    ObjectStore::Get().DestroyPending();
}

bool FreeDestroyed() {
    return ObjectStore::Get().FreeDestroyed();
}

}  // namespace detail

namespace {

std::atomic<std::uint64_t> nextId = 1;

}  // namespace

Object::Object() : mLife(std::make_shared<detail::Life>()), mId(nextId++) {}

Object::~Object() {
    // Turns references false for objects that never went through DestroyNow.
    mLife->alive = false;
}

std::string Object::ToString() const {
    return FullTypeName(typeid(*this));
}

void Destroy(const Ref<Object>& object, float delay) {
    if (object) {
        detail::ObjectStore::Get().Schedule(object, std::max(delay, 0.0F));
    }
}

void DestroyNow(const Ref<Object>& object) {
    if (object) {
        detail::ObjectStore::Get().DestroyNow(*object);
    }
}

std::vector<Ref<Object>> AllObjects() {
    return detail::ObjectStore::Get().All();
}

std::string FullTypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string name = demangled ? demangled.get() : type.name();
    for (auto at = name.find("::"); at != std::string::npos; at = name.find("::", at)) {
        name.replace(at, 2, ".");
    }
    return name;
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string name = FullTypeName(type);
    // The search runs back from the first '<', so dots in template arguments do not count:
    // "engine.Box<engine.Item>" gives "Box<engine.Item>". Without a dot, npos + 1 is 0 and the
    // whole name stays.
    return name.substr(name.rfind('.', name.find('<')) + 1);
}

}  // namespace engine
