#pragma once
// CPlaceable: something waiting to be put into a rectangle on a spread (imported pictures, pasted objects).
// Placing it fits its content into the rectangle and inserts it into the document as an undoable insertion.
#include "platform/win/Rect.h"

#include <QString>

class CBaseDo;
class CVantilView;

class CPlaceable {
public:
    virtual ~CPlaceable() = default;
    // Text for the status bar.
    virtual QString GetDescription() const;
    // Fits the content into rect (spread coordinates) and inserts it on the spread; false when nothing was
    // placed.
    virtual bool Place(CVantilView* view, int spreadIndex, const CRect& rect, int position);

    // Insertions say "Paste" when set, else "Insert Picture".
    bool IsPaste() const { return m_paste; }
    void SetPaste(bool paste) { m_paste = paste; }

protected:
    CPlaceable() = default;

private:
    bool m_paste = true;
};
