// Format > Character... on typed text: the person opens the OpenType group's Alternates page, ticks
// Discretionary ligatures and presses OK; the text takes the feature as one "Text Formatting" step, which Undo
// takes back.
#include "MainJobGestures.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/OpenTypeAtt.h"
#include "platform/textengine/Story.h"
#include "platform/ui/CtrlId.h"
#include "text/TextAtt.h"

#include <QCheckBox>
#include <QTreeWidget>

namespace mainjob_opentype_test {

// Finds the typed text through the document model and reads the ligature feature from its first
// glyph, so that the test can compare the model before the dialog, after OK and after Undo. The
// lookup gives null unless exactly one project is open and the current layer of its first spread
// holds exactly one object, which keeps a stray object from being taken for the text. The dialog
// is worked by a lambda set up before the menu choice.
CPtr<CBaseDo> OnlyTextOf(MivoApplication& app)
{
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    if (projects.size() != 1)
        return nullptr;
    const CPtr<CSpread> spread = projects.front()->GetSpread(0);
    const CPtr<CLayer> layer = spread ? spread->GetCurrentLayer() : nullptr;
    return layer && layer->GetObjectCount() == 1 ? layer->GetObject(0) : nullptr;
}

// Gives the feature's value, or -1 both when the glyph has no OpenType attribute and when the
// attribute doesn't set this feature. The object must have text attributes and at least one glyph.
int DiscretionaryLigatures(const CBaseDo& object)
{
    const CTextAtt* text = object.GetTextAttsConst();
    // The lock needs a name to last until the return; an unnamed one would be released at the end
    // of this statement, before the glyph is read.
    const auto guard = text->Lock();
    const Lettrix::COpenTypeAtt* features = Lettrix::GetOpenTypeAtt(text->GetStory().GetGlyph(0).GetAtts()->GetFlat());
    return features ? features->GetValue(Lettrix::OpenTypeFeature::kDlig, -1) : -1;
}

TEST(MainJob, DiscretionaryLigaturesAreSwitchedOnFromTheOpenTypePagesInOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    person.TypeNewTextOnPage(person.OnPage(0.3, 0.3), QStringLiteral("Cast list"));
    const CPtr<CBaseDo> text = OnlyTextOf(app);
    ASSERT_TRUE(text);
    CVantilDoc* project = app.GetDocTemplate()->GetDocuments().front();
    // Ctrl+A selects the whole text, so the dialog's change reaches glyph 0, the one that is read.
    person.PressKeyInView(Qt::Key_A, Qt::ControlModifier);
    mainjob::Gestures::Settle();
    EXPECT_EQ(DiscretionaryLigatures(*text), -1);

    const auto tickDiscretionary = [](QDialog& dialog) {
        auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("textStyleTree"));
        QTreeWidgetItem* character = tree ? tree->topLevelItem(0) : nullptr;
        QTreeWidgetItem* openType = nullptr;
        // The test of character in the condition also covers a missing tree, since character is
        // null then.
        for (int i = 0; character && i < character->childCount(); ++i)
            if (character->child(i)->text(0) == QLatin1String("OpenType"))
                openType = character->child(i);
        if (!openType || openType->childCount() < 4 || openType->child(0)->text(0) != QLatin1String("Alternates"))
            return false;
        // The page has to be current before the check box is looked for, because only a box on the
        // shown page counts as visible.
        tree->setCurrentItem(openType->child(0));
        QCheckBox* box = nullptr;
        // The control ID alone is not enough to choose by, so hidden boxes with the same ID are
        // passed over.
        for (auto* candidate : dialog.findChildren<QCheckBox*>())
            if (GetDlgCtrlID(candidate) == 5113 && candidate->isVisible())
                box = candidate;
        if (!box)
            return false;
        mainjob::ClickWidget(box);
        // Back to the Font page: the dialog remembers the last page for the next Format > Character.
        tree->setCurrentItem(character->child(0));
        return mainjob::Gestures::ClickButtonNamed(dialog, "ok");
    };
    // Kept only to compare addresses: a different command on top after OK shows that the dialog
    // added a step.
    const OCCmd* newest = project->GetCmdStack()->GetUndo(0);
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{tickDiscretionary, "textStyleTree"}}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Character"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(DiscretionaryLigatures(*text), 1);
    ASSERT_NE(project->GetCmdStack()->GetUndo(0), newest);
    EXPECT_EQ(project->GetCmdStack()->GetUndo(0)->GetDescription(100), QStringLiteral("Text Formatting"));
    // One Ctrl+Z must bring the value back to -1, which would fail if the change had been split so
    // that the feature sat in an earlier step.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(DiscretionaryLigatures(*text), -1);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

} // namespace mainjob_opentype_test
