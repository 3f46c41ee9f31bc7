// Sentiments through the real main window: a typed text and a shape kept with Tools > Add Sentiment in a new
// collection (written to disk at once), then placed again with Insert > Sentiment and a click on the page, one
// "Insert Sentiment" undo step.
#include "MainJobGestures.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "decor/sentiment/SentimentCollection.h"
#include "decor/sentiment/SentimentSet.h"
#include "dialogs/CreateSentimentDialog.h"
#include "dialogs/InsertSentimentDialog.h"
#include "dialogs/SentimentGrid.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "document/VantilCmdStack.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCConfigurableCollectionNode.h"
#include "platform/ui/Dialog.h"
#include "support/ContextMenuChoice.h"
#include "MainJobDirectEdit.h"

#include <QAbstractButton>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers the next dialogs with the function while it lives, in place of the user.
class SentimentAnswer {
public:
    explicit SentimentAnswer(std::function<void(CDialog&)> answer)
        : m_previous(CDialog::SetModalHook([this, answer](CDialog& dialog) {
              ++shown;
              answer(dialog);
          }))
    {
    }
    ~SentimentAnswer() { CDialog::SetModalHook(m_previous); }
    SentimentAnswer(const SentimentAnswer&) = delete;
    SentimentAnswer& operator=(const SentimentAnswer&) = delete;
    int shown = 0;

private:
    CDialog::ModalHook m_previous;
};

int SentimentLayerObjectCount(CVantilDoc& project)
{
    const CPtr<CSpread> spread = project.GetSpread(0);
    const CPtr<CLayer> layer = spread ? spread->GetCurrentLayer() : nullptr;
    return layer ? layer->GetObjectCount() : 0;
}

} // namespace

TEST(SentimentWindow, ATextAndAShapeAreKeptAsASentimentAndPlacedAgainAsOneUndoStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    person.TypeNewTextOnPage(person.OnPage(0.3, 0.3), QStringLiteral("Best wishes"));
    ASSERT_EQ(SentimentLayerObjectCount(project), 1);
    const CPtr<CBaseDo> text = project.GetSpread(0)->GetCurrentLayer()->GetObject(0);
    const CRect page = project.GetSpread(0)->GetPagesRect();
    O2DPolyCurve outline;
    outline.AddRect(CRect(page.left, page.top, page.left + page.Width() / 10, page.top + page.Height() / 10));
    const CPtr<CBaseDo> shape(MakePtr<CPolyCurveDo>(outline).get());
    mainjob::EditDirectly(project, [&] { project.AddObject(shape, 0); });
    ASSERT_EQ(SentimentLayerObjectCount(project), 2);
    project.GetSelection()->SelectOnly(text);
    project.GetSelection()->AddObjectOnSpread(shape, 0);
    ASSERT_TRUE(project.GetSelection()->HasTextObject());
    mainjob::Gestures::Settle();

    // Tools > Add Sentiment: a name, then Add > Add New.
    {
        SentimentAnswer answer([](CDialog& dialog) {
            auto* create = dynamic_cast<CCreateSentimentDialog*>(&dialog);
            ASSERT_NE(create, nullptr);
            dialog.SetDlgItemText(CCreateSentimentDialog::kNameId, QStringLiteral("Wishes"));
            auto* add = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(CCreateSentimentDialog::kAddButton));
            ASSERT_NE(add, nullptr);
            contextmenu_test::ChooseInNextPopup(CCreateSentimentDialog::kAddNew);
            add->click();
        });
        ASSERT_TRUE(person.ChooseMenu({QStringLiteral("Tools"), QStringLiteral("Add as sentiment...")}));
        EXPECT_EQ(answer.shown, 1);
    }
    SentimentSet& set = SentimentSet::Instance();
    OCConfigurableCollectionNode* wishes = set.FindCollection(QStringLiteral("Wishes"));
    ASSERT_NE(wishes, nullptr);
    EXPECT_TRUE(QFileInfo(set.GetFolder() + QStringLiteral("/Wishes.ocol")).isFile());
    {
        SentimentCollection written;
        written.SetFilePath(wishes->GetPath());
        ASSERT_TRUE(written.Load());
        ASSERT_EQ(written.GetCount(), 1);
        EXPECT_EQ(written.GetSentiments()[0].GetObjects().size(), 2u);
    }

    // Insert > Sentiment: the collection chosen in the tree, its one sentiment, Insert; then a click places it.
    {
        SentimentAnswer answer([wishes](CDialog& dialog) {
            auto* insert = dynamic_cast<CInsertSentimentDialog*>(&dialog);
            ASSERT_NE(insert, nullptr);
            ASSERT_TRUE(insert->GetTree().SelectNode(wishes));
            ASSERT_NE(insert->GetGrid(), nullptr);
            ASSERT_TRUE(insert->GetGrid()->SelectIndex(0));
            insert->OnOK();
        });
        ASSERT_TRUE(person.ChooseMenu({QStringLiteral("Insert"), QStringLiteral("Sentiment or Quote...")}));
        EXPECT_EQ(answer.shown, 1);
    }
    person.ClickOnPage(person.OnPage(0.6, 0.6));
    EXPECT_EQ(SentimentLayerObjectCount(project), 4);
    const OCCmd* placed = project.GetCmdStack()->GetUndo(0);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetDescription(100), QStringLiteral("Insert Sentiment"));
    // One step takes both pieces away (the stack may be full, so its size tells nothing).
    ASSERT_TRUE(project.GetCmdStack()->Undo());
    EXPECT_EQ(SentimentLayerObjectCount(project), 2);
}
