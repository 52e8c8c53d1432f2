/*
 * Lists the fields of the tutorial settings for the engine's type description, each under a string
 * name with a pointer to the member. A TutorialData holds its steps, and both it and a step hold
 * lists of InteractiveState and SceneObjectData, so the four descriptions together cover one
 * asset. The compiler does not compare the strings with the members: renaming a member leaves its
 * string as it was, and a new member is not described until it is added here.
 */
#include "ui/tutorials/TutorialData.h"

namespace QuivaneGames::Tutorials {

// `_IsInteractive` starts as true, so an entry that sets just `_Path` makes its widget tappable.
void InteractiveState::Describe(engine::Type<InteractiveState>& type) {
    type.Field("_Path", &InteractiveState::_Path).Field("_IsInteractive", &InteractiveState::_IsInteractive);
}

// `_Enable` starts as false, unlike the flag of InteractiveState: an entry that sets just
// `_ObjectPath` hides its object.
void SceneObjectData::Describe(engine::Type<SceneObjectData>& type) {
    type.Field("_ObjectPath", &SceneObjectData::_ObjectPath).Field("_Enable", &SceneObjectData::_Enable);
}

// Which fields count depends on the step: TutorialManager reads `_HoldTime` for a Highlight step,
// `_CircleSize` for a Circle area and `_BoxScale` for the square ones. A field left unset keeps
// its initialiser, for instance 200 for `_CircleSize` and Square for the click area.
void TutorialStep::Describe(engine::Type<TutorialStep>& type) {
    type.Field("_StepName", &TutorialStep::_StepName)
        .Field("_StepType", &TutorialStep::_StepType)
        .Field("_TargetPath", &TutorialStep::_TargetPath)
        .Field("_Delay", &TutorialStep::_Delay)
        .Field("_HoldTime", &TutorialStep::_HoldTime)
        .Field("_Skip", &TutorialStep::_Skip)
        .Field("_PauseTutorial", &TutorialStep::_PauseTutorial)
        .Field("_MarkTutorialComplete", &TutorialStep::_MarkTutorialComplete)
        .Field("_ShowLoadingGear", &TutorialStep::_ShowLoadingGear)
        .Field("_IsView", &TutorialStep::_IsView)
        .Field("_ClickAreaType", &TutorialStep::_ClickAreaType)
        .Field("_ClickAreaOffset", &TutorialStep::_ClickAreaOffset)
        .Field("_BoxScale", &TutorialStep::_BoxScale)
        .Field("_CircleSize", &TutorialStep::_CircleSize)
        .Field("_Mask", &TutorialStep::_Mask)
        .Field("_MaskColor", &TutorialStep::_MaskColor)
        .Field("_ChangeMaskColor", &TutorialStep::_ChangeMaskColor)
        .Field("_AllowMaskClickThrough", &TutorialStep::_AllowMaskClickThrough)
        .Field("_FollowTarget", &TutorialStep::_FollowTarget)
        .Field("_UseCamaraSpace", &TutorialStep::_UseCamaraSpace)
        .Field("_ArrowType", &TutorialStep::_ArrowType)
        .Field("_ArrowOffset", &TutorialStep::_ArrowOffset)
        .Field("_ShowHandAnim", &TutorialStep::_ShowHandAnim)
        .Field("_Audio", &TutorialStep::_Audio)
        .Field("_StartAnim", &TutorialStep::_StartAnim)
        .Field("_StopAnim", &TutorialStep::_StopAnim)
        .Field("_ResetAnim", &TutorialStep::_ResetAnim)
        .Field("_MessageKey", &TutorialStep::_MessageKey)
        .Field("_HeaderKey", &TutorialStep::_HeaderKey)
        .Field("_DialogBoxType", &TutorialStep::_DialogBoxType)
        .Field("_MessagePositionOffset", &TutorialStep::_MessagePositionOffset)
        .Field("_MessageRotation", &TutorialStep::_MessageRotation)
        .Field("_FlipMessagePointer", &TutorialStep::_FlipMessagePointer)
        .Field("_TemplateObject", &TutorialStep::_TemplateObject)
        .Field("_InteractiveAssetPath", &TutorialStep::_InteractiveAssetPath)
        .Field("_ParentPath", &TutorialStep::_ParentPath)
        .Field("_Position", &TutorialStep::_Position)
        .Field("_Scale", &TutorialStep::_Scale)
        .Field("_HighlightObjects", &TutorialStep::_HighlightObjects)
        .Field("_SceneObjectsOnEnter", &TutorialStep::_SceneObjectsOnEnter)
        .Field("_SceneObjectsOnExit", &TutorialStep::_SceneObjectsOnExit)
        .Field("OnEnterInteractiveState", &TutorialStep::OnEnterInteractiveState)
        .Field("OnExitInteractiveState", &TutorialStep::OnExitInteractiveState);
}

// The scene object lists share their names with those of TutorialStep but apply once, at the start
// and the end of the tutorial, not at a step.
void TutorialData::Describe(engine::Type<TutorialData>& type) {
    type.Field("_Steps", &TutorialData::_Steps)
        .Field("OnStartInteractiveState", &TutorialData::OnStartInteractiveState)
        .Field("OnEndInteractiveState", &TutorialData::OnEndInteractiveState)
        .Field("_SceneObjectsOnEnter", &TutorialData::_SceneObjectsOnEnter)
        .Field("_SceneObjectsOnExit", &TutorialData::_SceneObjectsOnExit)
        .Field("_DoNotMarkTutorialComplete", &TutorialData::_DoNotMarkTutorialComplete)
        .Field("_CanBeSkipped", &TutorialData::_CanBeSkipped)
        .Field("_TutorialsToSkip", &TutorialData::_TutorialsToSkip);
}

}  // namespace QuivaneGames::Tutorials
