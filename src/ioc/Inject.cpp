/*
 * Fills the fields that an Injectable has collected in its lists. Fields enter themselves on
 * construction and are filled either right then, after InjectAsConstructed, or later by Inject.
 * Instances come from a binding table by class, while command parameters come from the values of a
 * dispatch by type. Lookups that fail are logged and do not throw; an exception comes only when an
 * empty instance field is used through Required.
 */
#include "ioc/Inject.h"

#include "foundation/QzDebug.h"
#include "ioc/BindingManager.h"

namespace QuivaneGames::IOC {

using engine::FullTypeName;
using engine::Log;

void Injectable::InjectAsConstructed() {
    // The table is checked once here, so a missing binding component gives one report instead of
    // one per field. Fields constructed earlier are not filled by this call.
    mInjectsAsConstructed = InjectBindings::CurrentTable() != nullptr;
}

InjectedInstance::InjectedInstance(Injectable& owner, const std::type_info& type) : mType(type) {
    // The owner keeps the field's address, which stays valid because neither of them can be
    // copied.
    owner.mInstanceFields.push_back(this);
    if (owner.mInjectsAsConstructed) {
        InjectBindings::Fill(owner, *this, BindingManager::Instance()->_Bindings(), 1);
    }
}

engine::Object& InjectedInstance::Required() const {
    if (!mInstance) {
        throw std::logic_error(FullTypeName(mType) + " has not been injected");
    }
    return *mInstance;
}

// The initial value also fixes the lookup type: InjectParameters reads it from mValue, so the any
// must hold a T from the start.
InjectedValue::InjectedValue(Injectable& owner, std::any initial, bool isOptional)
    : mValue(std::move(initial)), mIsOptional(isOptional) {
    owner.mValueFields.push_back(this);
}

const BindingTable* InjectBindings::CurrentTable() {
    if (!BindingManager::Instance()) {
        QzDebug::LogException("BindingManager.Instance is null, Not injecting any dependency");
        return nullptr;
    }
    return &BindingManager::Instance()->_Bindings();
}

void InjectBindings::Fill(const Injectable& owner, InjectedInstance& field, const BindingTable& bindings,
                          int variant) {
    if (const auto bound = bindings.find(field.mType); bound != bindings.end()) {
        // The field shares ownership, so its instance survives a later rebinding or the end of the
        // table.
        field.mInstance = bound->second;
        return;
    }
    // Only components have a scene path; for other owners, such as commands, it stays empty.
    const auto* component = dynamic_cast<const engine::Component*>(&owner);
    const std::string path = component && component->Owner() ? component->Owner()->Path() : "";
    // The variant shows which overload asked: 1 for the current table, 2 for one passed in. During
    // construction, typeid names the class whose constructor is running, not the final one.
    Log::Error(Format("Inject {0}", variant) +
               Format("-> Could not find binding of type : {0} for Type: {1}, Path: {2}",
                      FullTypeName(field.mType), FullTypeName(typeid(owner)), path));
}

void InjectBindings::Inject(Injectable* obj) {
    if (const BindingTable* bindings = CurrentTable()) {
        for (InjectedInstance* field : obj->mInstanceFields) {
            Fill(*obj, *field, *bindings, 1);
        }
    }
}

void InjectBindings::Inject(Injectable* obj, const BindingTable& bindings) {
    for (InjectedInstance* field : obj->mInstanceFields) {
        Fill(*obj, *field, bindings, 2);
    }
}

void InjectBindings::InjectParameters(AbstractCommand& command, const InjectionValues& injectionBindings) {
    for (InjectedValue* field : command.mValueFields) {
        if (const auto value = injectionBindings.find(field->mValue.type());
            value != injectionBindings.end()) {
            field->mValue = value->second;
        } else if (!field->mIsOptional) {
            Log::Error(Format("InjectParameters-> Could not find binding of type : {0} for Type: {1}",
                              FullTypeName(field->mValue.type()), command.ToString()));
        }
    }
}

void InjectBindings::InjectMethodParameters(Injectable* obj) {
    if (CurrentTable()) {
        for (int i = 0; i < obj->mMarkedMethods; ++i) {
            Log::Error("THIS FEATURE IS NOT IMPLEMENTED");
        }
    }
}

}  // namespace QuivaneGames::IOC
