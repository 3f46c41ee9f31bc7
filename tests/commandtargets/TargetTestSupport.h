#pragma once
// A drawing view with the command targets every view gets, over a document of one spread: commands and update
// passes go through the view's real routing, and the document's property tree shows what a command changed.
#include "commandtargets/CommandTargetSet.h"
#include "document/Layer.h"
#include "document/ProjectArchive.h"
#include "document/Spread.h"
#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCPropertyXml.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/uicore/CmdUI.h"
#include "document/Page.h"
#include "document/VantilCmdStack.h"
#include "document/VnDocModel.h"
#include "document/CommandRouting.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace TargetTest {

// What an update pass asked of a command's control.
struct UpdateState {
    bool enabled = false;
    std::optional<int> check;
    std::optional<bool> visible;
    std::optional<QString> text;
};

// Answers message boxes and dialogs with a fixed answer and keeps what was asked.
class ScriptedResponder : public OCMessageResponder {
public:
    ScriptedResponder(int answer, QStringList* asked) : m_answer(answer), m_asked(asked) {}
    int Respond(const OCModalRequest& request) override
    {
        *m_asked << (request.kind == QLatin1String("dialog") ? QStringLiteral("dialog %1").arg(request.id)
                                                              : request.text);
        return m_answer;
    }

private:
    int m_answer;
    QStringList* m_asked;
};

// A closed square curve at (x, y).
inline CPtr<CBaseDo> Square(int x, int y = 0, int size = 1000)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(x, y, x + size, y + size));
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves));
}

class TargetView {
public:
    // A spread of the background layer, "Layer 1" (the current layer) and extraLayers more above them.
    explicit TargetView(int extraLayers = 0)
    {
        CPtr<CSpread> spread = MakePtr<CSpread>();
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        for (int i = 0; i < extraLayers; ++i)
            spread->AddLayer(MakePtr<CLayer>(QStringLiteral("Layer %1").arg(i + 2)), false);
        spread->AttachLayers();
        open();
    }
    // A project laid out by its page model.
    explicit TargetView(const CVnDocModel& model)
    {
        doc.InitFromDocModel(model, false);
        open();
    }
    void open()
    {
        view = std::make_unique<CVantilView>();
        static_cast<CDocument&>(doc).AddView(view.get());
        view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
        settle();
        view->OnInitialUpdate();
        view->OnActivateView(TRUE, view.get(), nullptr);
        SetMainFrameRoute(view.get());
        m_previousResponder = OCSetResponder(std::make_unique<ScriptedResponder>(IDOK, &asked));
        settle();
    }
    ~TargetView()
    {
        OCSetResponder(std::move(m_previousResponder));
        SetMainFrameRoute(nullptr);
        view->DestroyWindow();
        static_cast<CDocument&>(doc).RemoveView(view.get());
    }
    TargetView(const TargetView&) = delete;
    TargetView& operator=(const TargetView&) = delete;

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // Dialogs and message boxes are answered with this from now on.
    void Answer(int answer) { OCSetResponder(std::make_unique<ScriptedResponder>(answer, &asked)); }

    CPtr<CSpread> Spread() const { return doc.GetSpread(0); }
    CPtr<CLayer> Layer(int index) const { return Spread()->GetLayer(index); }
    // Puts the object on top of the layer (-1: the current layer).
    CPtr<CBaseDo> Add(const CPtr<CBaseDo>& object, int layer = -1)
    {
        const CPtr<CLayer> target = Layer(layer < 0 ? Spread()->GetCurrentLayerIndex() : layer);
        Spread()->InsertObjectInLayer(object, static_cast<int>(target->GetObjects().size()), target.get());
        return object;
    }
    void Select(const std::vector<CPtr<CBaseDo>>& objects)
    {
        doc.GetSelection()->RemoveAll();
        for (const CPtr<CBaseDo>& object : objects)
            doc.GetSelection()->AddObjectOnSpread(object, 0);
    }

    // The command through the view's routing; whether a handler took it.
    bool Run(UINT id) { return view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr) != FALSE; }
    // An idle update pass of a bar control for the command.
    UpdateState Update(UINT id)
    {
        CCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(view.get(), TRUE);
        UpdateState state;
        state.enabled = ui.GetRequestedEnable().value_or(false);
        state.check = ui.GetRequestedCheck();
        state.visible = ui.GetRequestedVisible();
        state.text = ui.GetRequestedText();
        return state;
    }

    // The document written by its own property writer.
    QByteArray Tree()
    {
        const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        doc.GetProperties(session->GetFork(ProjectArchive::kDocumentFork, true));
        const auto* root = dynamic_cast<const OCClassPropertyNode*>(session->GetRoot());
        QByteArray xml;
        OCXmlErrorInfo error;
        if (!root || !OCPropertyXml::Write(*root, xml, error))
            ADD_FAILURE() << "the property tree could not be written: " << error.message.toStdString();
        return xml;
    }
    int UndoSize() const { return doc.GetCmdStack()->UndoSize(); }
    QString UndoTitle() const
    {
        const OCCmd* step = doc.GetCmdStack()->GetUndo(0);
        return step ? step->GetDescription(255) : QString();
    }

    // The undo checks compare whole projects: the defaults that follow the selection are no part of an edit.
    struct SynchroniseDefaultsOff {
        SynchroniseDefaultsOff() : was(CPreferences::Instance()->GetSynchronizeDefaults())
        {
            CPreferences::Instance()->SetSynchronizeDefaults(false);
        }
        ~SynchroniseDefaultsOff() { CPreferences::Instance()->SetSynchronizeDefaults(was); }
        bool was;
    } synchroniseDefaultsOff;
    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
    QStringList asked;

private:
    std::unique_ptr<OCMessageResponder> m_previousResponder;
};

// ---- Tables ----

// (command, fixture) -> what an idle update pass shows; the pass must not change the project.
struct UpdateCase {
    const char* name;
    UINT id;
    std::function<void(TargetView&)> prepare;   // may be null
    bool enabled;
    std::optional<int> check;
    std::optional<bool> visible;
    const char* text = nullptr;   // null: no text asked for
};

inline void CheckUpdateCase(const UpdateCase& c)
{
    SCOPED_TRACE(c.name);
    TargetView t;
    if (c.prepare)
        c.prepare(t);
    const QByteArray before = t.Tree();
    const UpdateState state = t.Update(c.id);
    EXPECT_EQ(state.enabled, c.enabled);
    EXPECT_EQ(state.check, c.check);
    EXPECT_EQ(state.visible, c.visible);
    if (c.text)
        EXPECT_EQ(state.text, std::optional<QString>(QString::fromUtf8(c.text)));
    EXPECT_EQ(t.Tree().toStdString(), before.toStdString()) << "an update pass changed the project";
    EXPECT_EQ(t.UndoSize(), 0);
}

// (command, fixture) -> one undo step with its title, or nothing when refused; undo gives the property tree
// from before, redo the one after. A handler that edits outside a command fails here: its change is either
// not undone, or shows without a step.
struct EditCase {
    const char* name;
    UINT id;
    std::function<void(TargetView&)> prepare;
    const char* title;   // null: refused, nothing recorded and nothing changed
};

inline void CheckEditCase(const EditCase& c)
{
    SCOPED_TRACE(c.name);
    TargetView t;
    c.prepare(t);
    const QByteArray before = t.Tree();
    EXPECT_TRUE(t.Run(c.id));
    const QByteArray after = t.Tree();
    if (!c.title) {
        EXPECT_EQ(t.UndoSize(), 0);
        EXPECT_EQ(after.toStdString(), before.toStdString());
        return;
    }
    ASSERT_EQ(t.UndoSize(), 1);
    EXPECT_EQ(t.UndoTitle(), QString::fromUtf8(c.title));
    EXPECT_NE(after.toStdString(), before.toStdString());
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Tree().toStdString(), before.toStdString()) << "after undo";
    ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
    EXPECT_EQ(t.Tree().toStdString(), after.toStdString()) << "after redo";
}

// ---- Fixtures ----

inline void SelectTwoSquares(TargetView& t)
{
    t.Select({t.Add(Square(0)), t.Add(Square(2000))});
}

inline void SelectOneSquare(TargetView& t)
{
    t.Select({t.Add(Square(0))});
}

inline void SelectOneGroup(TargetView& t)
{
    std::vector<CPtr<CBaseDo>> children{Square(0), Square(2000)};
    t.Select({t.Add(CPtr<CBaseDo>(MakePtr<CGroupDo>(children, CContainerDo::TypePlain)))});
}

inline void AddTwoSquaresUnselected(TargetView& t)
{
    t.Add(Square(0));
    t.Add(Square(2000));
}

} // namespace TargetTest
