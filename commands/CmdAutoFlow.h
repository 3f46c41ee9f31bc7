#pragma once
// CCmdAutoFlow: puts many photos into the frames of a project as one step. It chooses the frames (the given
// ones, else those of the document auto-flow may fill) and the photos (the given ones), inserts pages from
// chosen spreads or layouts when there are more photos than frames and the user asked for it, shuffles the
// photos and matches portrait photos to portrait frames when asked, then fills each frame through its own
// CCmdAddToFrame, which it keeps for undo and redo. Pages it inserts are separate steps of the caller's group.
#include "platform/common/OCCmd.h"
#include "platform/common/OCRandom.h"

#include <optional>
#include <vector>

class CAssetLayout;
class CClipFrameDo;
class CCmdAddToFrame;
class CSpread;
class CVantilDoc;

namespace OrvexGDI {
class BitmapResource;
}

// The user's choices for auto-flow.
class CCmdAutoFlowOptions {
public:
    CVantilDoc* m_document = nullptr;
    // "Auto-match portrait and landscape photos to frames"
    bool AutoMatchOrientation = true;
    // "Replace existing photos in frames"
    bool ReplaceExisting = false;
    // "Randomize photo order"
    bool RandomOrder = false;
    // "Insert new pages if there are more photos than frames"
    bool InsertNewPages = false;
    // Where new pages may come from: layouts, and existing spreads to copy.
    std::vector<CPtr<CAssetLayout>> Layouts;
    std::vector<CPtr<CSpread>> Spreads;
};

class CCmdAutoFlow : public OCCmd, public CCmdAutoFlowOptions {
public:
    using PhotoList = std::vector<CPtr<OrvexGDI::BitmapResource>>;
    using FrameList = std::vector<CPtr<CClipFrameDo>>;

    explicit CCmdAutoFlow(CVantilDoc* document);
    // Shares the performed steps with other.
    CCmdAutoFlow(const CCmdAutoFlow& other);
    ~CCmdAutoFlow() override;

    // The frames to fill and the photos to place; when empty, they are found in the document.
    FrameList m_givenFrames;
    PhotoList m_givenPhotos;

    // A fixed seed for the random order in place of the clock, so that a run can be replayed.
    void SetSeed(std::uint32_t seed) { m_fixedSeed = seed; }

    // ---- OCCmd ----
    // "AutoFlow".
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    // Chooses, inserts pages and fills the frames; false when there was nothing to fill or to place.
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;
    CPtr<OCCmd> Clone() const override;

    // What the last do filled, in order.
    const std::vector<CPtr<CCmdAddToFrame>>& GetPerformed() const { return m_performed; }

    // ---- The steps of a flow, open for scripts and tests ----
    // The photos in random order: each pick takes the photo at floor(r / 2^15 * k) of the k left, r the
    // generator's next number.
    static PhotoList ShufflePhotos(const PhotoList& photos, OCRandom& random);
    // The photos reordered so that frame i gets the first remaining photo of its orientation (a nearly square
    // frame, sides within 1% of the longer, takes any), else the first remaining one; the rest follow.
    static PhotoList MatchOrientation(const FrameList& frames, const PhotoList& photos);

private:
    bool prepare();
    bool collectUnusedPhotos();
    void insertPages();
    // Inserts count pages where new pages go; the spread that holds them, or null.
    CPtr<CSpread> insertPages(int count);
    void insertLayoutSpread(const std::vector<CPtr<CAssetLayout>>& layouts, FrameList& newFrames);
    // Does a page or layout insertion as a sub-step of the flow; the do step's result.
    bool doInsertion(const CPtr<OCCmd>& step);

    FrameList m_frames;
    PhotoList m_photos;
    int m_index = -1;
    OCRandom m_random;
    std::optional<std::uint32_t> m_fixedSeed;
    std::vector<CPtr<CCmdAddToFrame>> m_performed;
    std::vector<CPtr<OCCmd>> m_insertions;   // pages and layouts the flow added, in order
};
