#pragma once
// CMovieClipDo: a movie (an FLV or other video, or a SWF movie) placed on a frame of an animation. On the page
// it shows the movie's picture at the time that has passed since its run's first frame (since the animation's
// start without a run), looping over the movie's length. Pictures are decoded on a worker: drawing, on whatever
// thread, only reads the last finished picture under the clip's lock and never waits for the decoder. A SWF
// movie is only read by our reader (its size, frame count and rate; nothing in it is run) and shows a framed
// placeholder with its name.
#include "document/DocumentExternalFile.h"
#include "objects/QShapeDo.h"

#include <QImage>

#include <atomic>
#include <memory>

namespace OrvexGDI {
class CLtBitmap;
}

class CMovieClipDo : public CQShapeDo {
    OC_DECLARE_DYNCREATE()
public:
    enum Kind : int { KindNone = 0, KindFlv = 1, KindVideo = 2, KindSwf = 3 };
    // SWF movies above this size a side are refused.
    static constexpr int kMaxSwfSide = 8192;

    CMovieClipDo();
    ~CMovieClipDo() override;

    // The kind a file's extension gives (case ignored): SWF 3, FLV 1, anything else 2.
    static int KindOfFile(const QString& path);
    // t reduced by the duration while it is greater than it; a duration of 0 never loops.
    static int LoopTime(int t, int duration);

    // Stores the file and its duration (ms), sets the kind and refreshes the picture.
    void SetMovieClipFile(const CDocumentExternalFile& file, int durationMs);
    const CDocumentExternalFile& GetMovieFile() const { return m_file; }
    int GetKind() const { return m_kind; }
    int GetDuration() const { return m_duration; }
    // A path kept with the clip: written, read and copied; not used for drawing.
    const QString& GetPath() const { return m_path; }
    void SetPath(const QString& path) { m_path = path; }
    // The clip's file now goes by path (it was renamed); the clip keeps drawing from its copy.
    void RepointFile(const QString& path);
    // Takes a fresh copy of the file's current contents as the working copy and rebuilds the picture; false
    // (nothing changed) when the copy cannot be made.
    bool ReloadFile();

    // Fits the clip to a rectangle, small ones built in the design box (as the key camera).
    void SetFrameRect(const CRect& rect, const O2DLtGeneral& extra);

    // ---- Time and picture ----
    // The time of the clip's frame (ms since its run's first frame); -1 when its run has no frame.
    int ComputeTimePosition() const;
    // The stored time position (-1 until first computed).
    int GetTimePosition() const { return m_timePosition.load(); }
    // Sets the time a copy drawn away from its frame plays from (motion output draws copies); no picture is made.
    void StoreTimePosition(int t) { m_timePosition.store(t); }
    // Brings the time position up to date and, when it changed, asks for the picture of the new time.
    void UpdateTimePosition();
    // Asks the worker for the picture at the time position, looped; returns at once.
    void RefreshThumbnail();
    // The last finished picture (null when there is none) and the movie time it shows (-1 without one).
    CPtr<OrvexGDI::CLtBitmap> GetPicture() const;
    int GetPictureTime() const;
    // Waits until no picture of this clip is being made (for callers that need the result, such as export).
    void WaitForPicture() const;
    // The figures of a SWF clip, as our reader gives them; 0 for other kinds.
    int GetSwfFrameCount() const { return m_swfFrames; }
    double GetSwfFrameRate() const { return m_swfRate; }
    QSize GetMovieSize() const { return m_movieSize; }

    // ---- Overrides ----
    QString GetTypeName() const override;
    // A clip has no shape handles: the plain select tool edits it, and its context menu offers no shape edit.
    QString GetSelectToolClass() const override;
    void GetContextCommands(std::vector<int>& commands) const override;
    void CopyFrom(CBaseDo* other) override;
    void FitToRect(const CRect& rect) override;
    void DrawContent(CRenderContextStack* stack) override;
    void RenderContent(RenderTargetContext* context) override;
    // The shape's properties, "Resource" (the movie file) and "Path"; reading takes the duration from the file.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

    struct PictureState;

protected:
    // A clip scaled below 600 units keeps 600 in its frame and the rest of the scale in its transform, so its
    // picture is still taken at a size it can be sampled from.
    void HoldTransformedFit(CRect& fit) const override;

private:
    void readMovieFigures();
    CRect pictureRect();

    CDocumentExternalFile m_file;
    QString m_path;
    int m_kind = KindNone;
    int m_duration = 0;
    std::atomic<int> m_timePosition{-1};
    int m_swfFrames = 0;
    double m_swfRate = 0.0;
    QSize m_movieSize;
    std::shared_ptr<PictureState> m_state;
};
