#pragma once
// CDoPane: a window that previews one draw object, fitted 10 pixels inside its client (aspect kept when asked)
// on the window's background.
#include "platform/kernel/Ptr.h"
#include "platform/ui/Wnd.h"

class CBaseDo;
class QPainter;

class CDoPane : public CWnd {
public:
    CDoPane();
    ~CDoPane() override;

    // Keeps a counted reference (the previous one goes) and repaints.
    void SetObject(const CPtr<CBaseDo>& object);
    const CPtr<CBaseDo>& GetObject() const { return m_object; }
    void SetKeepAspectRatio(bool keep) { m_keepAspectRatio = keep; }
    bool GetKeepAspectRatio() const { return m_keepAspectRatio; }

    // rect narrowed to the object's proportions and centred, when aspect is kept and the object has an extent.
    void FitAspect(CRect& rect) const;
    // The same for bounds of width w and height h; nothing for an empty extent.
    static void FitAspect(CRect& rect, int w, int h);
    // The background, then the object fitted into rect.
    void DrawObject(QPainter& painter, const CRect& rect) const;

protected:
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    CPtr<CBaseDo> m_object;
    bool m_keepAspectRatio = false;
};
