#pragma once
// CImageSliceDo: an image slice, an upright rectangle that becomes a cell of a web page's table, with a link, a
// text and rollover states. It stays upright under every transform: a turned slice becomes the rectangle that
// encloses the turned one.
#include "objects/WebDo.h"

class CImageSliceDo : public CWebDo {
    OC_DECLARE_DYNCREATE()
public:
    // Rollover states, one bit each; a layer of the same web state holds the artwork of each.
    enum State : quint32 { Normal = 1, Over = 2, Down = 4, DownOver = 8 };
    static constexpr quint32 kAllStates = 15;
    // Look of a new slice (COLORREF, alpha).
    static constexpr COLORREF kColour = 0xFFC080;
    static constexpr BYTE kBrushAlpha = 64;

    CImageSliceDo();
    explicit CImageSliceDo(const CRect& rect);

    // A set read or given is kept to the four states, Normal always among them.
    static quint32 CleanStates(quint32 states) { return (states & kAllStates) | Normal; }
    quint32 GetStates() const { return m_states; }
    void SetStates(quint32 states) { m_states = CleanStates(states); }
    bool IsInitDown() const { return m_initDown; }
    void SetInitDown(bool down) { m_initDown = down; }

    // The rectangle on the page (spread units).
    CRect GetSliceRect() const;

    QString GetPopupMenuName() const override;
    unsigned GetPromptStringId() const override;
    QString GetTypeName() const override;
    void Transform(const O2DLtGeneral& t) override;
    void CopyFrom(CBaseDo* other) override;

    // Persistence: the web object's, then "States" (when not 1) and "InitDown" (when set). A curve read from a
    // file that is no rectangle becomes its bounding rectangle.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    // Replaces the curve with the closed rectangle of r, both transforms at identity.
    void setRectangle(const CRect& r);

    quint32 m_states = Normal;
    bool m_initDown = false;
};
