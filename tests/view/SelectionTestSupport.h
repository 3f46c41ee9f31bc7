#pragma once
// Fixtures for the selection and hit-test tests: a box-shaped draw object that can stand for other kinds, and
// a document with one or two spreads.
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "support/DrawObjectTestStub.h"

#include <QString>

#include <vector>

class CSelTestBox : public CTestStubDo {
public:
    CSelTestBox() = default;
    explicit CSelTestBox(const CRect& box, bool filled = true) : m_box(box), m_filled(filled) {}

    // Makes the object answer the class name of another kind (export overlay, picture, ...).
    void SetKind(const QString& className) { m_kind = className; }
    // Rotates or shears the object in its own axes: its frame stays the untransformed box.
    void SetLocalTransform(const O2DLtGeneral& t);
    int GetDiscards() const { return m_discards; }
    // Every box that draws itself appends itself here.
    static std::vector<const CSelTestBox*>& DrawLog();

    QString GetRuntimeClassName() const override;
    const O2DLtGeneral& GetLocalTransform() const override { return m_local; }
    CRect GetFrameRect() override { return m_box; }
    bool HitTest(const CPoint& point, int tolerance, bool outlineOnly, bool lineAsThin,
                 bool forceInterior) override;
    void GetFlatOutline(O2DOutline& outline, int tolerance) override;
    void GetCurves(O2DPolyPolyCurve& curves) override;
    void ConvertToCurves(DrawObjectList&) override {}
    void DrawContent(CRenderContextStack*) override { DrawLog().push_back(this); }
    void RecalcBounds() override;
    void CopyFrom(CBaseDo* other) override;
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
    void DiscardFreezeCache() override;

private:
    CRect PageRect() const;

    CRect m_box;
    bool m_filled = true;
    QString m_kind;
    O2DLtGeneral m_local;
    int m_discards = 0;
};

CPtr<CSelTestBox> MakeBox(int left, int top, int right, int bottom, bool filled = true);

// A document of two spreads; objects go on the current layer of the first unless said otherwise.
struct SelectionDoc {
    SelectionDoc();
    ~SelectionDoc();

    CPtr<CSelTestBox> AddBox(const CRect& box, int spreadIndex = 0);
    CSpread& Spread(int index) const { return *doc.GetSpread(index); }
    CLayer& CurrentLayer(int index = 0) const { return *Spread(index).GetCurrentLayer(); }
    CLayer& Background(int index = 0) const { return *Spread(index).GetLayer(0); }

    CVantilDoc doc;
};
