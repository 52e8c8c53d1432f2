/*
 * Draws either the selection's rectangles or the caret, and asks for a new mesh when they are
 * placed or the caret is switched.
 */
#include "engine/controls/CaretGraphic.h"

namespace engine {

void CaretGraphic::Place(Rect caret, std::vector<Rect> selection, Color selectionColor) {
    mCaret = caret;
    mSelection = std::move(selection);
    mSelectionColor = selectionColor;
    InvalidateMesh();
}

void CaretGraphic::SetLit(bool lit) {
    if (std::exchange(mLit, lit) != lit) {
        InvalidateMesh();
    }
}

void CaretGraphic::BuildMesh(Mesh& mesh) {
    for (const Rect& line : mSelection) {
        mesh.AddQuad(line.Min(), line.Max(), Color32::From(mSelectionColor));
    }
    // A selection replaces the caret, lit or not.
    if (mLit && mSelection.empty()) {
        mesh.AddQuad(mCaret.Min(), mCaret.Max(), Color32::From(GetColor()));
    }
}

}  // namespace engine
