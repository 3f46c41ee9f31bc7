#pragma once
// CArtTextMt: the artistic text tool. A drag makes a line of text whose font size is the drag's height (Shift
// also stretches the letters to the dragged width); a click makes one at the default size. While the drag runs
// a letter "A" in the default font is shown stretched to it. Entered through "Edit" it offers a "Back" button
// beside the selection, until it is next chosen. The path text tool is of its kind.
#include "tools/TextMt.h"

#include "platform/geom/O2DPolyPolyCurve.h"

class CArtTextDo;

class CArtTextMt : public CTextMt {
public:
    static constexpr int kCmdBack = 2799;

    explicit CArtTextMt(QString className = QStringLiteral("CArtTextMt"));
    ~CArtTextMt() override;

    void OnActivate() override;
    void ShowBackButton(bool show);
    bool IsBackButtonShown() const { return m_backButton; }

    bool CreatesArtText() const override { return true; }
    CPtr<CBaseDo> CreateObject(const CRect& spreadRect, UINT flags, bool click) override;
    QString GetObjectKindName() const override;
    void AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after) override;
    // The text tool's bar, with the text-path presets while one artistic text or text on a path is selected.
    void BuildContextBar() override;
    // While a new text is dragged out, the font size it will have: the drag's height, or the default size
    // while the drag is still a click.
    QString GetDragLabelText() const override;

    // Sizes a new artistic text for a spread rectangle: the font size is its height (the default size for a
    // click), and with Shift (flags) its letters are stretched so that the sample letter fills its width.
    void InitArtText(UINT flags, const CRect& spreadRect, bool click, CArtTextDo& object);
    // The sizing alone, for a text that already has its defaults (a new run of text on a path).
    void SizeTextFromDrag(UINT flags, const CRect& spreadRect, bool click, CTextAtt& text);
    // The sample letter's outline and the rectangle it stands for (font size high, the letter's width wide),
    // in the default font of the document's artistic text.
    void PrepareArtTextOutline();
    void PrepareCreationOutline() override { PrepareArtTextOutline(); }
    const O2DPolyPolyCurve& GetCreationOutline() const { return m_outline; }
    const CRect& GetReferenceRect() const { return m_reference; }

protected:
    void RenderCreationOutline(OrvexGDI::CAlphaBitmapRC& context, const CRect& spreadRect) const override;
    int GetHelpTopic(bool empty) const override { return empty ? 2 : 3; }

private:
    bool m_backButton = false;
    O2DPolyPolyCurve m_outline;
    CRect m_reference;
};
