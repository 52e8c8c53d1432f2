#pragma once

#include <string>
#include <vector>

#include "content/audio/AudioVars.h"
#include "engine/assets/Sprite.h"
#include "ui/overlays/UiDialogBox.h"

namespace QuivaneGames::Tutorials {

/// What a step does, and so what it waits for.
enum class StepType {
    None,
    Interactive,          ///< A click on the target.
    DialogBox,            ///< A button of the dialog.
    Video,                ///< `TutorialManager::OnVideoEnd`.
    LoadAsset,            ///< The end of the load.
    Highlight,            ///< The hold time.
    Mask,                 ///< A signal from outside.
    PlayTutorial,         ///< Nothing: it queues another tutorial.
    InstantiateTemplate,  ///< A click on a widget of the clone.
};

enum class ClickAreaType { None, Square, Circle, MaskedSquare };
/// The side of the target on which the arrow stands.
enum class ArrowType { None, Left, Right, Up, Down };

/// Switches the widget at a scene path on or off for taps.
struct InteractiveState {
    static void Describe(engine::Type<InteractiveState>& type);

    std::string _Path;
    bool _IsInteractive = true;
};

/// Shows or hides the object at a scene path.
struct SceneObjectData {
    static void Describe(engine::Type<SceneObjectData>& type);

    std::string _ObjectPath;
    bool _Enable = false;
};

/// One step of a tutorial.
struct TutorialStep {
    static void Describe(engine::Type<TutorialStep>& type);

    std::string _StepName;
    StepType _StepType = StepType::None;
    /// The target widget's scene path; or the video, the asset to load or the tutorial to queue.
    std::string _TargetPath;
    float _Delay = 0;
    /// Of a Highlight step; the delay is part of it.
    float _HoldTime = 0;
    bool _Skip = false;
    /// Pauses once the step is set up. Resuming goes on with the next, without this step's exit actions.
    bool _PauseTutorial = false;
    bool _MarkTutorialComplete = false;
    bool _ShowLoadingGear = false;
    bool _IsView = false;

    ClickAreaType _ClickAreaType = ClickAreaType::Square;
    engine::Vec3 _ClickAreaOffset{0};
    /// A square cut-out is the target's size times this.
    engine::Vec2 _BoxScale{1};
    float _CircleSize = 200;
    engine::Ref<engine::Sprite> _Mask;
    engine::Color _MaskColor{0, 0, 0, 0.4F};
    bool _ChangeMaskColor = false;
    bool _AllowMaskClickThrough = false;
    bool _FollowTarget = false;
    /// The target's position goes through the main camera.
    bool _UseCamaraSpace = false;

    ArrowType _ArrowType = ArrowType::None;
    engine::Vec3 _ArrowOffset{0};
    bool _ShowHandAnim = false;
    AudioVars _Audio;
    /// Entries of the target's own animation player.
    std::string _StartAnim;
    std::string _StopAnim;
    bool _ResetAnim = false;

    /// The bubble's localisation key; a dialog shows it, and the header, as they stand.
    std::string _MessageKey;
    std::string _HeaderKey;
    DialogBoxType _DialogBoxType = DialogBoxType::YES_NO;
    engine::Vec3 _MessagePositionOffset{0};
    float _MessageRotation = 0;
    bool _FlipMessagePointer = false;

    engine::Ref<engine::SceneObject> _TemplateObject;
    /// Inside the clone.
    std::string _InteractiveAssetPath;
    std::string _ParentPath;
    engine::Vec3 _Position{0};
    engine::Vec3 _Scale{1};

    /// Scene paths of the objects that are lifted above the dark layer.
    std::vector<std::string> _HighlightObjects;
    std::vector<SceneObjectData> _SceneObjectsOnEnter;
    std::vector<SceneObjectData> _SceneObjectsOnExit;
    std::vector<InteractiveState> OnEnterInteractiveState;
    std::vector<InteractiveState> OnExitInteractiveState;
};

/// A tutorial: a settings asset of the bundle "tutorials", named as the tutorial is.
class TutorialData : public engine::Asset {
public:
    static void Describe(engine::Type<TutorialData>& type);

    std::vector<TutorialStep> _Steps;
    std::vector<InteractiveState> OnStartInteractiveState;
    std::vector<InteractiveState> OnEndInteractiveState;
    std::vector<SceneObjectData> _SceneObjectsOnEnter;
    std::vector<SceneObjectData> _SceneObjectsOnExit;
    bool _DoNotMarkTutorialComplete = false;
    bool _CanBeSkipped = false;
    /// These count as complete too when the player skips this one.
    std::vector<std::string> _TutorialsToSkip;
};

}  // namespace QuivaneGames::Tutorials
