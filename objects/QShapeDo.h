#pragma once
// CQShapeDo: the quick shape. A filled object whose outline is not stored but built on demand by its shape
// description from a preset type and up to four handle values. Scaling never stretches the outline: it becomes
// a new fit rectangle, so the shape is rebuilt at its new size with its handle proportions.
#include "objects/FilledDo.h"

#include <functional>
#include <memory>
#include <vector>

class CQuickShapeInfo;
class OCUnit;

class CQShapeDo : public CFilledDo {
    OC_DECLARE_DYNCREATE()
public:
    // Preset types 0..kLastType; anything above is taken as the last.
    static constexpr int kLastType = 33;
    // Below this width or height (1/72000 inch) the shape is built in a design box and scaled down.
    static constexpr int kSmallSide = 600;
    // The longer side of that design box.
    static constexpr int kDesignSide = 30000;

    // Create: a rectangle description (type 0) whose handle values stay 0 until something resets them.
    CQShapeDo();
    ~CQShapeDo() override;

    // ---- Overrides ----
    void Transform(const O2DLtGeneral& t) override;
    void GetCurves(O2DPolyPolyCurve& curves) override;
    const O2DLtGeneral& GetLocalTransform() const override;
    QString GetTypeName() const override;
    void CopyFrom(CBaseDo* other) override;
    bool IsShapeClosed() const override;
    CRect GetExtraBounds() override;
    // The outline built without placement plus the fit rectangle, in the description's space.
    CRect GetFrameRect() override;
    QString GetSelectToolClass() const override;
    // The outline's nodes on the page and the centre; shapes whose nodes miss their extent add box corners.
    void GetKeyPoints(O2DArrayPoint& points) override;

    // ---- Operations of its own, slot order ----
    virtual int GetShapeTypeCount() const;
    // Whether a new object of this shape is filled: the description says so and the shape is closed.
    virtual bool IsFilledByDefault() const;
    // Replaces the description by a new one of type (its handles at 0) and returns it; null for an unknown type.
    virtual CQuickShapeInfo* CreateShapeInfo(int type);
    // The preset type at a position of the object's type group.
    virtual int GetShapeTypeAt(int index) const;

    // ---- Type and placement ----
    int GetShapeType() const { return m_type; }
    const CQuickShapeInfo& GetShapeInfo() const { return *m_info; }
    // Changes the type keeping the page rectangle and resetting every handle. A type above kLastType is a
    // failed check and taken as kLastType; a negative one is a failed check and taken as 0.
    void SetShapeType(int type);
    // Builds the shape in pageRect (small rectangles in the design box), then places it by transform.
    void FitShapeToRect(const CRect& pageRect, const O2DLtGeneral& transform);
    // Appends the outline built in the fit rectangle and placed by transform; nothing for an empty fit rectangle.
    void BuildCurves(O2DPolyPolyCurve& out, const O2DLtGeneral& transform) const;

    // GetFrameRect; withLine adds what a line style other than none covers.
    CRect GetFrameRect(bool withLine);

    // The context commands: "Edit" first, unless a quick-shape tool is current in the active view.
    void GetContextCommands(std::vector<int>& commands) const override;
    // Installed by the interface: whether the active view's current tool is a quick-shape tool.
    static void SetQuickShapeToolQuery(std::function<bool()> query);

    // ---- Handles (indexes below GetHandleCount) ----
    int GetHandleCount() const;
    int GetHandleValue(int i) const;
    int GetHandleSide(int i) const;
    bool HasHandleOnSide(int side) const;
    void GetHandleTooltip(QString& out, int i) const;
    // Stores the value clamped to 0..range.
    void SetHandleValue(int i, int value);
    // Handle i to its default; every handle for i < 0.
    void ResetHandles(int i);
    // The fit rectangle grown by half the line width; the slider tracks run just outside it.
    CRect GetHandleTrackRect();
    // A track runs from (left, top) to (right, bottom) of the rectangle given, in the description's space.
    CPoint GetHandlePoint(int i, const CRect& track) const;
    // The value the point stands for along the track (measured along its longer direction), clamped. A track
    // without length or a handle without range leaves the value as it is.
    void SetHandleFromPoint(int i, const CRect& track, const CPoint& point);
    // The handle's value in the unit the kind shows it in; false (out untouched) for an index outside the handles.
    bool GetHandleAsUnit(int i, OCUnit& out) const;
    // Sets the handle from a value in its unit; false (nothing changed) for an index outside the handles.
    bool SetHandleFromUnit(int i, const OCUnit& value);
    // Locks or unlocks the geometry; with recordSize the fit rectangle's size becomes the true size.
    void SetGeometryLock(bool lock, bool recordSize);

    // ---- Persistence: the filled object's properties, "TypeId", then the description's keys ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    // The grid is drawn with its open curves filled.
    bool FillsUnclosed() const override;
    // A transform moves its scale into the fit rectangle; a kind may hold that rectangle to a size of its own,
    // and what it holds back stays in the object's transform. By default every scale is taken.
    virtual void HoldTransformedFit(CRect&) const {}

private:
    // Mapping from the normalised fit rectangle, in which kinds build, to the stored one.
    O2DLtGeneral NormalToStored() const;
    void StoreHandleValue(int i, int value);
    int HandleRange(int i) const;

    std::unique_ptr<CQuickShapeInfo> m_info;
    int m_type = 0;
    QString m_typeName;
};
