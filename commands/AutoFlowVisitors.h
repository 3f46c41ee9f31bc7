#pragma once
// Visitors that find picture frames for auto-flow: the frames to fill, how many frames chosen spreads and
// layouts offer, and whether a document has any frame at all.
#include "objects/ObjectVisitor.h"

#include <QString>

#include <vector>

class CAssetLayout;
class CClipFrameDo;

// The base of the frame visitors: adds walks over layouts and lists of spreads.
class CAutoFlowVisitor : public CObjectVisitor {
public:
    CAutoFlowVisitor();
    ~CAutoFlowVisitor() override;

    // Every layer of every spread of the layout, in order.
    virtual void VisitLayout(CAssetLayout& layout);
    void VisitLayouts(const std::vector<CPtr<CAssetLayout>>& layouts);
    void VisitSpreadList(const std::vector<CPtr<CSpread>>& spreads);
};

// Collects the frames auto-flow may fill: empty frames, every frame with replace, and with placeholders the
// frames whose photo came from a layout. Each layer's top-level objects are taken from the bottom of the
// stacking order up; frames are not entered, groups are.
class CGetAllClipFramesVisitor : public CAutoFlowVisitor {
public:
    CGetAllClipFramesVisitor(bool replace, bool placeholders);
    ~CGetAllClipFramesVisitor() override;

    void VisitLayerContents(CLayer* layer) override;
    void VisitChildren(CDoContainer* container) override;
    void VisitObject(const CPtr<CBaseDo>& object) override;

    std::vector<CPtr<CClipFrameDo>> m_frames;   // in the order found

private:
    bool m_replace;
    bool m_placeholders;
};

// Counts the top-level frames of chosen spreads and layouts up to a limit, and records those that offered any.
// Frames inside groups are not counted.
class CAutoFlowPagesToInsertVisitor : public CObjectVisitor {
public:
    explicit CAutoFlowPagesToInsertVisitor(int limit);
    ~CAutoFlowPagesToInsertVisitor() override;

    void VisitLayerContents(CLayer* layer) override;
    // Each while the count is below the limit.
    void VisitChosenSpreads(const std::vector<CPtr<CSpread>>& spreads);
    void VisitChosenLayouts(const std::vector<CPtr<CAssetLayout>>& layouts);

    int m_limit;
    int m_count = 0;
    std::vector<CPtr<CAssetLayout>> m_layouts;   // those that added frames, in the order visited
    std::vector<CPtr<CSpread>> m_spreads;
};

// Whether a spread has a top-level frame, and how many top-level frames the visited layers hold.
class CClipFrameExistenceVisitor : public CAutoFlowVisitor {
public:
    void VisitLayerContents(CLayer* layer) override;
    bool m_found = false;
};

class CAutoFlowClipFrameCountVisitor : public CAutoFlowVisitor {
public:
    void VisitLayerContents(CLayer* layer) override;
    int m_count = 0;
};

// The picture files a document shows: those inside picture frames and the loose pictures. Frames are not
// entered; other containers are.
class CUsedPhotoPathVisitor : public CAutoFlowVisitor {
public:
    void VisitChildren(CDoContainer* container) override;
    void VisitObject(const CPtr<CBaseDo>& object) override;

    std::vector<QString> m_framedPaths;
    std::vector<QString> m_loosePaths;
};
