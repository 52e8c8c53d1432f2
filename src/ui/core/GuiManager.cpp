/*
 * Holds one shared flag that blocks clicks, kept on a component that pBlockClickEvents creates on
 * demand and that registers itself in OnCreate.
 */
#include "ui/core/GuiManager.h"

namespace QuivaneGames::UI {

bool GuiManager::pBlockClickEvents() {
    if (!mInstance) {
        engine::SceneObject::Make("GuiManager")->AddComponent<GuiManager>();
    }
    return mInstance->mBlockClickEvents;
}

void GuiManager::SetBlockClickEvents(bool block) {
    if (mInstance) {
        mInstance->mBlockClickEvents = block;
    }
}

bool GuiManager::TryBlockClicks(float delay) {
    // This call also makes sure that mInstance exists for the lines below.
    if (pBlockClickEvents()) {
        return false;
    }
    mInstance->StartRoutine(mInstance->WaitAndEnable(delay));
    return true;
}

engine::Routine GuiManager::WaitAndEnable(float delay) {
    mBlockClickEvents = true;
    co_await engine::WaitRealSeconds(delay);
    mBlockClickEvents = false;
}

}  // namespace QuivaneGames::UI
