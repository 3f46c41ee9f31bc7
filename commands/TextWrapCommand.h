#pragma once
// TextWrapCommand: gives every selected object the same text-wrap settings (style, side, distances) as one
// undoable step; undo gives each object back its own settings, custom outline included.
#include "commands/CmdSelection.h"
#include "objects/WrapOutline.h"

#include <vector>

class TextWrapCommand : public CCmdSelection {
public:
    // An object's wrap settings as the command keeps them.
    struct WrapState {
        bool custom = false;
        WrapOutline outline;
    };

    explicit TextWrapCommand(const WrapOutline& outline);
    TextWrapCommand(const TextWrapCommand& other);

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;

    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    void captureStates(CSelection& selection);
    void swapStates(CSelection& selection);

    std::vector<WrapState> m_new;
    std::vector<WrapState> m_old;
    bool m_captured = false;
};
