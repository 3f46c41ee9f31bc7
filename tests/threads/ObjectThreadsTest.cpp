// Objects shared between the interface thread and render threads: bounds read and drawing done while an object
// is edited, a group's bounds asked while a child is edited, and copies taken while an undo step rewrites the
// original. These tests also run under ThreadSanitizer (scripts/test-tsan).
#include "objects/FilledDoTestSupport.h"

#include "blends/EnvelopeDo.h"
#include "blends/Rotate3dDo.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/GroupDo.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DEnvelope.h"
#include "platform/geom/O2DLtTranslate.h"
#include "view/UndoEdit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace FilledTest;
using namespace OrvexGDI;

namespace {

// Runs the jobs on threads of their own until all have finished. Threads caught in a deadlock cannot be taken
// back, so a run that outlasts the limit ends the program with a message instead of hanging the suite.
void RunTogether(std::vector<std::function<void()>> jobs, std::chrono::seconds limit = std::chrono::seconds(120))
{
    std::atomic<int> running{static_cast<int>(jobs.size())};
    std::vector<std::thread> threads;
    for (std::function<void()>& job : jobs) {
        threads.emplace_back([&running, job = std::move(job)] {
            job();
            --running;
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (running.load() > 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "%d thread(s) still waiting after %lld s: deadlock\n", running.load(),
                         static_cast<long long>(limit.count()));
            std::_Exit(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (std::thread& thread : threads)
        thread.join();
}

CRect Moved(CRect r, int dx)
{
    r.OffsetRect(dx, 0);
    return r;
}

// Mirrors the object about its own vertical centre line: the shape is redrawn and the bounds computed again,
// but they come out the same.
void Mirror(CBaseDo& object, const CRect& around)
{
    object.Transform(O2DLtGeneral(-1, 0, around.left + around.right, 0, 1, 0));
}

void SetLook(CFilledDo& object, COLORREF brush, double width)
{
    const CFillSolid fill(brush, QStringLiteral("brush"));
    const CLineStyleSolid style(width);
    object.SetBrushFill(&fill, false, false);
    object.SetLineStyle(&style, static_cast<unsigned>(CLineStyle::MaskAll));
}

void RenderToTarget(CBaseDo& object)
{
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(40, 40));
    ASSERT_TRUE(target);
    target->SetViewTransform(O2DLtGeneral(0.002, 0, 0, 0, 0.002, 0));
    CPtr<RenderTargetContext> context = MakePtr<RenderTargetContext>(CPtr<IRenderTarget>(target.get()), nullptr);
    object.DrawToContext(context.get());
}

void DrawToStack(CBaseDo& object)
{
    CBitmapRC rc;
    ASSERT_TRUE(rc.Create(CSize(40, 40), 32, CRect(0, 0, 20000, 20000)));
    object.Draw(&rc);
}

} // namespace

TEST(ObjectThreads, BoundsReadOnARenderThreadAreNeverHalfAMove)
{
    const CRect start(5000, 5000, 15000, 15000);
    CPtr<CPolyCurveDo> square = Curve(Rect(start));
    const CRect bounds = square->GetBounds();
    const CRect render = square->GetRenderBounds();
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    const auto isOneOf = [](const CRect& seen, const CRect& at) { return seen == at || seen == Moved(at, 1000); };
    RunTogether({
        [&] {
            while (!done.load()) {
                if (!isOneOf(square->GetBounds(), bounds) || !isOneOf(square->GetRenderBounds(), render))
                    ++torn;
            }
        },
        [&] {
            // A move keeps the cached rectangles and shifts them; now and then the cache is computed afresh.
            for (int i = 0; i < 2000; ++i) {
                square->Transform(O2DLtTranslate(i % 2 ? -1000 : 1000, 0));
                if (i % 50 == 0)
                    square->InvalidateCachedGeometry();
            }
            done = true;
        },
    });
    EXPECT_EQ(torn.load(), 0) << "a reader saw rectangles that were neither before nor after a move";
    EXPECT_EQ(square->GetBounds(), bounds);
}

TEST(ObjectThreads, DrawingOnAnotherThreadWhileTheObjectIsEdited)
{
    CPtr<CPolyCurveDo> square = Curve(Rect(CRect(5000, 5000, 15000, 15000)));
    SetLook(*square, RGB(255, 0, 0), 1000);
    std::atomic<bool> done{false};
    std::atomic<int> empty{0};
    RunTogether({
        [&] {
            while (!done.load()) {
                RenderToTarget(*square);
                DrawToStack(*square);
            }
        },
        [&] {
            for (int i = 0; i < 300; ++i) {
                const CLineStyleSolid line(200.0 + i);
                square->SetLineStyle(&line, CLineStyle::MaskWidth);
                square->SetBrushAlpha(i & 0xFF, false, false);
                square->Transform(O2DLtGeneral(1, 0, i % 2 ? 10 : -10, 0, 1, 0));
                square->SetWinding(i % 2 == 0);
                if (square->GetRenderBounds().IsRectEmpty())
                    ++empty;
            }
            done = true;
        },
    });
    EXPECT_EQ(empty.load(), 0);
    EXPECT_EQ(square->GetBounds(), CRect(5000, 5000, 15000, 15000));
}

// A move reads without the attribute lock whether anything of the look follows it, while another thread swaps
// the brush between a gradient and a flat colour and a third draws. The thread checker sees the sharing; the
// gradient last given is whole and has its controls.
TEST(ObjectThreads, MovesRaceLookChangesBetweenFillsThatFollowAndFillsThatDoNot)
{
    const CRect box(5000, 5000, 15000, 15000);
    CPtr<CPolyCurveDo> square = Curve(Rect(box));
    SetLook(*square, RGB(255, 0, 0), 1000);
    CFillLinear gradient;
    gradient.SetDefaultControls(box);
    const CFillSolid flat(RGB(0, 0, 255), QStringLiteral("blue"));
    std::atomic<bool> done{false};
    std::atomic<int> edits{0};
    RunTogether({
        [&] {
            while (!done.load()) {
                RenderToTarget(*square);
                DrawToStack(*square);
            }
        },
        [&] {
            for (int i = 0; i < 300; ++i)
                square->SetBrushFill(i % 2 ? static_cast<const CFill*>(&flat) : &gradient, false, false);
            square->SetBrushFill(&gradient, false, false);
            ++edits;
        },
        [&] {
            for (int i = 0; i < 600 || edits.load() == 0; ++i)
                square->Transform(O2DLtGeneral(1, 0, i % 2 ? 10 : -10, 0, 1, 0));
            if (square->GetTransform().GetM13() != 0)
                square->Transform(O2DLtGeneral(1, 0, -square->GetTransform().GetM13(), 0, 1, 0));
            done = true;
        },
    });
    EXPECT_EQ(square->GetBounds(), box);
    EXPECT_EQ(square->GetBrushFill(false, false)->GetControls().size(), gradient.GetControls().size());
}

// The envelope and perspective containers build their bent and projected copies while they paint; the interface
// thread moves, restyles, turns and edits them meanwhile.
TEST(ObjectThreads, BentAndTurnedContainersPaintWhileTheyAreEdited)
{
    CPtr<CPolyCurveDo> first = Curve(Rect(CRect(5000, 5000, 15000, 15000)));
    CPtr<CPolyCurveDo> second = Curve(Rect(CRect(5000, 5000, 15000, 15000)));
    SetLook(*first, RGB(255, 0, 0), 1000);
    SetLook(*second, RGB(0, 0, 255), 1000);
    auto envelope = MakePtr<CEnvelopeDo>();
    envelope->InsertChildAt(CPtr<CBaseDo>(first.get()), 0);
    envelope->ChildrenChanged();
    auto perspective = MakePtr<CRotate3dDo>();
    perspective->InsertChildAt(CPtr<CBaseDo>(second.get()), 0);
    perspective->ChildrenChanged();
    const O2DEnvelope arch = *O2DGetDefaultEnvelopeStyles().GetAt(3);
    const O2DEnvelope wave = *O2DGetDefaultEnvelopeStyles().GetAt(7);
    std::atomic<bool> done{false};
    std::atomic<int> empty{0};
    RunTogether({
        [&] {
            while (!done.load()) {
                RenderToTarget(*envelope);
                DrawToStack(*envelope);
                RenderToTarget(*perspective);
                DrawToStack(*perspective);
            }
        },
        [&] {
            for (int i = 0; i < 200; ++i) {
                envelope->SetEnvelope(i % 2 ? arch : wave);
                envelope->Transform(O2DLtGeneral(1, 0, i % 2 ? 10 : -10, 0, 1, 0));
                perspective->SetAngles({double(i % 90), double((i * 7) % 360), 0});
                perspective->SetPersp((i % 10) / 10.0);
                perspective->Transform(O2DLtGeneral(1, 0, i % 2 ? 10 : -10, 0, 1, 0));
                if (envelope->GetRenderBounds().IsRectEmpty() || perspective->GetRenderBounds().IsRectEmpty())
                    ++empty;
            }
            done = true;
        },
    });
    EXPECT_EQ(empty.load(), 0);
}

// The group holds its own lock while it asks its children; an edit of a child tells the group without waiting
// for the group's lock. Were it to wait, the two threads would each hold the lock the other wants.
TEST(ObjectThreads, AGroupsBoundsAskedWhileAChildIsEditedNeitherDeadlockNorGoStale)
{
    const CRect left(0, 0, 10000, 10000);
    const CRect right(20000, 0, 30000, 10000);
    CPtr<CPolyCurveDo> first = Curve(Rect(left));
    CPtr<CPolyCurveDo> second = Curve(Rect(right));
    // Children link to their group only once it sits on a layer.
    CPtr<CLayer> layer = MakePtr<CLayer>();
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    group->SetOwners(layer.get(), nullptr);
    group->Add(first);
    group->Add(second);
    ASSERT_EQ(first->GetParent(), group);
    const CRect whole = group->GetBounds();
    ASSERT_EQ(whole, CRect(0, 0, 30000, 10000));
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    RunTogether({
        [&] {
            while (!done.load()) {
                group->InvalidateCachedGeometry();
                if (group->GetBounds() != whole)
                    ++wrong;
            }
        },
        [&] {
            for (int i = 0; i < 20000; ++i)
                Mirror(*first, left);
            done = true;
        },
    });
    EXPECT_EQ(wrong.load(), 0);

    // A child edited while the group computes its bounds leaves the group to compute them again.
    done = false;
    std::atomic<int> moves{0};
    RunTogether({
        [&] {
            while (!done.load())
                group->GetBounds();
        },
        [&] {
            for (int i = 0; i < 200; ++i, ++moves) {
                second->Transform(O2DLtTranslate(100, 0));
                Mirror(*second, Moved(right, 100 * (i + 1)));
            }
            done = true;
        },
    });
    EXPECT_EQ(group->GetBounds(), CRect(0, 0, 30000 + 100 * moves.load(), 10000));
}

// Undo copies the saved state back into the object under its lock while another thread copies the object:
// both copies lock the pair in one order, and every copy is whole, before or after the step.
TEST(ObjectThreads, CopiesTakenWhileAnUndoStepIsAppliedAreWhole)
{
    CVantilDoc doc;
    CPtr<CSpread> spread = MakePtr<CSpread>();
    doc.InsertSpread(0, spread);
    spread->SetDocument(&doc);
    spread->AttachLayers();
    spread->SetCurrentLayer(0, false);
    const CRect before(0, 0, 10000, 10000);
    CPtr<CPolyCurveDo> object = Curve(Rect(before));
    spread->GetLayer(0)->AddObject(object);

    std::unique_ptr<CUndoEvent> step = std::make_unique<CUndoEdit>(&doc, 0);
    step->RecordObject(object);
    object->Transform(O2DLtTranslate(5000, 0));
    const CRect after = Moved(before, 5000);
    ASSERT_EQ(object->GetBounds(), after);

    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    RunTogether({
        [&] {
            for (int i = 0; i < 200; ++i)
                step = step->Apply();
            done = true;
        },
        [&] {
            while (!done.load()) {
                const CPtr<CBaseDo> copy = object->Clone();
                const CRect cached = copy->GetBounds();
                copy->InvalidateCachedGeometry();
                const CRect computed = copy->GetBounds();
                if ((cached != before && cached != after) || computed != cached)
                    ++torn;
            }
        },
    });
    EXPECT_EQ(torn.load(), 0) << "a copy held half of the undo step";
    EXPECT_EQ(object->GetBounds(), after) << "an even number of steps ends where it began";
}
