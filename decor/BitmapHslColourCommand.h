#pragma once
// BitmapHslColourCommand: switches the "HSLFill" option of the selection's pictures (pictures cropped by a frame
// included). With the option on, a recoloured picture keeps its lightness and takes only the hue and saturation
// of the colour. Do, undo and redo all write the stored value and then invert it, so undo writes the opposite of
// what do wrote to every picture.
#include "commands/CmdSelection.h"

class BitmapHslColourCommand : public CCmdSelection {
public:
    explicit BitmapHslColourCommand(bool value);
    BitmapHslColourCommand(const BitmapHslColourCommand& other);
    ~BitmapHslColourCommand() override;

    // The value the next application writes.
    bool GetValue() const { return m_value; }

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override { return true; }
    bool CanRepeat(IOCCmdTarget*) const override { return false; }
    bool Merge(OCCmd*) override { return false; }
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    // Only a selection holding at least one picture.
    bool CanApplyTo(const CSelection* selection) const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // Whether every picture of the selection already has the option on (true when there is none).
    static bool AllPicturesUseHsl(const CSelection& selection);

private:
    void apply(CSelection& selection);

    bool m_value = true;
};
