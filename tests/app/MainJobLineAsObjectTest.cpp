// A drawn rectangle's line made into an object of its own from the Tools menu, then taken back with Ctrl+Z.
#include "MainJobGestures.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/gdi/LineStyle.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Draws a rectangle, detaches its line and follows both objects through a save, a reopening and an
// undo. HasLine is the common measure: true for the fresh rectangle, false for both objects after
// the command, and true for the rectangle again after undo. The pointers to the rectangle and the
// new band are kept throughout, so the reopened copies can be compared with the live objects.
bool HasLine(const CPtr<CBaseDo>& object)
{
    const CLineStyle* line = object ? object->GetLineStyle() : nullptr;
    // A missing object, a missing line style and a style set to none all count as having no line.
    return line && !line->IsNone();
}

TEST(MainJob, ARectanglesLineDetachedAsAnObjectInOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();
    const CPtr<CSpread> spread = project.GetSpread(0);
    ASSERT_NE(spread, nullptr);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.2, 0.2), person.OnPage(0.6, 0.5));
    ASSERT_EQ(spread->GetObjectCount(), 1);
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    // The middle of the dragged rectangle: halfway from 0.2 to 0.6 is 0.4, and halfway from 0.2 to
    // 0.5 is 0.35.
    person.ClickOnPage(person.OnPage(0.4, 0.35));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    const CPtr<CBaseDo> rectangle = project.GetSelection()->GetObjects().front();
    ASSERT_TRUE(HasLine(rectangle)) << "a new rectangle has the default line";
    const int steps = project.GetCmdStack()->UndoSize();

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Detach Line as New Object"}));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    ASSERT_EQ(spread->GetObjectCount(), 2);
    EXPECT_FALSE(HasLine(rectangle));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    // The command moves the selection from the rectangle to the object it made, which is how the
    // test gets hold of the band.
    const CPtr<CBaseDo> band = project.GetSelection()->GetObjects().front();
    EXPECT_NE(band, rectangle);
    EXPECT_FALSE(HasLine(band));

    // Saved and opened again, the band and the rectangle without its line are there as they were.
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("line.mivo"));
    ASSERT_TRUE(project.OnSaveDocument(path));
    // A second document reads the file while the first stays open, so the undo at the end still
    // has its command stack.
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const CPtr<CSpread> again = reopened.GetSpread(0);
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->GetObjectCount(), 2);
    std::vector<CPtr<CBaseDo>> objects;
    // Layers and their objects are gathered in stacking order, so index 1 is the upper of the two.
    for (int i = 0; i < again->GetLayerCount(); ++i) {
        for (int k = 0; k < again->GetLayer(i)->GetObjectCount(); ++k)
            objects.push_back(again->GetLayer(i)->GetObject(k));
    }
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_FALSE(HasLine(objects[0]));
    EXPECT_FALSE(HasLine(objects[1]));
    EXPECT_EQ(objects[1]->GetBounds(), band->GetBounds()) << "the band lies above the rectangle";

    // One press must both remove the band and restore the line, and it must still work after the
    // project has been saved.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(spread->GetObjectCount(), 1);
    EXPECT_TRUE(HasLine(rectangle)) << "undo gives the line back";
}

} // namespace
