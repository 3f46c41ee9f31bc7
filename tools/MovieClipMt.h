#pragma once
// CMovieClipMt: the movie-clip tool. Insert Movie Clip (32405) hands it the chosen movie and makes it current;
// a drag then places the clip over the dragged rectangle (a click: one inch square at the click) as one undo
// step "Create Movie Clip", after which the next tool (the select tool) is current again.
#include "document/DocumentExternalFile.h"
#include "tools/BaseMt.h"

class CMovieClipMt : public CBaseMt {
public:
    // The size of a clip placed by a click, document units.
    static constexpr int kDefaultSide = 72000;
    static constexpr UINT kCommand = 32405;

    QString GetToolClassName() const override { return QStringLiteral("CMovieClipMt"); }
    bool CanBeResumed() const override { return false; }

    // The movie the next drag places (its working copy set), with its length in ms (0 for SWF movies).
    void SetMovieFile(const CDocumentExternalFile& file, int durationMs);
    bool HasMovieFile() const { return m_hasFile; }

    void OnActivate() override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void ResetDragState() override;
    CRect GetFeedbackBounds() const override;
    void RenderDragRect(OrvexGDI::CAlphaBitmapRC* context) override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    bool GetCursor(HCURSOR& out) const override;

    // Places the pending clip over rect (spread coordinates) on the spread: one undo step.
    void PlaceClip(int spread, const CRect& rect);

private:
    class CClipDrag;
    CRect dragRectTile() const;

    CDocumentExternalFile m_file;
    int m_duration = 0;
    bool m_hasFile = false;
    int m_dragSpread = -1;
    CRect m_dragRect;
};
