/*
 * Plays the named animation entries of one object, with a single entry as the current one. The
 * play methods find an entry, make it current through Start, and OnUpdate then advances it each
 * frame until it reports back to OnAnimationDone or is stopped. Init must have run before an entry
 * plays, so the methods that start one call it first. mCurrentAnim points into _Anims, so adding
 * or removing entries while one is current would leave it dangling.
 */
#include "ui/anim/UiAnim.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "foundation/QzDebug.h"
#include "foundation/scene/GameObjectExtensions.h"
#include "foundation/text/Strings.h"
#include "ui/anim/UiAnimLibrary.h"

namespace QuivaneGames::UI {
namespace {

// When several entries match, the first in the list wins. The result points into the vector and is
// null when none matches.
template <class Condition>
UiAnimBase* FirstOf(std::vector<UiAnimBase>& entries, Condition condition) {
    const auto found = std::ranges::find_if(entries, condition);
    return found == entries.end() ? nullptr : &*found;
}

std::string NotFound(const std::string& name, const UiAnim& player) {
    return "Could not find anim : " + name + " under " + GameObjectExtensions::GetObjectPath(player.Owner());
}

}  // namespace

void UiAnim::Describe(engine::Type<UiAnim>& type) {
    type.Extends<Component>()
        .Field("_DefaultAnim", &UiAnim::_DefaultAnim)
        .Field("_PlayOnAwake", &UiAnim::_PlayOnAwake)
        .Field("_Anims", &UiAnim::_Anims)
        .Field("_OnAnimationDone", &UiAnim::_OnAnimationDone)
        .Method("Play", static_cast<void (UiAnim::*)(const std::string&)>(&UiAnim::Play))
        .Method("PlayReverse", &UiAnim::PlayReverse)
        .Method("SilentPlay", &UiAnim::SilentPlay)
        .Method("PlayAnim", &UiAnim::PlayAnim)
        .Method("PlayDefaultAnim", &UiAnim::PlayDefaultAnim)
        .Method("PlayAnimReverse", static_cast<void (UiAnim::*)()>(&UiAnim::PlayAnimReverse))
        .Method("PlayInAnimation", &UiAnim::PlayInAnimation)
        .Method("PlayOutAnimation", &UiAnim::PlayOutAnimation)
        .Method("Stop", &UiAnim::Stop)
        .Method("StopAndResetToBeginning", &UiAnim::StopAndResetToBeginning)
        .Method("StopAndResetToEnd", &UiAnim::StopAndResetToEnd)
        .Method("StopAndResetToBeginningSilent", &UiAnim::StopAndResetToBeginningSilent)
        .Method("SetScaleToZero", &UiAnim::SetScaleToZero)
        .Method("SetScaleToOne", &UiAnim::SetScaleToOne);
}

// Runs its body once, whichever caller comes first, so a play request that arrives before any
// other use still finds its entries set up.
void UiAnim::Init() {
    if (std::exchange(mInitialized, true)) {
        return;
    }
    mIsPaused = false;
    for (UiAnimBase& entry : _Anims) {
        if (entry._Reference) {
            if (QzDebug::CanLog(QzDebug::Mask::UI)) {
                engine::Log::Info(Format("Loading anim {0} of {1} from UI Library", entry._Name,
                                         GameObjectExtensions::GetObjectPath(Owner())));
            }
            // The library fills the entry in place, and this has to come before entry.Init, which
            // works on the loaded data.
            UiAnimLibrary::GetAnim(entry._Name, entry);
        }
        entry.Init(GetTransform(), this);
    }
}

void UiAnim::OnEnable() {
    if (_PlayOnAwake) {
        Play(_DefaultAnim);
    }
}

void UiAnim::OnUpdate() {
    if (mCurrentAnim && !mIsPaused) {
        mCurrentAnim->Update();
    }
}

void UiAnim::OnDestroy() {
    Owner()->Send("OnAnimDestroy", this, engine::Reach::Up, engine::Receiver::Optional);
}

// With ignoreCase an empty name matches nothing, so an unset default animation ends in the
// warning. Without it the name must match exactly. Callers must expect null.
UiAnimBase* UiAnim::FindToPlay(const std::string& name, bool ignoreCase) {
    Init();
    const auto isLike = [&](const UiAnimBase& entry) {
        return !name.empty() && Strings::EqualsIgnoreCase(entry._Name, name);
    };
    UiAnimBase* entry = ignoreCase ? FirstOf(_Anims, isLike) : GetAnim(name);
    if (!entry) {
        QzDebug::LogWarning(NotFound(name, *this));
    }
    return entry;
}

void UiAnim::Start(UiAnimBase& entry, bool triggerEvent) {
    // Set before Play because an entry may finish at once, and OnAnimationDone only clears the
    // entry it finds here.
    mCurrentAnim = &entry;
    entry.Play(triggerEvent);
}

// The name is matched without regard to case, and a running entry is reset and stopped first. The
// overload with a delay does neither: it wants the exact name and simply replaces the current
// entry.
void UiAnim::Play(const std::string& name) {
    if (UiAnimBase* entry = FindToPlay(name, true)) {
        if (mCurrentAnim) {
            mCurrentAnim->Reset(false, true);
            Stop();
        }
        Start(*entry);
    }
}

void UiAnim::Play(const std::string& name, float delay) {
    if (UiAnimBase* entry = FindToPlay(name, false)) {
        // Overwrites the entry's own delay, so later plays keep this value until it is set again.
        entry->_Delay = delay;
        Start(*entry);
    }
}

void UiAnim::PlayReverse(const std::string& name) {
    if (UiAnimBase* entry = FindToPlay(name, false)) {
        entry->SetMode(Mode::REVERSE_ONESHOT);
        Start(*entry);
    }
}

bool UiAnim::SilentPlay(const std::string& name) {
    UiAnimBase* entry = FindToPlay(name, false);
    if (entry) {
        Start(*entry, false);
    }
    return entry != nullptr;
}

void UiAnim::PlayInAnimation() {
    Init();
    // An In animation gives way to whatever is current, while PlayOutAnimation below takes over
    // from it.
    if (UiAnimBase* entry = GetAnim(UiAnimBase::Category::In); entry && !mCurrentAnim) {
        Start(*entry);
    }
}

void UiAnim::PlayOutAnimation() {
    Init();
    if (UiAnimBase* entry = GetAnim(UiAnimBase::Category::Out)) {
        Start(*entry);
    }
}

// An entry that reports done is forgotten on the way, and its listeners may have started another.
void UiAnim::Stop() {
    if (mCurrentAnim && !mCurrentAnim->Stop()) {
        mCurrentAnim = nullptr;
    }
}

// Works on the named entry whether or not it is the current one. A missing name is logged as an
// error and changes nothing.
void UiAnim::StopAndReset(const std::string& name, bool toBeginning) {
    UiAnimBase* entry = GetAnim(name);
    if (!entry) {
        QzDebug::LogError("StopAndReset::" + NotFound(name, *this));
        return;
    }
    entry->Reset(toBeginning, true);
    // The current entry is compared again after Stop, because a listener may have started another
    // one that must not be forgotten.
    if (!entry->Stop() && mCurrentAnim == entry) {
        mCurrentAnim = nullptr;
    }
}

void UiAnim::SilentReset(const std::string& name, bool toBeginning) {
    Init();
    if (UiAnimBase* entry = GetAnim(name)) {
        entry->Reset(toBeginning, false);
        entry->Stop();
    }
}

// Returns null while the object is inactive, which turns PlayInAnimation and PlayOutAnimation into
// no-ops then.
UiAnimBase* UiAnim::GetAnim(UiAnimBase::Category category) {
    const auto isOfCategory = [&](const UiAnimBase& entry) { return entry._Category == category; };
    return Owner()->IsActive() ? FirstOf(_Anims, isOfCategory) : nullptr;
}

UiAnimBase* UiAnim::GetAnim(const std::string& name) {
    return FirstOf(_Anims, [&](const UiAnimBase& entry) { return entry._Name == name; });
}

bool UiAnim::IsPlaying(const std::string& name) const {
    return mCurrentAnim && Strings::EqualsIgnoreCase(mCurrentAnim->_Name, name) && !mCurrentAnim->pDone();
}

// An unknown name is ignored here without a log message, as in the key setters below.
void UiAnim::ReInitDefaultPosition(const std::string& name, bool usePositionAsOffset) {
    Init();
    if (UiAnimBase* entry = GetAnim(name)) {
        entry->ReInitDefaultPosition(usePositionAsOffset);
    }
}

void UiAnim::SetPositionKeys(const std::string& name, std::vector<engine::Vec3> keys, bool useWorldPosition,
                             bool playAnim, float delay) {
    Init();
    if (UiAnimBase* entry = GetAnim(name)) {
        entry->SetPositionKeys(std::move(keys), useWorldPosition);
        // Stored even when playAnim is false, so it applies to the next play as well.
        entry->_Delay = delay;
        if (playAnim) {
            Start(*entry);
        }
    }
}

void UiAnim::SetRotationKeys(const std::string& name, std::vector<engine::Vec3> keys, bool playAnim) {
    Init();
    if (UiAnimBase* entry = GetAnim(name)) {
        entry->SetRotationKeys(std::move(keys));
        if (playAnim) {
            // Ends the current entry before the rotation starts; SetPositionKeys starts its entry
            // without this step.
            Stop();
            Start(*entry);
        }
    }
}

void UiAnim::SetPositionTarget(const std::string& name, const engine::Ref<engine::Transform>& target,
                               bool useWorldPosition, bool playAnim) {
    Init();
    if (const UiAnimBase* entry = GetAnim(name)) {
        // The entry works out keys that lead to the target, and the other setter stores and plays
        // them. They are computed once, so a target that moves later is not followed.
        SetPositionKeys(name, entry->PositionKeysToward(*target, useWorldPosition), useWorldPosition,
                        playAnim);
    }
}

void UiAnim::SetScaleToZero() {
    GetTransform()->SetLocalScale(engine::Vec3(0));
}

void UiAnim::SetScaleToOne() {
    GetTransform()->SetLocalScale(engine::Vec3(1));
}

// Names are compared exactly. A report from an entry that is not current leaves mCurrentAnim alone
// but still reaches the listeners.
void UiAnim::OnAnimationDone(const std::string& name) {
    if (mCurrentAnim && mCurrentAnim->_Name == name) {
        const Mode mode = mCurrentAnim->pMode();
        // Only one-shot modes destroy the object; looping and ping-pong entries leave it alive
        // even with the flag set.
        if (mCurrentAnim->_DestroyOnComplete &&
            (mode == Mode::FORWARD_ONESHOT || mode == Mode::REVERSE_ONESHOT)) {
            QzDebug::LogWarning("Object Destroyed :" + Name());
            engine::Destroy(Owner());
        }
        // Cleared before the event goes out, so an animation that a listener starts stays current.
        mCurrentAnim = nullptr;
    }
    _OnAnimationDone.Invoke(this, name);
}

}  // namespace QuivaneGames::UI
