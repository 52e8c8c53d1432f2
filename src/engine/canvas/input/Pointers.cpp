/*
 * Turns finger, hover and wheel reports into handler calls on scene objects. Each finger id has a
 * Pointer that lives on between reports. A move finds what is under it and sends exits and enters;
 * a press then picks the objects that will hear the release, the click and the drag, and these
 * stay picked wherever the pointer goes. Route always moves first, as pressing, dragging and
 * releasing read the hit and the delta that the move left.
 */
#include "engine/canvas/input/Pointers.h"

#include "engine/canvas/EnabledComponent.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/input/Focus.h"
#include "engine/canvas/input/Handlers.h"
#include "engine/canvas/render/CanvasItems.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr double kMultiClickSeconds = 0.3;

int gDragThreshold = 10;

Ref<SceneObject> ParentOf(const Ref<SceneObject>& object) {
    const Ref<Transform> parent = object->GetTransform()->Parent();
    return parent ? parent->Owner() : nullptr;
}

/// The nearest object, from this one upwards, with an enabled handler of any of the kinds.
template <typename... Handlers>
Ref<SceneObject> Nearest(Ref<SceneObject> object) {
    // Goes on only while every kind is missing, so one enabled handler is enough. An empty
    // reference comes back empty.
    while (object && (... && (EnabledComponent<Handlers>(*object->GetTransform()) == nullptr))) {
        object = ParentOf(object);
    }
    return object;
}

/// One finger or the mouse, and the objects it is dealing with.
class Pointer {
public:
    explicit Pointer(int id) { mEvent.pointerId = id; }

    void MoveTo(Vec2 position) {
        mEvent.delta = position - std::exchange(mEvent.position, position);
        Hover(Pointers::HitTest(position));
    }

    void Press() {
        const Ref<SceneObject> hit = mEvent.hit;
        // Compared before the old press is overwritten. Each gap counts from the press before, so
        // presses on one object at 0, 0.2 and 0.4 seconds give 1, 2 and 3.
        const bool repeats =
            hit == mEvent.pressHit && Time::UnscaledSeconds() - mPressTime < kMultiClickSeconds;
        mEvent.clickCount = repeats ? mEvent.clickCount + 1 : 1;
        // The jump to the place of the press is not a movement of the press.
        mEvent.delta = Vec2(0);
        mEvent.pressPosition = mEvent.position;
        mEvent.pressHit = hit;
        mPressTime = Time::UnscaledSeconds();
        mPressed = Nearest<PointerDownHandler, PointerUpHandler>(hit);
        mClicked = Nearest<PointerClickHandler>(hit);
        mDragged = Nearest<DragHandler>(hit);

        const Ref<SceneObject> selected = Focus::Selected();
        const bool isInside = selected && hit && hit->GetTransform()->IsWithin(*selected->GetTransform());
        // Done before OnPointerDown, so that a control selecting itself there is not deselected
        // again.
        if (selected && !isInside && !Nearest<FocusKeeper>(hit)) {
            Focus::Select(nullptr);
        }
        NotifyHandlers(mPressed, &PointerDownHandler::OnPointerDown, mEvent);
        NotifyHandlers(mDragged, &DragHandler::OnPrepareDrag, mEvent);
    }

    void Drag() {
        if (!mDragged || mEvent.delta == Vec2(0)) {
            return;
        }
        if (!mEvent.isDragging && HasPassedThreshold()) {
            BeginDrag();
        }
        // Not an alternative to the step above: the movement that begins the drag is also its
        // first OnDrag.
        if (mEvent.isDragging) {
            NotifyHandlers(mDragged, &DragHandler::OnDrag, mEvent);
        }
    }

    void Release(bool mayClick) {
        const Ref<SceneObject> clicked = std::exchange(mClicked, nullptr);
        // The release must lead to the same click handler as the press. Sliding from a button's
        // label to its icon still clicks, sliding off the button does not.
        const bool clicks = mayClick && clicked == Nearest<PointerClickHandler>(mEvent.hit);
        NotifyHandlers(std::exchange(mPressed, nullptr), &PointerUpHandler::OnPointerUp, mEvent);
        if (clicks) {
            NotifyHandlers(clicked, &PointerClickHandler::OnPointerClick, mEvent);
        }
        // Emptied even if the press never became a drag, in which case OnEndDrag is not called.
        if (const Ref<SceneObject> dragged = std::exchange(mDragged, nullptr); mEvent.isDragging) {
            NotifyHandlers(dragged, &DragHandler::OnEndDrag, mEvent);
        }
        // Reset only now, so that the handlers above can tell whether the press was a drag.
        mEvent.isDragging = false;
        // Sends the exits for everything still entered, as a lifted finger is over nothing.
        Hover(nullptr);
    }

private:
    void Hover(const Ref<SceneObject>& hit) {
        mEvent.hit = hit;
        std::vector<Ref<SceneObject>> chain;
        for (Ref<SceneObject> object = hit; object; object = ParentOf(object)) {
            chain.push_back(object);
        }
        // Only the difference between the two chains is told. Moving between two buttons of one
        // panel exits the first and enters the second, while the panel hears nothing.
        const std::vector<Ref<SceneObject>> before = std::exchange(mEntered, chain);
        for (const Ref<SceneObject>& object : before) {
            if (std::find(chain.begin(), chain.end(), object) == chain.end()) {
                NotifyHandlers(object, &PointerExitHandler::OnPointerExit, mEvent);
            }
        }
        for (const Ref<SceneObject>& object : chain) {
            if (std::find(before.begin(), before.end(), object) == before.end()) {
                NotifyHandlers(object, &PointerEnterHandler::OnPointerEnter, mEvent);
            }
        }
    }

    bool HasPassedThreshold() const {
        const auto* handler = EnabledComponent<DragHandler>(*mDragged->GetTransform());
        // With a threshold of 10, a move from (0, 0) to (6, 8) is just enough.
        return (handler != nullptr && !handler->UsesDragThreshold()) ||
               glm::distance(mEvent.position, mEvent.pressPosition) >= static_cast<float>(gDragThreshold);
    }

    void BeginDrag() {
        mEvent.isDragging = true;
        // A list that starts to scroll takes the press from a button inside it: the button hears
        // OnPointerUp and gets no click. An object that handles both the drag and the click keeps
        // its click.
        if (mClicked != mDragged) {
            mClicked = nullptr;
        }
        if (mPressed != mDragged) {
            NotifyHandlers(std::exchange(mPressed, nullptr), &PointerUpHandler::OnPointerUp, mEvent);
        }
        NotifyHandlers(mDragged, &DragHandler::OnBeginDrag, mEvent);
    }

    PointerEvent mEvent;
    double mPressTime = 0;
    std::vector<Ref<SceneObject>> mEntered;
    Ref<SceneObject> mPressed;
    Ref<SceneObject> mClicked;
    Ref<SceneObject> mDragged;
};

/// The mouse shares the first finger's id.
Pointer& PointerWith(int id) {
    // Never destroyed, so that a module in static storage can still use it as the process exits.
    static std::map<int, Pointer>& pointers = *new std::map<int, Pointer>;
    // Made on first use and kept, which lets the click count span presses. Adding other ids does
    // not move a map's entries, so the reference stays good.
    return pointers.try_emplace(id, id).first->second;
}

bool Hits(const CanvasItems& items, const CanvasItems::Item& item, Vec2 point) {
    const Transform& transform = *item.graphic->GetTransform();
    const auto local = ScreenMatrix(transform, item.view).ToLocal(point);
    // A point at 80 with a hit scale of 2 is tested as 40, so a larger scale widens the area that
    // can be hit.
    if (!local || !transform.LocalRect().Contains(*local / item.graphic->HitScale())) {
        return false;
    }
    // Clips nest, and the point must lie inside each one out to the outermost.
    for (int clip = item.clip; clip != CanvasItems::kNoClip; clip = items.ClipAt(clip).outer) {
        if (!items.ClipAt(clip).shape.Contains(point)) {
            return false;
        }
    }
    return true;
}

}  // namespace

Ref<SceneObject> Pointers::HitTest(Vec2 point) {
    CanvasItems items;
    items.Collect(CanvasItems::Purpose::HitTesting);
    const auto all = items.Items();
    // Later items lie on top, so the search runs from the back.
    const auto top = std::find_if(all.rbegin(), all.rend(),
                                  [&](const CanvasItems::Item& item) { return Hits(items, item, point); });
    return top != all.rend() ? top->graphic->Owner() : nullptr;
}

int Pointers::DragThreshold() {
    return gDragThreshold;
}

void Pointers::SetDragThreshold(int pixels) {
    gDragThreshold = pixels;
}

void Pointers::Route(const report::Finger& finger) {
    Pointer& pointer = PointerWith(finger.id);
    pointer.MoveTo(finger.position);
    if (finger.phase == TouchPhase::Began) {
        pointer.Press();
        return;
    }
    // Comes before the release, so that movement reported with the lift still counts and may even
    // begin a drag that ends at once.
    pointer.Drag();
    if (finger.phase == TouchPhase::Ended || finger.phase == TouchPhase::Canceled) {
        pointer.Release(finger.phase == TouchPhase::Ended);
    }
}

void Pointers::Route(const report::Hover& hover) {
    PointerWith(0).MoveTo(hover.position);
}

void Pointers::Route(const report::Wheel& wheel, Vec2 position) {
    // A fresh event with its own hit test, so the wheel leaves the pointers' presses and hovers
    // alone.
    const PointerEvent event{.position = position, .scroll = wheel.notches, .hit = HitTest(position)};
    NotifyHandlers(Nearest<ScrollHandler>(event.hit), &ScrollHandler::OnScroll, event);
}

}  // namespace engine
