// Every field of every context bar the tools show, typed into as a person does: for each tool of Tools > Tool
// Select, with nothing selected and with a rectangle, a text, a blend and a photo selected, each line edit and
// spin field of the bar is clicked, Ctrl+A, a value typed, Enter, then clicked again and Up. A commit that rebuilds
// the bar takes the field off while its own key event still runs; the walk must end with the program standing.
// Then the blend's steps field: ten typed there as a person types it is ten steps, one step that Ctrl+Z takes back.
#include "MainJobGestures.h"
#include "MainJobProject.h"
#include "support/PreferencesSnapshot.h"
#include "support/SolidPng.h"

#include "app/CommandBarRows.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "blends/BlendDo.h"
#include "blends/BlendGroup.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/Menu.h"
#include "platform/ui/XTPUnitEdit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Tool Select items that are no tool: Cancel Editing, Toggle Tool and Import (which asks for a file).
constexpr UINT kBarFieldsNoTool[] = {32768, 2917, 32978};
constexpr UINT kBarFieldsPointer = 32786;
constexpr int kBarFieldsBlendSteps = 2301;

QToolBar* BarFieldsContextBar(CMainFrame& frame)
{
    CXTPCommandBars* bars = frame.GetCommandBars();
    CXTPToolBar* context = bars ? bars->GetToolBar(CommandBarRows::kContextBarId) : nullptr;
    return context ? context->GetToolBar() : nullptr;
}

// The fields a person can type into on the context bar as it stands: its line edits, shown and enabled, where a
// spin field stands for the line edit inside it.
std::vector<QPointer<QWidget>> BarFieldsOnBar(CMainFrame& frame)
{
    mainjob::Gestures::Settle();
    std::vector<QPointer<QWidget>> fields;
    QToolBar* bar = BarFieldsContextBar(frame);
    if (!bar)
        return fields;
    for (QLineEdit* edit : bar->findChildren<QLineEdit*>()) {
        QWidget* field = edit;
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
            field = spin;
        if (field->isVisible() && field->isEnabled() && !edit->isReadOnly())
            fields.emplace_back(field);
    }
    return fields;
}

// A click into the field, which takes the keyboard as it does under the pointer; the widget the keys go to.
QWidget* BarFieldsClickInto(mainjob::Gestures& person, QWidget* field)
{
    QApplication::setActiveWindow(person.Window());
    mainjob::ClickWidget(field);
    field->setFocus(Qt::MouseFocusReason);
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : field;
}

// Ctrl+A, the value typed and Enter in the field at index, then a click into the field standing there afterwards
// and Up; false when the bar has no field at index.
bool BarFieldsTypeInto(mainjob::Gestures& person, CMainFrame& frame, size_t index, const QString& value)
{
    std::vector<QPointer<QWidget>> fields = BarFieldsOnBar(frame);
    if (index >= fields.size())
        return false;
    QWidget* keys = BarFieldsClickInto(person, fields[index]);
    mainjob::PressKey(keys, Qt::Key_A, Qt::ControlModifier);
    if (QWidget* now = QApplication::focusWidget())
        keys = now;
    mainjob::TypeText(keys, value);
    if (QWidget* now = QApplication::focusWidget())
        keys = now;
    mainjob::PressKey(keys, Qt::Key_Return);
    mainjob::Gestures::Settle();
    fields = BarFieldsOnBar(frame);
    if (index < fields.size()) {
        keys = BarFieldsClickInto(person, fields[index]);
        mainjob::PressKey(keys, Qt::Key_Up);
        mainjob::Gestures::Settle();
    }
    return true;
}

// The project of the walk: a rectangle, a text, a blend of a rectangle and an ellipse, and a photo, apart from
// each other on the page.
struct BarFieldsProject {
    CVantilDoc* project = nullptr;
    CPtr<CBaseDo> rectangle;
    CPtr<CBaseDo> text;
    CPtr<CBaseDo> blend;
    CPtr<CBaseDo> photo;
};

CPtr<CBaseDo> BarFieldsNewObject(CVantilDoc& project, const std::vector<CPtr<CBaseDo>>& before)
{
    for (const CPtr<CBaseDo>& object : mainjob::FirstLayerObjects(project)) {
        if (std::find(before.begin(), before.end(), object) == before.end())
            return object;
    }
    return nullptr;
}

bool BarFieldsMakeProject(mainjob::Gestures& person, MivoApplication& app, const QString& photoPath,
                          BarFieldsProject& made)
{
    if (!person.ShowAndChooseFileNew())
        return false;
    made.project = mainjob::OnlyProject(app);
    if (!made.project)
        return false;
    CVantilDoc& project = *made.project;
    if (!person.DrawRectangle(person.OnPage(0.1, 0.1), person.OnPage(0.25, 0.2)))
        return false;
    made.rectangle = BarFieldsNewObject(project, {});
    person.PressKeyInView(Qt::Key_Escape);
    std::vector<CPtr<CBaseDo>> before = mainjob::FirstLayerObjects(project);
    person.TypeNewTextOnPage(person.OnPage(0.6, 0.15), QStringLiteral("Walk"));
    person.PressKeyInView(Qt::Key_Escape);
    person.PressKeyInView(Qt::Key_Escape);
    made.text = BarFieldsNewObject(project, before);

    // The blend: from the left edge of an unfilled rectangle to the left edge of an unfilled ellipse.
    before = mainjob::FirstLayerObjects(project);
    if (!person.DrawRectangle(person.OnPage(0.1, 0.45), person.OnPage(0.2, 0.55)))
        return false;
    if (!person.ChooseMenu({"Tools", "Tool Select", "Ellipse"}))
        return false;
    person.DragOnPage(person.OnPage(0.35, 0.45), person.OnPage(0.45, 0.55));
    if (!person.ChooseMenu({"Tools", "Tool Select", "Blend"}))
        return false;
    person.DragOnPage(person.OnPage(0.1, 0.5), person.OnPage(0.35, 0.5));
    made.blend = BarFieldsNewObject(project, before);
    if (!made.blend || !made.blend.Cast<CBlendDo>())
        return false;

    before = mainjob::FirstLayerObjects(project);
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(photoPath)}, &answered);
    if (!person.ChooseMenu({"Insert", "Photo from File"}) || answered != 1)
        return false;
    person.ClickOnPage(person.OnPage(0.6, 0.6));
    made.photo = BarFieldsNewObject(project, before);
    return made.rectangle && made.text && made.photo;
}

// A marquee with the Pointer round the object from the empty page beside it; with no object, a click on the
// empty page that selects nothing.
void BarFieldsSelect(mainjob::Gestures& person, const CPtr<CBaseDo>& object)
{
    person.ChooseMenu({"Tools", "Tool Select", "Pointer"});
    if (!object) {
        person.ClickOnPage(person.OnPage(0.5, 0.95));
        return;
    }
    CRect around = object->GetBounds();
    around.InflateRect(3600, 3600);
    person.DragOnPage(person.OnSpread(around.TopLeft()), person.OnSpread(around.BottomRight()));
}

// Back to the steps the project had: Ctrl+Z in the view while it takes one back.
void BarFieldsUndoTo(mainjob::Gestures& person, CVantilDoc& project, int steps)
{
    person.PressKeyInView(Qt::Key_Escape);
    for (int size = project.GetCmdStack()->UndoSize(); size > steps;) {
        person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
        const int now = project.GetCmdStack()->UndoSize();
        if (now >= size)
            break;
        size = now;
    }
}

// The tools of Tools > Tool Select, by the menu item's text.
QStringList BarFieldsTools(mainjob::Gestures& person)
{
    QStringList tools;
    QMenu* menu = nullptr;
    for (QAction* title : person.Window()->menuBar()->actions()) {
        if (title->menu() && title->text().remove(u'&') == QStringLiteral("Tools"))
            menu = title->menu();
    }
    for (QAction* item : menu ? menu->actions() : QList<QAction*>()) {
        if (item->menu() && item->text().remove(u'&') == QStringLiteral("Tool Select"))
            menu = item->menu();
    }
    for (QAction* item : menu ? menu->actions() : QList<QAction*>()) {
        const UINT id = CMenu::CommandIdOf(item);
        const bool noTool = std::find(std::begin(kBarFieldsNoTool), std::end(kBarFieldsNoTool), id) !=
                            std::end(kBarFieldsNoTool);
        if (item->isSeparator() || item->menu() || noTool)
            continue;
        tools.push_back(item->text().section(u'\t', 0, 0).remove(u'&'));
    }
    return tools;
}

enum class BarFieldsSelection { kNothing, kRectangle, kText, kBlend, kPhoto };

// The walk over every tool's bar with the selection given.
void BarFieldsWalkEveryTool(BarFieldsSelection selection)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString photo = SaveSolidPng(dir.filePath(QStringLiteral("photo.png")), 160, 120, qRgb(40, 160, 90));
    ASSERT_FALSE(photo.isEmpty());
    const PreferencesSnapshot preferences;
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    BarFieldsProject made;
    ASSERT_TRUE(BarFieldsMakeProject(person, app, photo, made));
    CVantilDoc& project = *made.project;
    const int steps = project.GetCmdStack()->UndoSize();
    CPtr<CBaseDo> selected;
    switch (selection) {
    case BarFieldsSelection::kNothing: break;
    case BarFieldsSelection::kRectangle: selected = made.rectangle; break;
    case BarFieldsSelection::kText: selected = made.text; break;
    case BarFieldsSelection::kBlend: selected = made.blend; break;
    case BarFieldsSelection::kPhoto: selected = made.photo; break;
    }

    const QStringList tools = BarFieldsTools(person);
    ASSERT_GT(tools.size(), 40);
    const mainjob::DialogCanceller canceller;
    int walked = 0;
    for (const QString& tool : tools) {
        SCOPED_TRACE(tool.toStdString());
        BarFieldsSelect(person, selected);
        ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", tool}));
        for (size_t i = 0; BarFieldsTypeInto(person, frame, i, QStringLiteral("10")); ++i)
            ++walked;
        BarFieldsUndoTo(person, project, steps);
    }
    EXPECT_GT(walked, 0) << "the bars had fields to walk";
    person.ChooseMenu({"Tools", "Tool Select", "Pointer"});
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

} // namespace

TEST(MainJob, EveryToolsBarFieldsTakeATypedValueEnterAndUpWithNothingSelected)
{
    BarFieldsWalkEveryTool(BarFieldsSelection::kNothing);
}

TEST(MainJob, EveryToolsBarFieldsTakeATypedValueEnterAndUpWithARectangleSelected)
{
    BarFieldsWalkEveryTool(BarFieldsSelection::kRectangle);
}

TEST(MainJob, EveryToolsBarFieldsTakeATypedValueEnterAndUpWithATextSelected)
{
    BarFieldsWalkEveryTool(BarFieldsSelection::kText);
}

TEST(MainJob, EveryToolsBarFieldsTakeATypedValueEnterAndUpWithABlendSelected)
{
    BarFieldsWalkEveryTool(BarFieldsSelection::kBlend);
}

TEST(MainJob, EveryToolsBarFieldsTakeATypedValueEnterAndUpWithAPhotoSelected)
{
    BarFieldsWalkEveryTool(BarFieldsSelection::kPhoto);
}

// A blend made with the Blend tool, its steps field on the context bar clicked, Ctrl+A, 10 typed and Enter: the
// blend has ten steps, one step more; a later click in the field, Up and Enter make eleven.
TEST(MainJob, TenTypedIntoTheBlendStepsFieldMakesTenSteps)
{
    const PreferencesSnapshot preferences;
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *mainjob::OnlyProject(app);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.2), person.OnPage(0.3, 0.4)));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Ellipse"}));
    person.DragOnPage(person.OnPage(0.6, 0.5), person.OnPage(0.8, 0.7));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Blend"}));
    person.DragOnPage(person.OnPage(0.1, 0.3), person.OnPage(0.6, 0.6));
    const CPtr<CBlendDo> blend = mainjob::OnlyObjectOf<CBlendDo>(project);
    ASSERT_NE(blend, nullptr);
    const CPtr<CBlendGroup> group = blend->GetFirstGroup();
    ASSERT_EQ(group->GetSteps(), 6);
    const int before = project.GetCmdStack()->UndoSize();

    auto* steps = dynamic_cast<CXTPUnitEdit*>(mainjob::ContextBarControl(frame, kBarFieldsBlendSteps));
    ASSERT_NE(steps, nullptr);
    QWidget* keys = BarFieldsClickInto(person, steps->GetEdit());
    ASSERT_EQ(keys, steps->GetEdit()) << "the click gives the field the keyboard";
    mainjob::PressKey(keys, Qt::Key_A, Qt::ControlModifier);
    mainjob::TypeText(keys, QStringLiteral("10"));
    mainjob::PressKey(keys, Qt::Key_Return);
    mainjob::Gestures::Settle();
    EXPECT_EQ(group->GetSteps(), 10);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), before + 1);

    steps = dynamic_cast<CXTPUnitEdit*>(mainjob::ContextBarControl(frame, kBarFieldsBlendSteps));
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->GetEdit()->text().toInt(), 10) << "the bar shows the blend's steps";
    keys = BarFieldsClickInto(person, steps->GetEdit());
    mainjob::PressKey(keys, Qt::Key_Up);
    mainjob::PressKey(keys, Qt::Key_Return);
    mainjob::Gestures::Settle();
    EXPECT_EQ(group->GetSteps(), 11);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), before + 2);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
