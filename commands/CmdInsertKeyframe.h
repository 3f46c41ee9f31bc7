#pragma once
// CCmdInsertKeyframe: inserts frames before or after a frame of a keyframe animation: with ghost copies of the
// frame's objects, tweened between their keys, or blank (the runs are cut first, so none crosses the new
// frames). Undo takes the frames out with every object on them leaving its run, and gives an object that had
// no run before the insertion none again; redo puts the same frames back.
#include "commands/SingleEditCmd.h"

#include <QtGlobal>

#include <utility>
#include <memory>
#include <vector>

class CAnimationRun;
class CBaseDo;
class CCmdBreakTimeline;
class CSpread;
class CVantilDoc;

class CCmdInsertKeyframe : public CSingleEditCmd {
public:
    // Counts of frames a person may insert at once, and the duration range of each, in seconds.
    static constexpr int kMaxCount = 99;
    static constexpr double kMinSeconds = 0.001;
    static constexpr double kMaxSeconds = 99.0;

    CCmdInsertKeyframe(CVantilDoc* document, int frame, int count, bool before, bool blank, double seconds);
    ~CCmdInsertKeyframe() override;

    QString GetDescription(int maxLen) const override;
    // False, with nothing changed, for a frame the document lacks or a count or duration out of range.
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    int firstInserted() const { return m_before ? m_frame : m_frame + 1; }
    void tweenAround();

    CVantilDoc* m_document;   // not owned
    int m_frame;
    int m_count;
    bool m_before;
    bool m_blank;
    double m_seconds;
    CPtr<CCmdBreakTimeline> m_break;
    std::vector<CPtr<CSpread>> m_frames;
    // Objects of the inserted frames and the runs they leave on undo, and the source frame's objects that the
    // insertion gave a run (they leave it again).
    std::vector<std::pair<CPtr<CBaseDo>, CPtr<CAnimationRun>>> m_runs;
    std::vector<CPtr<CBaseDo>> m_unanimated;
    std::vector<quint32> m_unanimatedIds;   // their AnimationIDs before the insertion gave them runs
    std::vector<CPtr<CAnimationRun>> m_givenRuns;
};
