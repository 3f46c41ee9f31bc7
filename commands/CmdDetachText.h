#pragma once
// CCmdDetachText: takes the text out of the first selected shape and makes it an artistic text of its own, laid
// over the shape on the shape's layer ("Text as New Object"). Undo gives the shape its text back and takes the
// new text away. A selection whose first object carries no text does nothing.
#include "commands/CmdSelection.h"
#include "platform/kernel/Ptr.h"

class CArtTextDo;
class CCmdObjectInsert;
class CFilledDo;
class CTextAtt;

class CCmdDetachText : public CCmdSelection {
public:
    CCmdDetachText();
    ~CCmdDetachText() override;

    QString GetDescription(int maxLen) const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    // Not supported: null.
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // Whether the first performance found text to detach.
    bool HasResult() const { return m_insert != nullptr; }
    // The text made by the first performance; null before it or without a result.
    const CPtr<CArtTextDo>& GetText() const { return m_text; }

private:
    void FirstPerformance(CSelection& selection);

    CPtr<CFilledDo> m_shape;
    CPtr<CTextAtt> m_shapeText;
    CPtr<CArtTextDo> m_text;
    CPtr<CCmdObjectInsert> m_insert;
};
