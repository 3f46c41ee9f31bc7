#pragma once
// CChain: the items a chain line lays along its path and how it lays them: the gap between them, how many times
// each is laid before the next one's turn (dabs), their distance off the path and to which side, the order they
// take, their scale and turn (each with a step from one item to the next) and whether they turn with the path.
// The program supplies the items (its display lists); this module places them.
#include "platform/kernel/IPropHandler.h"
#include "platform/win/Rect.h"

#include <cstddef>
#include <memory>

class O2DLtBase;
class O2DLtGeneral;
typedef struct _cairo cairo_t;

namespace OrvexGDI {

class CColourVisitor;

class CChain : public virtual IPropHandler {
public:
    static constexpr double kDefaultSpacing = 36000.0;

    // spacing: the gap between neighbouring items, in document units.
    explicit CChain(double spacing = kDefaultSpacing);
    ~CChain() override;
    virtual std::unique_ptr<CChain> Clone() const = 0;

    // Items
    virtual int GetCount() const = 0;
    // The bounds of item i in its own units, mapped by t.
    virtual CRect GetItemBounds(const O2DLtGeneral& t, int i) const = 0;
    // Draws item i into cr, its own units mapped by t into cr's user space.
    virtual void DrawItem(cairo_t* cr, const O2DLtGeneral& t, int i) const = 0;
    // Same items and spacing.
    virtual bool IsEqual(const CChain& other) const = 0;
    virtual size_t GetHash() const = 0;

    // Attributes of the items
    virtual bool VisitAttributes(CColourVisitor&) { return false; }
    virtual void Transform(const O2DLtBase&) {}

    enum OffsetType { OffsetLeft = 0, OffsetRight = 1, OffsetAlternate = 2, OffsetRandom = 3 };
    enum OrderType { OrderSequential = 0, OrderRandom = 1, OrderByDirection = 2 };
    static constexpr double kMinSpacing = 0.01;
    static constexpr double kMinScale = 0.001;   // percent
    static constexpr double kMaxScale = 1000.0;  // percent
    static constexpr int kMaxCount = 2147483647;

    double GetSpacing() const { return m_spacing; }
    void SetSpacing(double spacing) { m_spacing = spacing; }
    // Each item is laid this many times in a row (at least once).
    int GetDabs() const { return m_dabs; }
    void SetDabs(int dabs) { m_dabs = dabs < 1 ? 1 : dabs; }
    // Distance of the items' centres off the path, in document units (not below 0).
    int GetOffset() const { return m_offset; }
    void SetOffset(int offset) { m_offset = offset < 0 ? 0 : offset; }
    int GetOffsetType() const { return m_offsetType; }
    void SetOffsetType(int type) { m_offsetType = type >= OffsetLeft && type <= OffsetRandom ? type : OffsetLeft; }
    int GetOrderType() const { return m_orderType; }
    void SetOrderType(int type) { m_orderType = type >= OrderSequential && type <= OrderByDirection ? type : OrderSequential; }
    // The first item's scale and the factor from one item to the next, both in percent (100 keeps the size).
    double GetScale() const { return m_scale; }
    void SetScale(double percent) { m_scale = ClampScale(percent); }
    double GetScaleIncrement() const { return m_scaleIncrement; }
    void SetScaleIncrement(double percent) { m_scaleIncrement = ClampScale(percent); }
    // The first item's turn and the turn added from one item to the next, in degrees (not below 0).
    int GetRotation() const { return m_rotation; }
    void SetRotation(int degrees) { m_rotation = degrees < 0 ? 0 : degrees; }
    int GetRotationIncrement() const { return m_rotationIncrement; }
    void SetRotationIncrement(int degrees) { m_rotationIncrement = degrees < 0 ? 0 : degrees; }
    // Whether the items turn with the path (else they keep the page's upright).
    bool IsFollowPath() const { return m_followPath; }
    void SetIsFollowPath(bool follow) { m_followPath = follow; }

    // Every setting above equal.
    bool SameSettings(const CChain& other) const;
    size_t SettingsHash() const;
    // A scale inside the accepted range (a non-number gives 100).
    static double ClampScale(double percent);

protected:
    CChain(const CChain&) = default;
    CChain& operator=(const CChain&) = default;

private:
    double m_spacing;
    int m_dabs = 1;
    int m_offset = 0;
    int m_offsetType = OffsetLeft;
    int m_orderType = OrderSequential;
    double m_scale = 100.0;
    double m_scaleIncrement = 100.0;
    int m_rotation = 0;
    int m_rotationIncrement = 0;
    bool m_followPath = true;
};

} // namespace OrvexGDI

using OrvexGDI::CChain;
