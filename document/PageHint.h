#pragma once
// CPageHint: a hint note of a spread, a short text with one of four icons at a point of the spread.
// CPageHints: a spread's hints in insertion order, which is also the drawing and hit-testing order.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Point.h"
#include "platform/win/Size.h"

#include <QString>

#include <vector>

class COGdiDrawContext;

namespace OrvexGDI {
class CLtBitmap;
class CRenderContextStack;
class RenderTargetContext;
}

class CPageHint : public OCObject, public virtual Kernel::CRefCount, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // Create: text "Hint", kind 0, at the origin.
    CPageHint();
    CPageHint(const CPageHint& other);
    CPageHint& operator=(const CPageHint&) = delete;

    // Inspect
    const CPoint& GetPosition() const { return m_position; }
    const QString& GetText() const { return m_hint; }
    int GetType() const { return m_type; }
    // The icon resource of the kind; 0 (none, draws nothing) outside 0 to 3.
    int GetIconId() const;
    // The icon of the kind, 32 by 32 pixels with transparency (shared); null for an unknown kind.
    CPtr<OrvexGDI::CLtBitmap> GetIcon() const;

    // Draw: the icon with its top left at the position, at its own pixel size whatever the zoom.
    void Draw(OrvexGDI::CRenderContextStack* stack) const;
    void Render(OrvexGDI::RenderTargetContext* context) const;

    // Change
    void SetPosition(const CPoint& position) { m_position = position; }
    void SetText(const QString& text) { m_hint = text; }
    void SetType(int type) { m_type = type; }

    // IPropHandler: "Position", "Hint", "Type".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    CPoint m_position;
    QString m_hint;
    int m_type = 0;
};

class CPageHints {
public:
    virtual ~CPageHints() = default;

    std::vector<CPtr<CPageHint>>& GetHints() { return m_hints; }
    const std::vector<CPtr<CPageHint>>& GetHints() const { return m_hints; }
    // Index of the first hint whose rectangle (position, size) holds the point, right and bottom edges out;
    // -1 when none does.
    int HitTest(const CPoint& point, const CSize& size) const;
    // Every hint in list order, when the context shows page hints.
    void Draw(const COGdiDrawContext& context) const;
    void Render(OrvexGDI::RenderTargetContext* context) const;

private:
    std::vector<CPtr<CPageHint>> m_hints;
};
