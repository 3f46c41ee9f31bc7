// The recorder's texts byte for byte, the archive and XML forms of objects, and the harness running scripts
// against documents in this process.
#include "commands/CmdObjectNameChange.h"
#include "commands/CmdTranslate.h"
#include "commands/CmdRotate.h"
#include "commands/CmdSetLineStyle.h"
#include "document/DocumentRecorder.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/ArtTextDo.h"
#include "objects/FrameTextDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCPaperSize.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/regression/RecordTarget.h"
#include "platform/regression/Resource.h"
#include "platform/regression/ScriptCore.h"
#include "regression/RegressionRecorder.h"
#include "regression/ScriptDocHandle.h"
#include "regression/ScriptOutput.h"
#include "text/TextAtt.h"
#include "document/Selection.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using OrvexRegression::RecordTarget;

namespace {

CPtr<CBaseDo> RecorderTestSquare(int x)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(x, 0, x + 5000, 5000));
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves));
}

// The object's dump with the object's node as the root's "Object" child.
QByteArray ObjectDumpXml(const CPtr<CBaseDo>& object)
{
    QByteArray xml = PropertiesXml("Object", [&](IClassProperty* node) {
        node->PutObject(object.get(), object->GetOutputRuntimeClassName());
        return true;
    });
    return xml.replace("<document ", "<Object ").replace("</document>", "</Object>");
}

bool WriteRecorderTestFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One spread, one layer, three squares.
std::unique_ptr<CVantilDoc> MakeRecorderTestDocument()
{
    auto doc = std::make_unique<CVantilDoc>();
    CPtr<CSpread> spread = MakePtr<CSpread>();
    doc->InsertSpread(0, spread);
    spread->AddLayer(CPtr<CLayer>(MakePtr<CLayer>(QStringLiteral("Layer 1"))), false);
    spread->AttachLayers();
    spread->SetCurrentLayer(0, false);
    for (int i = 0; i < 3; ++i)
        spread->GetLayer(0)->AddObject(RecorderTestSquare(10000 * i));
    return doc;
}

// A recorder installed before the document is made, so the document has a script state; a target recording.
class RecorderFixture : public ::testing::Test {
protected:
    RecorderFixture()
    {
        SetDocumentRecorder(&recorder);
        doc = MakeRecorderTestDocument();
        target = std::make_unique<RecordTarget>(QDir(dir.path()).filePath(QStringLiteral("record.lua")));
        target->Start();
    }
    ~RecorderFixture() override
    {
        target->Stop();
        doc.reset();
        SetDocumentRecorder(nullptr);
    }

    CPtr<CBaseDo> Object(int i) const { return doc->GetSpread(0)->GetLayer(0)->GetObject(i); }
    QByteArray Id(int i) const { return QByteArray::number(Object(i)->GetID()); }
    void Select(std::initializer_list<int> indexes)
    {
        doc->GetSelection()->RemoveAll();
        for (const int i : indexes)
            doc->GetSelection()->Add(Object(i));
    }

    QTemporaryDir dir;
    RegressionRecorder recorder;
    std::unique_ptr<CVantilDoc> doc;
    std::unique_ptr<RecordTarget> target;
};

} // namespace

TEST_F(RecorderFixture, OpeningNamesTheDocumentWithAnEscapedPath)
{
    ASSERT_NE(doc->GetScriptState(), nullptr);
    doc->SetPathName(QStringLiteral("/tmp/a \"b\" \\ ]]\nc.mivo"));
    RegressionRecorder::RecordDocumentOpen(*doc);
    EXPECT_EQ(target->GetScriptText(),
              QByteArray("-- Open document\r\n"
                         "local doc1 = app:OpenDocument(\"/tmp/a \\\"b\\\" \\\\ ]]\\nc.mivo\");\r\n"
                         "if not doc1:IsValid() then\r\n"
                         "\terror(\"Failed to open document: /tmp/a \\\"b\\\" \\\\ ]]\\nc.mivo\");\r\nend\r\n\r\n"));
    EXPECT_TRUE(RegressionRecorder::IsDocumentRecorded(*doc));
    // Opened again under the same ticket: nothing more.
    const QByteArray before = target->GetScriptText();
    RegressionRecorder::RecordDocumentOpen(*doc);
    EXPECT_EQ(target->GetScriptText(), before);
}

TEST_F(RecorderFixture, AMadeDocumentIsRecordedByTheCallThatMakesItAgain)
{
    target->SetRecordComments(false);
    const auto madeAs = [&](const OCPaperSize& paper, const CRect& margins) {
        CVnDocModel model(*doc->GetDocModel());
        model.SetPaperSize(paper);
        model.SetMargins(margins);
        doc->ApplyDocModel(model);
        RegressionRecorder::RecordDocumentClose(*doc);
        const qsizetype before = target->GetScriptText().size();
        RegressionRecorder::RecordDocumentCreate(*doc);
        EXPECT_TRUE(RegressionRecorder::IsDocumentRecorded(*doc));
        return target->GetScriptText().mid(before);
    };
    OCPaperSize a5 = OCPaperSize::FromCode(11);
    a5.SetIsPortrait(false);
    EXPECT_EQ(madeAs(a5, CRect(1, 2, 3, 4)),
              QByteArray("local doc1 = app:CreateDocument( 11, LANDSCAPE, 1, 2, 3, 4 );\r\n"
                         "if not doc1:IsValid() then\r\n\terror(\"Failed to create document\");\r\nend\r\n\r\n"));
    EXPECT_EQ(madeAs(OCPaperSize::FromSize(CSize(300000, 200000)), CRect()),
              QByteArray("local doc2 = app:CreateDocumentCustom( 300000, 200000, 0, 0, 0, 0 );\r\n"
                         "if not doc2:IsValid() then\r\n\terror(\"Failed to create document\");\r\nend\r\n\r\n"));
}

TEST_F(RecorderFixture, ASelectionCommandRecordsItsSelectionOnceThenOnlyChanges)
{
    target->SetRecordComments(false);
    target->SetRecordStrictValidation(false);
    RegressionRecorder::RecordDocumentOpen(*doc);
    const qsizetype opened = target->GetScriptText().size();
    Select({0, 1});
    ASSERT_TRUE(doc->DoCommand(CPtr<OCCmd>(MakePtr<CCmdTranslate>(O2DLtTranslate(0.1, -2.5)))));
    Select({0, 1});
    ASSERT_TRUE(doc->DoCommand(CPtr<OCCmd>(MakePtr<CCmdRotate>(OCAngle(4500), 1))));
    Select({2});
    ASSERT_TRUE(doc->DoCommand(CPtr<OCCmd>(MakePtr<CCmdTranslate>(O2DLtTranslate(1.0 / 3.0, 0)))));
    doc->GetCmdStack()->Undo();
    doc->GetCmdStack()->Redo();
    EXPECT_EQ(target->GetScriptText().mid(opened),
              "local sel1 = doc1:CreateSelectionWithObjects( 2, {" + Id(0) + "," + Id(1) + "} );\r\n\r\n"
              "doc1:DoCmd( CreateCmdTranslate( _O2DLtTranslate(0.1,-2.5) ), sel1 );\r\n\r\n"
              "doc1:DoCmd( CreateCmdRotate( _OCAngleDeg100(4500), Rotate.RotateCenter ), sel1 );\r\n\r\n"
              "sel1:AddObjectFromID( " + Id(2) + ", true );\r\n\r\n"
              "doc1:DoCmd( CreateCmdTranslate( _O2DLtTranslate(0.3333333333333333,0) ), sel1 );\r\n\r\n"
              "doc1:Undo();\r\n\r\ndoc1:Redo();\r\n\r\n");
}

TEST_F(RecorderFixture, AMergedCommandOfAnUnrecordedDocumentLeavesTheRecordingAlone)
{
    target->SetRecordComments(false);
    target->SetRecordStrictValidation(false);
    RegressionRecorder::RecordDocumentOpen(*doc);
    const std::unique_ptr<CVantilDoc> other = MakeRecorderTestDocument();
    ASSERT_NE(other->GetScriptState(), nullptr);
    ASSERT_FALSE(RegressionRecorder::IsDocumentRecorded(*other));
    other->GetSelection()->Add(other->GetSpread(0)->GetLayer(0)->GetObject(0));
    const auto widen = [&](double width) {
        OrvexGDI::CLineStyleSolid style;
        style.SetWidth(width);
        return other->DoCommand(CPtr<OCCmd>(MakePtr<CCmdSetLineStyle>(style, OrvexGDI::CLineStyle::MaskWidth)));
    };

    Select({0});
    ASSERT_TRUE(doc->DoCommand(CPtr<OCCmd>(MakePtr<CCmdTranslate>(O2DLtTranslate(5, 5)))));
    ASSERT_TRUE(widen(100));
    // Written while the other document's step is the newest one.
    doc->GetCmdStack()->Undo();
    ASSERT_TRUE(widen(200));
    ASSERT_TRUE(other->GetCmdStack()->LastCloseMerged());
    EXPECT_TRUE(target->GetScriptText().endsWith("doc1:DoCmd( CreateCmdTranslate( _O2DLtTranslate(5,5) ), sel1 );"
                                                 "\r\n\r\ndoc1:Undo();\r\n\r\n"))
        << target->GetScriptText().constData();
}

TEST_F(RecorderFixture, ANameChangeRecordsTheNameAsAnEscapedString)
{
    target->SetRecordComments(false);
    RegressionRecorder::RecordDocumentOpen(*doc);
    const qsizetype opened = target->GetScriptText().size();
    const QString name = QStringLiteral("a \"quoted\" \\ ]] name\nline two");
    ASSERT_TRUE(doc->DoCommand(CPtr<OCCmd>(MakePtr<CCmdObjectNameChange>(Object(1), name))));
    EXPECT_EQ(target->GetScriptText().mid(opened),
              "doc1:DoCmd( CreateCmdObjectNameChange( doc1:FindObjectByID(" + Id(1) +
                  "), \"a \\\"quoted\\\" \\\\ ]] name\\nline two\" ) );\r\n\r\n");
}

TEST_F(RecorderFixture, SnapshotsSavesAndCloseUseTheDocumentVariable)
{
    RegressionRecorder::RecordDocumentOpen(*doc);
    const qsizetype opened = target->GetScriptText().size();
    RegressionRecorder::RecordSnapshot(*doc, 0, QString());
    RegressionRecorder::RecordSnapshot(*doc, 0, QStringLiteral("first \"one\""));
    RegressionRecorder::RecordSnapshotCompare(*doc, 0, 0, QString());
    RegressionRecorder::RecordSnapshot(*doc, 5, QStringLiteral("out of range"));
    RegressionRecorder::RecordDocumentSaveAs(*doc);
    RegressionRecorder::RecordDocumentClose(*doc);
    EXPECT_EQ(doc->GetScriptState()->Snapshots.size(), 1u);
    EXPECT_EQ(target->GetScriptText().mid(opened),
              QByteArray("-- Take a snapshot of document\r\n"
                         "doc1:SaveRegressionImage( 1 );\r\n\r\n"
                         "-- Take a snapshot of document and save new snapshot index\r\n"
                         "local snapshot1 = doc1:SaveRegressionImage( 1, \"first \\\"one\\\"\" );\r\n\r\n"
                         "-- Take a snapshot of document and compare to earlier snapshot\r\n"
                         "doc1:SaveAndCompareRegressionImage( 1, snapshot1 );\r\n\r\n"
                         "doc1:SaveAs(\"\");\r\n\r\n"
                         "doc1:Close();\r\n\r\n"));
    EXPECT_FALSE(RegressionRecorder::IsDocumentRecorded(*doc));
}

TEST(ScriptObjectXml, AnObjectDumpReadsBackAsAnObjectResource)
{
    QTemporaryDir dir;
    QByteArray xml = ObjectDumpXml(RecorderTestSquare(0));
    ASSERT_FALSE(xml.isEmpty());
    // The dump's fork under the root is the object node itself.
    xml.replace("<Object>\n\t<Object ", "<Objects>\n\t<Object ").replace("</Object>\n</Object>", "</Object>\n</Objects>");
    ASSERT_TRUE(WriteRecorderTestFile(QDir(dir.path()).filePath(QStringLiteral("objects.xml")), xml));
    if (qEnvironmentVariableIsSet("MIVORA_PRINT_OBJECT_XML"))
        std::printf("%s\n", xml.constData());

    OrvexRegression::ScriptCore core(dir.path(), QString());
    std::vector<QByteArray> reports;
    core.SetReportSink([&](const OrvexRegression::ScriptCore::Report& r) { reports.push_back(r.text); });
    CVantilDoc doc;
    CScriptDocHandle handle(nullptr, &doc, 0);
    handle.OpenContext(&core, true, "test", 0);
    std::vector<CPtr<CBaseDo>> objects;
    ReadScriptObjects(handle, core.GetResource(QStringLiteral("objects.xml")), objects);
    EXPECT_EQ(objects.size(), 1u);
    EXPECT_TRUE(reports.empty()) << (reports.empty() ? "" : reports.front().toStdString());
}

// Artistic and frame text dumped as object XML come back from a resource as the same kind, with their words.
TEST(ScriptObjectXml, TextObjectsAreMadeFromTheirXml)
{
    auto art = MakePtr<CArtTextDo>();
    art->SetText(QStringLiteral("Artistic words"));
    auto frame = MakePtr<CFrameTextDo>(0);
    frame->GetTextAtts()->SetText(QStringLiteral("Framed words"));
    const std::pair<CPtr<CBaseDo>, QString> cases[] = {{CPtr<CBaseDo>(art), QStringLiteral("Artistic words")},
                                                       {CPtr<CBaseDo>(frame), QStringLiteral("Framed words")}};
    for (const auto& [object, words] : cases) {
        SCOPED_TRACE(object->GetOutputRuntimeClassName().toStdString());
        QTemporaryDir dir;
        QByteArray xml = ObjectDumpXml(object);
        xml.replace("<Object>\n\t<Object ", "<Object ").replace("</Object>\n</Object>", "</Object>");
        ASSERT_TRUE(WriteRecorderTestFile(QDir(dir.path()).filePath(QStringLiteral("text.xml")), xml));

        OrvexRegression::ScriptCore core(dir.path(), QString());
        std::vector<QByteArray> reports;
        core.SetReportSink([&](const OrvexRegression::ScriptCore::Report& r) { reports.push_back(r.text); });
        CVantilDoc doc;
        CScriptDocHandle handle(nullptr, &doc, 0);
        handle.OpenContext(&core, true, "test", 0);
        const CPtr<CBaseDo> made = ReadScriptObject(handle, core.GetResource(QStringLiteral("text.xml")));
        ASSERT_TRUE(made) << (reports.empty() ? xml.constData() : reports.front().constData());
        EXPECT_EQ(made->GetOutputRuntimeClassName(), object->GetOutputRuntimeClassName());
        ASSERT_NE(made->GetTextAtts(), nullptr);
        EXPECT_EQ(made->GetTextAtts()->GetText(), words);
        EXPECT_TRUE(reports.empty());
    }
}

// A script compares dumps taken before a command and after its undo: undoing a turn gives back the stored values
// exactly, with no rounding left in the geometry and no rotation centre fixed on the way.
TEST(ScriptUndo, UndoingARotationGivesBackTheStoredObjectExactly)
{
    const std::unique_ptr<CVantilDoc> doc = MakeRecorderTestDocument();
    const auto dump = [&](int index) { return ObjectDumpXml(doc->GetSpread(0)->GetLayer(0)->GetObject(index)); };
    // Pivot kinds: the reference point, the centre and a corner.
    for (const int pivot : {0, 1, 5}) {
        SCOPED_TRACE(pivot);
        const QByteArray first = dump(0), second = dump(1);
        doc->GetSelection()->RemoveAll();
        doc->GetSelection()->Add(doc->GetSpread(0)->GetLayer(0)->GetObject(0));
        doc->GetSelection()->Add(doc->GetSpread(0)->GetLayer(0)->GetObject(1));
        ASSERT_TRUE(doc->DoCommand(CPtr<OCCmd>(MakePtr<CCmdRotate>(OCAngle(3333), pivot))));
        ASSERT_NE(dump(0), first);
        doc->GetCmdStack()->Undo();
        EXPECT_EQ(dump(0), first);
        EXPECT_EQ(dump(1), second);
        // Redo turns from the same stored state: the same result as the first time.
        doc->GetCmdStack()->Redo();
        const QByteArray turned = dump(0);
        doc->GetCmdStack()->Undo();
        doc->GetCmdStack()->Redo();
        EXPECT_EQ(dump(0), turned);
        doc->GetCmdStack()->Undo();
    }
    // One object alone: its reference point is its rotation centre.
    const QByteArray alone = dump(2);
    doc->GetSelection()->RemoveAll();
    doc->GetSelection()->Add(doc->GetSpread(0)->GetLayer(0)->GetObject(2));
    ASSERT_TRUE(doc->DoCommand(CPtr<OCCmd>(MakePtr<CCmdRotate>(OCAngle(1234), 1))));
    doc->GetCmdStack()->Undo();
    EXPECT_EQ(dump(2), alone);
}

TEST(ScriptObjectXml, OnlyDrawObjectClassesAreMadeFromResources)
{
    for (const char* name : {"CArtTextDo", "CCombineDo", "CContainerDo", "CCurveTextDo", "CFrameTextDo", "CGroupDo",
                             "CPolyCurveDo", "CQShapeDo", "CQsGroup1Do", "CQsGroup2Do", "CQsGroup3Do", "CStateDo"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsScriptDrawObjectClass(QString::fromLatin1(name)));
        const std::unique_ptr<OCObject> made = OCObjectFactory::Create(QString::fromLatin1(name));
        EXPECT_NE(dynamic_cast<CBaseDo*>(made.get()), nullptr);
    }
    for (const char* name : {"CLayer", "CSpread", "CSelection", "CFillSolid", ""})
        EXPECT_FALSE(IsScriptDrawObjectClass(QString::fromLatin1(name))) << name;
}

TEST_F(RecorderFixture, TimerAndMemoryReadingsNameTheirVariables)
{
    target->SetRecordComments(false);
    RegressionRecorder::RecordDocumentOpen(*doc);
    qint64 timer = 0;
    qint64 watcher = 0;
    ASSERT_TRUE(target->RecordTimerStart(QStringLiteral("load \"all\""), timer));
    ASSERT_TRUE(target->RecordMemoryWatcher(QString(), watcher));
    const qsizetype started = target->GetScriptText().size();
    RegressionRecorder::RecordCheckTimer(*doc, timer, QString());
    RegressionRecorder::RecordLapTimer(*doc, timer, QStringLiteral("lap"));
    RegressionRecorder::RecordCheckMemory(*doc, watcher);
    RegressionRecorder::RecordStopTimer(*doc, timer, QString());
    // Unknown timers and watchers record nothing.
    RegressionRecorder::RecordStopTimer(*doc, timer, QString());
    RegressionRecorder::RecordCheckMemory(*doc, watcher + 100);
    EXPECT_EQ(target->GetScriptText().mid(started),
              QByteArray("doc1:CheckTimer( timer1 );\r\n\r\n"
                         "doc1:LapTimer( timer1, \"lap\" );\r\n\r\n"
                         "doc1:CheckMemory( memory1 );\r\n\r\n"
                         "doc1:StopTimer( timer1 );\r\n\r\n"));
    EXPECT_TRUE(target->GetScriptText().contains("local timer1 = StartTimer( \"load \\\"all\\\"\" );\r\n"));
}
