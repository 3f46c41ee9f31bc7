#pragma once
// CFrameTextMt: the frame text tool. A drag makes a text frame of the dragged rectangle (Shift makes it square
// on its larger side); a double click makes a two-inch square one. A click alone makes nothing.
#include "tools/TextMt.h"

class CFrameTextMt : public CTextMt {
public:
    // The side of a frame made without a drag: two inches.
    static constexpr int kDefaultSide = 144000;

    CFrameTextMt();
    ~CFrameTextMt() override;

    bool CreatesArtText() const override { return false; }
    CPtr<CBaseDo> CreateObject(const CRect& spreadRect, UINT flags, bool click) override;
    QString GetObjectKindName() const override;
    // The rectangle a frame is made for: the default square from its left-top corner for a click, square on
    // its larger side with Shift (flags).
    static CRect FrameRect(const CRect& spreadRect, UINT flags, bool click);

protected:
    int GetHelpTopic(bool empty) const override { return empty ? 4 : 5; }
};
