#pragma once
// CTextSelectMt: the select tool for texts. Its context bar offers the text formatting controls (and the path
// presets for one artistic text or text on a path); no box is drawn round selected text while it rests; its
// buttons beside the selection edit the text, edit its letters or add it as a sentiment. While it is current its
// shortcuts are the text ones (Ctrl+I italicises the selected texts), but nothing is typed: single letters still
// pick tools.
#include "tools/SelectMt.h"

class CCmdUI;

class CTextSelectMt : public CSelectMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CTextSelectMt"); }
    std::vector<int> BuildContextBarCommands(int* helpTopic) const override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnViewSetFocus() override;
    int GetShortcutContext() const override;
    bool PassesTypingKeys() const override { return true; }
    void RenderSelectionBox(OrvexGDI::CAlphaBitmapRC* context, bool skipLarge) override;
    // Edit, Edit letters, Add as Sentiment, in the second call only; never the select tool's buttons.
    void AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after) override;

    // The path presets stay enabled while this tool is current.
    void OnUpdateTextPathPresets(CCmdUI* cmdUI);

protected:
    DECLARE_MESSAGE_MAP()
};
