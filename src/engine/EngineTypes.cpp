#include "engine/EngineTypes.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/MeshRenderer.h"
#include "engine/canvas/ParticleEffect.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/input/Focus.h"
#include "engine/canvas/layout/Fitters.h"
#include "engine/canvas/layout/LayoutElement.h"
#include "engine/canvas/layout/LayoutGroup.h"
#include "engine/controls/Button.h"
#include "engine/controls/Dropdown.h"
#include "engine/controls/InputField.h"
#include "engine/controls/ScrollView.h"
#include "engine/controls/Scrollbar.h"
#include "engine/controls/Slider.h"
#include "engine/controls/Toggle.h"
#include "engine/physics/Physics.h"
#include "engine/text/Font.h"
#include "engine/text/Text.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterType<AudioMixer>();
    RegisterType<AudioMixerGroup>();
    RegisterType<AudioSource>();

    RegisterType<AspectFitter>();
    RegisterType<Camera>();
    RegisterType<Canvas>();
    RegisterType<CanvasGroup>();
    RegisterType<CanvasScaler>();
    RegisterType<Collider>();
    RegisterType<ContentFitter>();
    RegisterType<FocusKeeper>();
    RegisterType<GridLayout>();
    RegisterType<HorizontalLayout>();
    RegisterType<Image>();
    RegisterType<LayoutElement>();
    RegisterType<Mask>();
    RegisterType<Material>();
    RegisterType<MeshRenderer>();
    RegisterType<ParticleEffect>();
    RegisterType<RawImage>();
    RegisterType<Raycaster>();
    RegisterType<RectMask>();
    RegisterType<RigidBody>();
    RegisterType<SafeAreaFitter>();
    RegisterType<VerticalLayout>();

    RegisterType<Animator>();
    RegisterType<Button>();
    RegisterType<Dropdown>();
    RegisterType<Font>();
    RegisterType<InputField>();
    RegisterType<Scrollbar>();
    RegisterType<ScrollView>();
    RegisterType<Slider>();
    RegisterType<Text>();
    RegisterType<Toggle>();
    RegisterType<ToggleGroup>();
}

}  // namespace engine
