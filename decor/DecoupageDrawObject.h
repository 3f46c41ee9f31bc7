#pragma once
// DecoupageDrawObject: a 3D decoupage sheet. It holds one ordinary object, the base, as its only child and shows
// further copies of it above it, the layers, each a little smaller, optionally cut to a shape, rotated, shifted
// and given a drop shadow. Only the base and the settings are saved: every layer is derived from them again.
// The base keeps its geometry in the sheet's own coordinates, which the sheet's transform places on the spread.
//
// Layer levels run from 0 (the base) to LayerCount - 1 (the top layer). A layer selector addresses the first
// layer (0), the top layer (1) or both ends (2). A width or height factor of 0 means "not set": the default
// spacing applies.
#include "objects/ContainerDo.h"
#include "platform/geom/O2DLtGeneral.h"

#include <array>
#include <atomic>
#include <mutex>
#include <vector>

class CPortholeDo;

class DecoupageDrawObject : public CContainerDo {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr int kContainerKind = 6;
    static constexpr int kMaxLayerCount = 11;
    static constexpr int kLastCropShape = 8;
    // The cap of the top layer's factor: the float result of 0.9 - 0.1.
    static constexpr float kTopFactorCap = 0.79999995f;
    // No factor falls below this, so that a layer never collapses to a point.
    static constexpr float kSmallestFactor = 0.1f;

    DecoupageDrawObject();
    // A sheet around base (which must not be in the tree).
    explicit DecoupageDrawObject(const CPtr<CBaseDo>& base);
    ~DecoupageDrawObject() override;

    // The base, or null when the sheet has none (a damaged file).
    CPtr<CBaseDo> GetBase() const;

    // ---- Settings (none of them redraws; callers do) ----
    quint16 GetAngle() const { return m_angle; }
    void SetAngle(quint16 degrees);
    bool GetCropShapeBase() const { return m_cropShapeBase; }
    void SetCropShapeBase(bool on);
    qint32 GetCropShapeType() const { return m_cropShapeType; }
    void SetCropShapeType(qint32 type);
    quint8 GetLayerCount() const { return m_layerCount; }
    // Above 11 stores 11, 0 stores 1; answers whether the count changed.
    bool SetLayerCount(int count);
    bool GetScaleLayers() const { return m_scaleLayers; }
    void SetScaleLayers(bool on);
    bool GetShowShadow() const { return m_showShadow; }
    void SetShowShadow(bool on);
    quint16 GetShadowAngle() const { return m_shadowAngle; }
    void SetShadowAngle(quint16 degrees);

    // Stored values of the first layer (selector 0 or 2) or the top layer (1), without defaults.
    float GetStoredLayerWidth(int selector) const;
    float GetStoredLayerHeight(int selector) const;
    float GetLayerXOffset(int selector) const;
    float GetLayerYOffset(int selector) const;
    // The stored factor of the addressed end, or its default.
    float GetLayerWidth(int selector) const;
    float GetLayerHeight(int selector) const;
    void SetLayerWidth(int selector, float value);
    void SetLayerHeight(int selector, float value);
    void SetLayerXOffset(int selector, float value);
    void SetLayerYOffset(int selector, float value);
    // Every stored factor: heights, widths, x and y offsets, each first then top.
    std::array<float, 8> GetStoredFactors() const;
    void SetStoredFactors(const std::array<float, 8>& factors);
    // Limits of the size handles.
    static float GetMaxLayerWidth(int selector);
    static float GetMaxLayerHeight(int selector);
    static float GetMinLayerWidth(int selector);
    static float GetMinLayerHeight(int selector);
    static bool IsFactorSet(float value);

    // ---- Derived layers ----
    float GetLayerWidthScale(int level) const;
    float GetLayerHeightScale(int level) const;
    // Scale, then the layer's rotation, then its shift in the free space, about the origin.
    O2DLtGeneral GetLayerTransform(int level);
    // The same, applied about the centre of the base.
    O2DLtGeneral GetLayerTransformAboutCentre(int level);
    // The layer's rotation in hundredths of a degree.
    int GetLayerRotation(int level) const;
    // Gives object the layers' drop shadow (replacing any drop shadow it has).
    void ApplyLayerShadow(CBaseDo& object) const;
    // The crop shapes, on the page, for the base's bounds (the base's own outline for shape 0).
    std::vector<CPtr<CBaseDo>> BuildCropCurves();
    // Separate page objects, one a level in level order: the base (unless excluded) and each layer, without the
    // layer rotation when unrotate is set. In crop mode a layer is a picture frame holding the base scaled
    // with the layer and cut to the scaled shape. No shadows.
    std::vector<CPtr<CBaseDo>> BuildLayerPieces(bool excludeBase, bool unrotate);
    // What the sheet draws, bottom to top, on the page. Kept until a setting, the base or the placement changes;
    // the pieces made then take over the shadow rasters of those they replace where the shape is the same (see
    // CDoFX::AdoptCache), so that moving a layer or the sheet blurs nothing again. A cut layer that moves over the
    // picture shows other pixels, whose transparent parts cast another shadow: its old shadow only stands in
    // during a drag.
    std::vector<CPtr<CBaseDo>> GetDrawPieces();
    // While set (the edits of a handle drag), a layer whose size changed draws its old shadow stretched to fit;
    // the edit that ends the drag clears it and the shadows are made again for the final sizes.
    void SetLiveEdit(bool live) { m_liveEdit = live; }
    bool IsLiveEdit() const { return m_liveEdit; }

    // ---- CBaseDo ----
    void Transform(const O2DLtGeneral& t) override;
    void TransformEffects(const O2DLtGeneral& t) override;
    unsigned GetPromptStringId() const override { return 0; }
    void GetOutline(O2DPolyPolyCurve& target, bool exact) override;
    void GetFlatOutline(O2DOutline& outline, int tolerance) override;
    void GetCurves(O2DPolyPolyCurve& curves) override;
    void ConvertToCurves(DrawObjectList& out) override;
    const O2DLtGeneral& GetLocalTransform() const override;
    QString GetSelectToolClass() const override;
    QString GetTypeName() const override;
    void CopyFrom(CBaseDo* other) override;
    void RenderContent(RenderTargetContext* context) override;
    void DrawContent(CRenderContextStack* stack) override;
    bool HitTest(const CPoint& point, int tolerance = 0, bool outlineOnly = false, bool lineAsThin = false,
                 bool forceInterior = false) override;
    void RecalcBounds() override;
    void InvalidateCachedGeometry() override;
    bool IsClosed() override { return true; }
    // The base's bounds in the sheet's own coordinates; empty without a base.
    CRect CalcBounds() const;

    // ---- Persistence ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    struct Factors {
        float first;
        float top;
    };
    // What the shape of every piece depends on beyond its transform: pieces of equal keys differ only by a move.
    struct PieceShapeKey {
        const CBaseDo* base = nullptr;
        CRect baseBounds;
        qint32 cropShapeType = 0;
        bool cropShapeBase = false;
        bool scaleLayers = false;
        bool operator==(const PieceShapeKey&) const = default;
    };
    // The drawn pieces with the transform that placed each (the base's own transform is not in it), and the one
    // that placed the picture it shows: the sheet's own for a cut layer, whose shape moves over the picture.
    struct DrawPieces {
        std::vector<CPtr<CBaseDo>> pieces;
        std::vector<O2DLtGeneral> placements;
        std::vector<O2DLtGeneral> contentPlacements;
        PieceShapeKey key;
    };
    PieceShapeKey CurrentShapeKey() const;
    void AdoptShadows(DrawPieces& made, DrawPieces& old) const;
    static float StepFactor(int level, int count, Factors ends);
    O2DLtGeneral LayerTransform(int level, bool rotate);
    CPtr<CPortholeDo> MakeCropFrame(const CPtr<CBaseDo>& content) const;
    void CopySettingsFrom(const DecoupageDrawObject& other);
    void DropDrawPieces();
    DrawPieces BuildDrawPieces();

    quint16 m_angle = 0;
    bool m_cropShapeBase = false;
    qint32 m_cropShapeType = 0;
    quint8 m_layerCount = 5;
    Factors m_height{0.0f, 0.0f};
    Factors m_width{0.0f, 0.0f};
    Factors m_xOffset{0.5f, 0.5f};
    Factors m_yOffset{0.5f, 0.5f};
    bool m_scaleLayers = false;
    bool m_showShadow = true;
    quint16 m_shadowAngle = 45;

    // Held while the pieces are made, so that the drawing threads of one pass make them once and share them
    // (taken before m_piecesLock, never while holding it).
    std::mutex m_buildLock;
    // Guards the three members below.
    mutable std::mutex m_piecesLock;
    DrawPieces m_drawPieces;
    // The pieces last drawn before a change, whose shadow rasters the next pieces may take over.
    DrawPieces m_retiredPieces;
    bool m_piecesValid = false;
    // Counts the changes, so that pieces made while one happened are used once and not kept.
    quint64 m_piecesGeneration = 0;
    std::atomic<bool> m_liveEdit{false};
};
