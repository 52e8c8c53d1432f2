#pragma once

#include "engine/canvas/Graphic.h"

namespace engine {

/// Draws the caret and the selection of an input field, which makes one for itself below its label.
class CaretGraphic : public Graphic {
public:
    /// In local units.
    void Place(Rect caret, std::vector<Rect> selection, Color selectionColor);
    bool IsLit() const { return mLit; }
    void SetLit(bool lit);

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    Rect mCaret;
    std::vector<Rect> mSelection;
    Color mSelectionColor;
    bool mLit = false;
};

}  // namespace engine
