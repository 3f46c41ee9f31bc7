#pragma once
// A keyframe animation of plain frames for the run command tests: squares placed on frames, runs made of them,
// and the whole state (objects, stacking, runs, ghosts) written as text so that undo and redo compare exactly.
#include "CommandTestSupport.h"

#include "document/VantilCmdStack.h"
#include "objects/AnimationRun.h"
#include "platform/geom/O2DPolyCurve.h"

namespace CommandTest {

class Frames : public DocFixture {
protected:
    void Make(int frames)
    {
        doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
        for (int i = 0; i < frames; ++i)
            AddSpread();
    }
    CPtr<CLayer> LayerOf(int frame) const { return doc.GetSpread(frame)->GetLayer(0); }
    // The object alone as the target, on its own frame.
    bool Run(const CPtr<OCCmd>& command, const CPtr<CBaseDo>& object)
    {
        doc.GetSelection()->RemoveAll();
        doc.GetSelection()->Add(object);
        return doc.DoCommand(command);
    }
    // A square with real bounds, so that centres mean something.
    CPtr<CBaseDo> Place(int frame, int x = 1000)
    {
        O2DPolyCurve curves;
        curves.AddRect(CRect(x, 0, x + 1000, 1000));
        const CPtr<CBaseDo> object = MakePtr<CPolyCurveDo>(curves);
        LayerOf(frame)->AddObject(object);
        return object;
    }
    // Key objects on frames first to last, each dx further right than the one before, joined in one run; the
    // member on frame first + k is element k.
    std::vector<CPtr<CBaseDo>> MakeRun(int first, int last, int dx = 0)
    {
        const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>(doc.NextAnimationID());
        std::vector<CPtr<CBaseDo>> members;
        for (int frame = first; frame <= last; ++frame) {
            const CPtr<CBaseDo> member = Place(frame, 1000 + dx * (frame - first));
            member->SetAnimationID(run->GetAnimationID());
            run->AddKeyObject(member.get(), true);
            members.push_back(member);
        }
        return members;
    }
    bool Undo() { return doc.GetCmdStack()->Undo(); }
    bool Redo() { return doc.GetCmdStack()->Redo(); }
    // Every frame's objects bottom to top with their IDs, AnimationIDs, ghost flags and runs, and the written
    // spreads.
    QString State() const
    {
        QString out;
        for (int frame = 0; frame < doc.GetSpreadCount(); ++frame) {
            const CPtr<CLayer> layer = LayerOf(frame);
            out += QStringLiteral("frame %1:").arg(frame);
            for (int k = 0; k < layer->GetObjectCount(); ++k) {
                const CPtr<CBaseDo> object = layer->GetObject(k);
                const CPtr<CAnimationRun> run = object->GetAnimationRun();
                int index = -1;
                if (run)
                    run->FindKeyObject(object.get(), &index);
                out += QStringLiteral(" [%1 a%2%3 run %4#%5/%6]")
                           .arg(object->GetID())
                           .arg(qint64(object->GetAnimationID()))
                           .arg(object->IsGhost() ? QStringLiteral(" ghost") : QString())
                           .arg(run ? qint64(run->GetAnimationID()) : -1)
                           .arg(index)
                           .arg(run ? qint64(run->GetObjects().size()) : 0);
            }
            out += QLatin1Char('\n');
        }
        return out + DocumentText(doc);
    }
    // Frames of the run's members in run order.
    static std::vector<int> FramesOf(const CAnimationRun& run)
    {
        std::vector<int> frames;
        for (const CBaseDo* member : run.GetObjects())
            frames.push_back(CAnimationRun::FrameOf(member));
        return frames;
    }
};

inline CPoint CentreOf(const CPtr<CBaseDo>& object)
{
    const CRect r = object->GetBounds();
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

} // namespace CommandTest
