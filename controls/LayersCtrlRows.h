#pragma once
// The rows of the layers control: a layer, a container with its children below it, and any other object.
#include "controls/LayersCtrl.h"

class CContainerDo;

// A layer: always a top-level row.
class CGridLayerCategory : public OrvexUiGdi::CGridCategoryInfo, public CGridLayerRowInfo {
public:
    CGridLayerCategory(CLayersCtrl& control, const CPtr<CLayer>& layer);
    ~CGridLayerCategory() override;

    void DrawTitleBar(QPainter& painter, const QRect& rect, int state) override;
    bool OnLButtonUp(const QPoint& point, const QRect& rect) override;

    CPreviewCacheInfo* GetCacheInfo() const override;
    QRect GetPreviewRect(const QRect& rowRect) const override;
    void InvalidateRow(bool withAncestors) override;
    bool HitTestName(const QPoint& clientPoint) const override;
    QRect GetNameRect() const override;

    const CPtr<CLayer>& GetObject() const { return m_layer; }
    bool IsSpecialLayer() const;
    // Rows below this one that are selected.
    int GetSelectedBelow() const { return m_selectedBelow; }
    void AddSelectedBelow(int delta) { m_selectedBelow += delta; }

private:
    bool toggleSpecialLayerVisibility(const QPoint& point, const QRect& rect);

    CLayersCtrl& m_control;
    CPtr<CLayer> m_layer;
    int m_selectedBelow = 0;
};

// A container whose children are listed below it.
class CGridLayerContainerCategory : public OrvexUiGdi::CGridCategoryInfo, public CGridLayerRowInfo {
public:
    CGridLayerContainerCategory(CLayersCtrl& control, const CPtr<CBaseDo>& object);
    ~CGridLayerContainerCategory() override;

    void DrawTitleBar(QPainter& painter, const QRect& rect, int state) override;
    void OnStateStyleChanged(int style, bool on) override;

    CPreviewCacheInfo* GetCacheInfo() const override;
    QRect GetPreviewRect(const QRect& rowRect) const override;
    void InvalidateRow(bool withAncestors) override;
    bool HitTestName(const QPoint& clientPoint) const override;
    QRect GetNameRect() const override;

    const CPtr<CBaseDo>& GetObject() const { return m_object; }
    int GetSelectedBelow() const { return m_selectedBelow; }
    void AddSelectedBelow(int delta) { m_selectedBelow += delta; }

private:
    CLayersCtrl& m_control;
    CPtr<CBaseDo> m_object;
    int m_selectedBelow = 0;
};

// Any other object.
class CGridLayerObjectCell : public OrvexUiGdi::CGridCategoryCell, public CGridLayerRowInfo {
public:
    CGridLayerObjectCell(CLayersCtrl& control, const CPtr<CBaseDo>& object);
    ~CGridLayerObjectCell() override;

    void DrawList(QPainter& painter, const QRect& rect, int state) override;
    bool OnLButtonUp(const QPoint& point, const QRect& rect) override;
    void OnStateStyleChanged(int style, bool on) override;

    CPreviewCacheInfo* GetCacheInfo() const override;
    QRect GetPreviewRect(const QRect& rowRect) const override;
    void InvalidateRow(bool withAncestors) override;
    bool HitTestName(const QPoint& clientPoint) const override;
    QRect GetNameRect() const override;

    const CPtr<CBaseDo>& GetObject() const { return m_object; }

private:
    CLayersCtrl& m_control;
    CPtr<CBaseDo> m_object;
};

// The description of an object row: "(type, details 3D)", or empty.
QString DescribeLayersCtrlObject(CBaseDo& object);
// The number of objects with its noun: "(%d %s)" without the parentheses.
QString LayersCtrlCountText(int count);
// The layer's index in the spread's layer list, -1 when it is not there.
int LayersCtrlLayerIndex(const CSpread& spread, const CLayer* layer);
