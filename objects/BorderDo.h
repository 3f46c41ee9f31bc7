#pragma once
// CBorderDo: a decorative band round a frame rectangle, drawn from one corner piece and one side piece (ordinary
// draw objects, usually pictures) placed at the four corners and repeated or stretched along the sides. Its own
// children, when it has any, are drawn after the band. Scaling the border grows its frame, not its band.
#include "objects/ContainerDo.h"

#include <array>

class CBorderDo : public CContainerDo {
public:
    static constexpr int kDefaultWidth = 72000;
    static constexpr int kSlotCount = 4;

    CBorderDo();
    ~CBorderDo() override;

    // Inspect
    int GetWidth() const { return m_width; }
    int GetStyle() const { return m_style; }
    bool GetTouching() const { return m_touching != 0; }
    const CRect& GetFrame() const { return m_frame; }
    const QString& GetName() const { return m_name; }
    // The piece in slot 0..3 (only slot 0 is drawn); null when empty or outside.
    CPtr<CBaseDo> GetCorner(int index) const;
    CPtr<CBaseDo> GetSide(int index) const;
    bool HasChildren() const { return GetCount() > 0; }

    // Change
    void SetWidth(int width);
    void SetStyle(int style) { m_style = style; }
    void SetTouching(bool on) { m_touching = on ? 1 : 0; }
    void SetFrame(const CRect& frame);
    void SetName(const QString& name) { m_name = name; }
    void SetCorner(const CPtr<CBaseDo>& piece, int index);
    void SetSide(const CPtr<CBaseDo>& piece, int index);
    // Width, style, name and copies of the other's pieces; frame and touching stay.
    void CopySettingsFrom(const CBorderDo& other);

    // CBaseDo
    void Transform(const O2DLtGeneral& t) override;
    unsigned GetPromptStringId() const override { return 33099; }
    void GetOutline(O2DPolyPolyCurve& target, bool exact) override;
    void ConvertToCurves(DrawObjectList& out) override;
    bool Supports3dEffects() override { return false; }
    bool SupportsGroupEffects() override { return false; }
    QString GetTypeName() const override;
    void CopyFrom(CBaseDo* other) override;
    void RenderContent(RenderTargetContext* context) override;
    void DrawContent(CRenderContextStack* stack) override;
    bool HitTest(const CPoint& point, int tolerance = 0, bool outlineOnly = false, bool lineAsThin = false,
                 bool forceInterior = false) override;
    void RecalcBounds() override;

    // CDoContainer
    bool AcceptsKind(int) const { return false; }
    int GetContainerClass() const override { return 1; }
    void ChildrenChanged() override {}
    // The frame grows to hold the children.
    void ContentChanged() override;

    // Persist
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
    QString GetRuntimeClassName() const override;

private:
    // The band's outer rectangle (local units).
    CRect GetOuter() const;
    // Every piece of the band as a placed clone, in local units; thick: pieces as wide as the band.
    DrawObjectList PlacedPieces(bool thick);

    int m_width = kDefaultWidth;
    int m_style = 0;
    quint32 m_touching = 0;
    CRect m_frame;
    std::array<CPtr<CBaseDo>, kSlotCount> m_corners;
    std::array<CPtr<CBaseDo>, kSlotCount> m_sides;
    QString m_name;
};
