#pragma once
// A keyframe animation of a few frames, each with one layer, and squares placed on them.
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCCmd.h"
#include "platform/geom/O2DPolyCurve.h"

#include <gtest/gtest.h>

namespace AnimationTest {

inline CPoint CentreOf(const CPtr<CBaseDo>& object)
{
    const CRect r = object->GetBounds();
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

class Movie : public ::testing::Test {
protected:
    void Make(int frames)
    {
        doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
        for (int i = 0; i < frames; ++i) {
            CPtr<CSpread> spread = MakePtr<CSpread>();
            doc.InsertSpread(doc.GetSpreadCount(), spread);
            spread->SetDocument(&doc);
            spread->AttachLayers();
            spread->SetCurrentLayer(0, false);
            spread->SetDuration(1000);
        }
    }
    CPtr<CLayer> LayerOf(int frame) const { return doc.GetSpread(frame)->GetLayer(0); }
    // A square of side 1000 at (x, y), top-level on the frame's first layer, with its own ID.
    CPtr<CBaseDo> Place(int frame, int x, int y = 0, int side = 1000)
    {
        O2DPolyCurve curves;
        curves.AddRect(CRect(x, y, x + side, y + side));
        const CPtr<CBaseDo> object = MakePtr<CPolyCurveDo>(curves);
        LayerOf(frame)->AddObject(object);
        object->SetOwners(LayerOf(frame).get(), nullptr);
        object->SetID(doc.NextID());
        return object;
    }
    // The objects, as one run of key objects (each on its own frame).
    CPtr<CAnimationRun> Join(const std::vector<CPtr<CBaseDo>>& objects)
    {
        const quint32 id = doc.NextAnimationID();
        const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>(id);
        for (const CPtr<CBaseDo>& object : objects) {
            object->SetAnimationID(id);
            object->SetAnimationRun(run);
        }
        return run;
    }
    bool Do(const CPtr<OCCmd>& command) { return doc.DoCommand(command); }
    bool Undo() { return doc.GetCmdStack()->Undo(); }
    bool Redo() { return doc.GetCmdStack()->Redo(); }

    CVantilDoc doc;
};

} // namespace AnimationTest
