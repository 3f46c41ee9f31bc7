// An animation run written into a property tree and made again by its class name: its AnimationID, the tween
// options of its key objects, its script options, and the run-wide options of older files.
#include "BaseDoTestObjects.h"
#include "document/PageModelTestSupport.h"

#include "objects/AnimationRun.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/ScriptOptions.h"
#include "platform/gdi/TweenOptions.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

namespace {

using PageModelTest::Dump;
using PageModelTest::MakeSession;

// The ID is set before the object joins the run, since the tests look up tween options through it:
// an entry stored under 20 answers for Member(20, run). Each test that uses this helper calls
// LeaveAnimationRun on the object before it ends.
CPtr<CTestRectDo> Member(quint32 id, const CPtr<CAnimationRun>& run)
{
    CPtr<CTestRectDo> object = MakePtr<CTestRectDo>(CRect(0, 0, 10, 10));
    object->SetID(id);
    object->SetAnimationRun(run);
    return object;
}

// Curved and Rotating set different flags, so comparing a lookup with one of them shows which
// entry answered it.
CTweenOptions Curved()
{
    CTweenOptions options;
    options.SetCurvedPath(true);
    return options;
}

CTweenOptions Rotating()
{
    CTweenOptions options;
    options.SetRotateOnPath(true);
    options.SetShortestRotation(true);
    return options;
}

// The run the node names, made by class name; null when the node holds no run.
CPtr<CAnimationRun> CreateRun(IClassProperty* node)
{
    IPropHandler* handler = nullptr;
    int error = 0;
    if (!node->CreateObject(handler, error))
        return nullptr;
    // CreateObject hands back the general handler interface, so the cast checks that the named
    // class really is a run. Any other class gives null here and fails the expectation, and
    // callers stop on the null with ASSERT_TRUE.
    CPtr<CAnimationRun> run(dynamic_cast<CAnimationRun*>(handler));
    EXPECT_TRUE(run) << "not a run";
    return run;
}

// The text of the run written class-named into a fresh tree.
QString Written(CAnimationRun& run, bool writesDefaults)
{
    // A session of its own keeps the dump down to this one run. To compare two texts, both must be
    // written with the same writesDefaults value.
    CPtr<OCClassPropertySession> session = MakeSession(writesDefaults, true);
    IClassProperty* fork = session->GetFork("document", true);
    // Passing the class name along is what lets CreateRun make the object again from the node.
    fork->PutObject(&run, run.GetOutputRuntimeClassName());
    return Dump(fork);
}

// Adds an entry of the tween map by hand; with a class name the entry holds options of that class.
IClassProperty* AddTweenEntry(IClassProperty* list, quint32 id, const char* className = nullptr)
{
    // One map entry is an item with two children: the first holds the ID as its value, the second
    // holds the options. The second child is returned so that the caller can write options
    // straight into it; without a class name it stays empty.
    IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
    item->PutChild(IClassProperty::FIRST_TAG)->PutValue(IClassProperty::VALUE_TAG, CVariant(id));
    IClassProperty* second = item->PutChild(IClassProperty::SECOND_TAG);
    if (className)
        second->PutValue("_class", CVariant(className));
    return second;
}

} // namespace

TEST(AnimationRunProperties, ANewRunHasNoIdAndIsMadeByItsClassName)
{
    const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>();
    EXPECT_EQ(run->GetAnimationID(), CAnimationRun::kNoId);
    EXPECT_EQ(run->GetOutputRuntimeClassName(), QStringLiteral("CAnimationRun"));

    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* fork = session->GetFork("document", true);
    fork->PutObject(run.get(), run->GetOutputRuntimeClassName());
    const CPtr<CAnimationRun> read = CreateRun(fork);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetAnimationID(), CAnimationRun::kNoId) << "none is written and read back as none";
}

TEST(AnimationRunProperties, IdTweenOptionsAndScriptSurviveARoundTrip)
{
    const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>(9);
    const CPtr<CTestRectDo> first = Member(100, run);
    const CPtr<CTestRectDo> middle = Member(101, run);
    const CPtr<CTestRectDo> last = Member(102, run);
    // Only the first and last members get options. 101 stays bare, so that its lookup has to fall
    // back on another entry.
    run->SetTweenOptions(*first, Curved());
    run->SetTweenOptions(*last, Rotating());
    CScriptOptions script;
    script.SetCode(QStringLiteral("stop();"));
    run->SetScriptOptions(script);

    // Both writing modes must keep the data: one leaves defaults out, the other spells them out.
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all);
        CPtr<OCClassPropertySession> session = MakeSession(all, true);
        IClassProperty* fork = session->GetFork("document", true);
        fork->PutObject(run.get(), run->GetOutputRuntimeClassName());
        const QString text = Dump(fork);
        // The closing bracket matters: "[MotionTweens]" does not contain "[MotionTween]", so the
        // newer map cannot trip the check.
        EXPECT_FALSE(text.contains(QStringLiteral("[MotionTween]\n"))) << "the older form is never written";

        const CPtr<CAnimationRun> read = CreateRun(fork);
        ASSERT_TRUE(read);
        // Compared before any object joins the new run, so the text can only come from what was
        // read.
        EXPECT_EQ(Written(*read, all), text);
        EXPECT_EQ(read->GetAnimationID(), 9u);
        EXPECT_EQ(*read->GetScriptOptions(), script);

        // New objects with the old IDs find the options, which shows that the link is the ID and
        // not the object. 100 and 102 get their own; 101 has none and takes those of 100, not
        // those of 102.
        const CPtr<CTestRectDo> copies[] = {Member(100, read), Member(101, read), Member(102, read)};
        EXPECT_EQ(*read->GetTweenOptions(copies[0].get()), Curved());
        EXPECT_EQ(*read->GetTweenOptions(copies[1].get()), Curved()) << "from the earlier key object";
        EXPECT_EQ(*read->GetTweenOptions(copies[2].get()), Rotating());
        for (const CPtr<CTestRectDo>& copy : copies)
            copy->LeaveAnimationRun();
    }
    // The original members serve both passes of the loop, so they leave only after it.
    for (const CPtr<CTestRectDo>& member : {first, middle, last})
        member->LeaveAnimationRun();
}

TEST(AnimationRunProperties, AnEntryWithoutOptionsIsReadAndWrittenAgain)
{
    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* fork = session->GetFork("document", true);
    // The tree is filled by hand, so the class name that PutObject would have written has to be
    // put in for CreateRun.
    fork->PutValue("_class", CVariant("CAnimationRun"));
    fork->PutValue("AnimationID", CVariant(quint32(3)));
    IClassProperty* list = fork->PutChild("MotionTweens");
    Curved().GetProperties(AddTweenEntry(list, 20, "CTweenOptions"));
    AddTweenEntry(list, 21);

    const CPtr<CAnimationRun> read = CreateRun(fork);
    ASSERT_TRUE(read);
    const QString text = Written(*read, false);
    // Entry 21 comes last and nothing follows its "[_second]" line, so the bare entry is written
    // again without gaining options.
    EXPECT_TRUE(text.endsWith(QStringLiteral("      _value = 21\n    [_second]\n"))) << text.toStdString();

    const CPtr<CTestRectDo> keyed = Member(20, read);
    const CPtr<CTestRectDo> bare = Member(21, read);
    EXPECT_EQ(*read->GetTweenOptions(bare.get()), Curved()) << "an entry without options defers to earlier ones";
    keyed->LeaveAnimationRun();
    bare->LeaveAnimationRun();
}

TEST(AnimationRunProperties, BrokenTweenEntriesAreSkippedOrLeftWithoutOptions)
{
    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* fork = session->GetFork("document", true);
    // No class name is needed here, because the values are read into an existing run through
    // SetProperties.
    fork->PutValue("AnimationID", CVariant(quint32(3)));
    IClassProperty* list = fork->PutChild("MotionTweens");
    // The two entries for 30 differ, so the lookup below tells which one was kept.
    Rotating().GetProperties(AddTweenEntry(list, 30, "CTweenOptions"));
    Curved().GetProperties(AddTweenEntry(list, 30, "CTweenOptions"));   // a repeated key: the first wins
    AddTweenEntry(list, 31, "CScriptOptions");                          // not tween options
    list->PutChild(IClassProperty::ITEM_TAG)->PutChild(IClassProperty::SECOND_TAG);   // no key at all

    const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>();
    ASSERT_TRUE(run->SetProperties(fork));
    // Only the entry of the wrong class is reported; the repeated key and the missing key add no
    // load error.
    EXPECT_EQ(session->GetLoadErrors().size(), 1u) << "the options of the wrong class";

    const CPtr<CTestRectDo> first = Member(30, run);
    const CPtr<CTestRectDo> second = Member(31, run);
    EXPECT_EQ(*run->GetTweenOptions(first.get()), Rotating());
    EXPECT_EQ(*run->GetTweenOptions(second.get()), Rotating()) << "31 holds no options of its own";
    const QString text = Written(*run, false);
    // Four items went in and two come out: the first 30, and 31 without options. The second 30 and
    // the item without a key are gone.
    EXPECT_EQ(text.count(QStringLiteral("[_item]")), 2) << text.toStdString();
    first->LeaveAnimationRun();
    second->LeaveAnimationRun();
}

TEST(AnimationRunProperties, OlderRunWideOptionsAreReadAndTheNewFormWritten)
{
    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* fork = session->GetFork("document", true);
    fork->PutValue("_class", CVariant("CAnimationRun"));
    fork->PutValue("AnimationID", CVariant(quint32(4)));
    CTweenOptions older = Curved();
    // The older form keeps a single options object directly under "MotionTween", with no IDs.
    fork->PutChild("MotionTween")->PutObject(&older, older.GetOutputRuntimeClassName());
    // A map beside the older value is not read.
    Rotating().GetProperties(AddTweenEntry(fork->PutChild("MotionTweens"), 40, "CTweenOptions"));

    const CPtr<CAnimationRun> read = CreateRun(fork);
    ASSERT_TRUE(read);
    // 40 is the key of the map entry above, so Rotating would come back here if the map had been
    // read.
    const CPtr<CTestRectDo> member = Member(40, read);
    EXPECT_EQ(*read->GetTweenOptions(member.get()), Curved());

    const QString sparse = Written(*read, false);
    // Searched without brackets, the name also matches "MotionTweens", so neither form may appear
    // when defaults are left out.
    EXPECT_FALSE(sparse.contains(QStringLiteral("MotionTween"))) << sparse.toStdString();
    const QString full = Written(*read, true);
    // "[MotionScript]" follows "[MotionTweens]" at once, so the map is written empty: the run-wide
    // options do not become an entry.
    EXPECT_TRUE(full.contains(QStringLiteral("[MotionTweens]\n[MotionScript]\n"))) << full.toStdString();
    EXPECT_FALSE(full.contains(QStringLiteral("[MotionTween]\n")));
    member->LeaveAnimationRun();
}

TEST(AnimationRunProperties, MissingValuesResetOnlyWhenTheReaderAsks)
{
    CScriptOptions script;
    script.SetCode(QStringLiteral("play();"));
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        // Each pass needs a run with nondefault values, since the resetting read changes it.
        const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>(7);
        run->SetScriptOptions(script);
        const CPtr<CTestRectDo> member = Member(70, run);
        run->SetTweenOptions(*member, Curved());

        CPtr<OCClassPropertySession> session = MakeSession(false, reset);
        IClassProperty* fork = session->GetFork("document", true);
        fork->PutChild("MotionScript");   // an empty child holds no options: the run keeps its own
        ASSERT_TRUE(run->SetProperties(fork));
        // The tree holds neither an ID nor tween options. Without reset the run keeps 7 and the
        // curved path; with reset the ID becomes 0 and the member gets default options.
        EXPECT_EQ(run->GetAnimationID(), reset ? 0u : 7u);
        EXPECT_EQ(*run->GetScriptOptions(), script);
        EXPECT_EQ(*run->GetTweenOptions(member.get()), reset ? CTweenOptions() : Curved());
        member->LeaveAnimationRun();
    }
}
