#pragma once
// CStoryEditorFontFaceCombo: the face box of the Edit Text window, one item per installed family. Enter takes
// the first family that begins with the typed text.
#include "dialogs/StoryEditorCombo.h"
#include "platform/kernel/Ptr.h"

namespace Lettrix {
class CGlyphAttsDelta;
}

class CStoryEditorFontFaceCombo : public CStoryEditorCombo {
public:
    // Longest name the box's field takes.
    static constexpr int kMaxFaceLength = 32;

    explicit CStoryEditorFontFaceCombo(QWidget* parent = nullptr);

    void FillFaces();
    // Selects the first family beginning with face (case ignored); nothing changes when none does. True when
    // one was found.
    bool SelectFace(const QString& face);
    // The selected family; empty when none.
    QString GetChosenFace() const;
    // The glyph delta of a family: its name, character set and pitch.
    static CPtr<Lettrix::CGlyphAttsDelta> MakeFontDelta(const QString& face);

protected:
    bool OnEnter() override;
};
