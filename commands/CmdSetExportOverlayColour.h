#pragma once
// CCmdSetExportOverlayColour: gives the export overlay (the first object of the selection) a marker colour;
// undo gives back the one it had.
#include "commands/CmdSelection.h"
#include "platform/win/WinTypes.h"

#include <optional>

class CCmdSetExportOverlayColour : public CCmdSelection {
public:
    CCmdSetExportOverlayColour(unsigned textId, COLORREF colour) : m_textId(textId), m_colour(colour) {}
    // A copy carries the new colour and no old one.
    CCmdSetExportOverlayColour(const CCmdSetExportOverlayColour& other);

    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override { return true; }
    CPtr<OCCmd> Clone() const override;

    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    unsigned m_textId;
    COLORREF m_colour;
    std::optional<COLORREF> m_oldColour;   // between a do and the next undo
};
