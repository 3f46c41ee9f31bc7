// The page-size and line-width lists of the context bars in the real main window: with nothing selected the
// default bar offers the page sizes, and a size picked changes the sheet in one step that Ctrl+Z takes back; a
// drawn rectangle's bar offers the line widths, where a width picked or typed is one step and text that is no
// width changes nothing.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "controls/XtpLineWidthComboBox.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "document/VnDocModel.h"
#include "platform/common/DocModel.h"
#include "platform/common/OCCmd.h"
#include "platform/gdi/LineStyle.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

QComboBox* BarCombosList(CMainFrame& frame, int command)
{
    mainjob::Gestures::Settle();
    return qobject_cast<QComboBox*>(mainjob::ContextBarWidget(frame, command));
}

// Picks the line as a person does in the open list.
void BarCombosPick(QComboBox& list, int index)
{
    list.setCurrentIndex(index);
    emit list.activated(index);
    mainjob::Gestures::Settle();
}

void BarCombosType(QComboBox& list, const QString& text)
{
    list.lineEdit()->setText(text);
    emit list.lineEdit()->returnPressed();
    mainjob::Gestures::Settle();
}

} // namespace

TEST(MainJob, ThePageSizeListChangesTheSheetInOneStepAndTheLineWidthListTheLine)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();
    const OCCmdStack& stack = *project.GetCmdStack();
    const OCPaperSize before = project.GetDocModel()->GetPaperSize();

    // Nothing selected: the default bar has the page sizes after Page Setup, showing the project's sheet.
    QComboBox* sizes = BarCombosList(frame, 1993);
    ASSERT_NE(sizes, nullptr);
    EXPECT_TRUE(sizes->isEnabled());
    const int a5 = sizes->findText(QStringLiteral("A5"));
    ASSERT_GE(a5, 0);
    ASSERT_NE(before.GetCode(), OCPaperSize::FromCode(11).GetCode());
    const int steps = stack.UndoSize();
    BarCombosPick(*sizes, a5);
    EXPECT_EQ(stack.UndoSize(), steps + 1);
    EXPECT_EQ(project.GetDocModel()->GetPaperSize().GetCode(), 11);
    EXPECT_EQ(project.GetDocModel()->GetPaperSize().IsPortrait(), before.IsPortrait());
    EXPECT_EQ(BarCombosList(frame, 1993)->currentText(), QStringLiteral("A5"));
    // The same size again is no step.
    BarCombosPick(*BarCombosList(frame, 1993), a5);
    EXPECT_EQ(stack.UndoSize(), steps + 1);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project.GetDocModel()->GetPaperSize(), before);
    EXPECT_EQ(stack.UndoSize(), steps);

    // A drawn rectangle, selected with the pointer: its bar has the line widths.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.2, 0.2), person.OnPage(0.4, 0.4));
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    ASSERT_EQ(layer->GetObjectCount(), 1);
    const CPtr<CBaseDo> rectangle = layer->GetObject(0);
    ASSERT_TRUE(project.GetSelection()->Contains(rectangle.get()));
    const auto lineWidth = [&rectangle] {
        const OrvexGDI::CLineStyle* line = rectangle->GetLineStyle();
        return line && !line->IsNone() ? line->GetWidth() : 0.0;
    };
    const double widthBefore = lineWidth();
    // The pointer tool's bar for the one object selected.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    person.ClickOnPage(person.OnPage(0.3, 0.3));
    ASSERT_TRUE(project.GetSelection()->Contains(rectangle.get()));
    QComboBox* widths = BarCombosList(frame, 183);
    ASSERT_NE(widths, nullptr);
    ASSERT_EQ(widths->count(), 16);
    const int drawn = stack.UndoSize();
    BarCombosPick(*widths, 7);   // 5 pt
    EXPECT_EQ(lineWidth(), 5000.0);
    EXPECT_EQ(stack.UndoSize(), drawn + 1);

    // A width typed right after on the same objects joins that step, as the line's width steps do.
    BarCombosType(*BarCombosList(frame, 183), QStringLiteral("3"));
    EXPECT_EQ(lineWidth(), 3000.0);
    EXPECT_EQ(stack.UndoSize(), drawn + 1);
    BarCombosType(*BarCombosList(frame, 183), QStringLiteral("thick"));
    EXPECT_EQ(lineWidth(), 3000.0) << "text that is no width is refused";
    EXPECT_EQ(stack.UndoSize(), drawn + 1);
    const auto* control = dynamic_cast<XtpLineWidthComboBox*>(mainjob::ContextBarControl(frame, 183));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetEditText(), control->FormatWidth(3000)) << "the line's width shows again";

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(lineWidth(), widthBefore);
    EXPECT_EQ(stack.UndoSize(), drawn);
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(lineWidth(), 3000.0);
}
