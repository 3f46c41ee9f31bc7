// Menu items a new user meets first, chosen in the real main window: the Tool Select menu marks only the tool in
// use; View > Rulers and View > Grid show and hide what they name at once; Format > Fill... and Line... say which
// colour they change; File > Import PDF... says what it opens; Edit > Paste Special... lists the clipboard's forms;
// Tools > Join Curves and Fit Text to Curve act on what a person drew.
#include "MainJobGestures.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "controls/Ruler.h"
#include "controls/RulerMan.h"
#include "document/DrawingScale.h"
#include "dialogs/AboutDlg.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/CurveTextDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/common/OCUnit.h"
#include "platform/fonts/FontManager.h"
#include "platform/gdi/LineStyle.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/Story.h"
#include "support/ContextMenuChoice.h"
#include "support/FileBytes.h"
#include "support/PdfFixtures.h"
#include "text/TextAtt.h"
#include "view/RenderSchedule.h"
#include "view/ui/VantilView.h"
#include "view/ui/ViewRenderer.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QFileDialog>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

// The application with one new project in its window; the project and the person at it.
struct MenuJob {
    // Brings the application to a known state: running, its own opening documents closed, and one
    // project made through File > New. `started` tells whether that last step worked, so each test
    // asserts it before doing anything else.
    MenuJob() : person(Start(app))
    {
        // Closing what InitInstance may have opened comes before File > New, because the lookup
        // below accepts the new project only if it is the single document.
        app.CloseAllDocuments(FALSE);
        started = person.ShowAndChooseFileNew();
        const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
        // With no project or more than one there is no telling which is the new one, so the
        // pointer stays null.
        project = projects.size() == 1 ? projects.front() : nullptr;
    }
    ~MenuJob()
    {
        // Three No answers are queued for questions asked on leaving. The responder lives to the
        // closing brace, so the answers are still in place while ExitInstance runs, and no message
        // box waits for a person.
        OCScopedResponder leaving({IDNO, IDNO, IDNO});
        app.ExitInstance();
    }
    // Runs inside the constructor's initialiser list: InitInstance has to come first, since the
    // main window it returns by reference is what `person` is built on.
    static CMainFrame& Start(MivoApplication& app)
    {
        EXPECT_TRUE(app.InitInstance());
        return *app.GetMainFrame();
    }
    // A copy would call ExitInstance a second time, and its `project` would point at a document
    // owned by the other job's application.
    MenuJob(const MenuJob&) = delete;
    MenuJob& operator=(const MenuJob&) = delete;

    // Without a project the answer is -1, which no real count equals, so a comparison in a test
    // fails instead of reading through a null pointer.
    int ObjectCount() const { return project ? project->GetSpread(0)->GetObjectCount() : -1; }
    // The two pairs are opposite corners in OnPage's measure, where the tests use fractions such
    // as 0.2 and 0.6.
    bool DrawRectangle(double left, double top, double right, double bottom)
    {
        return person.DrawRectangle(person.OnPage(left, top), person.OnPage(right, bottom));
    }

    // Must stay declared before `person`: members are initialised in order of declaration, and the
    // initialiser of `person` already uses the application. Destruction runs the other way round,
    // so `person` goes first.
    MivoApplication app;
    mainjob::Gestures person;
    bool started = false;
    CVantilDoc* project = nullptr;
};

// Pixels of the grid's greys (light, a little blue) inside the area.
int MenuJobGridPixels(const QImage& picture, const QRect& area)
{
    // The loops include bottom() and right() because QRect counts those as its last row and
    // column. An empty area has its bottom above its top and gives 0.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Red must lie in 150 to 236 and blue must exceed it by 1 to 20. A pixel with red 200
            // and blue 210 counts; a neutral grey of 200 and 200 does not, nor does white, whose
            // red is 255. Green is not looked at.
            count += c.red() >= 150 && c.red() <= 236 && c.blue() > c.red() && c.blue() - c.red() <= 20 ? 1 : 0;
        }
    }
    return count;
}

// Answers the next dialog by noting its title and cancelling it.
mainjob::Gestures::DialogAnswer MenuJobNoteTitle(QString* title)
{
    // The title is written through the pointer while the dialog is open, so the caller's string
    // must outlive the dialog.
    return {[title](QDialog& dialog) {
                *title = dialog.windowTitle();
                // Rejecting closes the dialog without applying anything, so the tests that only
                // read a title leave the drawing alone.
                dialog.reject();
                return true;
            },
            nullptr};
}

} // namespace

TEST(MainJob, TheToolSelectMenuChecksOnlyTheToolInUse)
{
    MenuJob job;
    ASSERT_TRUE(job.started);
    // The rectangle is drawn before any tool is chosen from the menu, so the checks below also
    // cover a menu state left by earlier drawing and not just the last two choices.
    ASSERT_TRUE(job.DrawRectangle(0.2, 0.3, 0.6, 0.5));
    ASSERT_EQ(job.project->GetSelection()->GetCount(), 1);
    ASSERT_TRUE(job.person.ChooseMenu({"Tools", "Tool Select", "Shape Cutter"}));
    EXPECT_TRUE(job.person.MenuItemChecked({"Tools", "Tool Select", "Shape Cutter"}));

    // The cutter stays the scissors' remembered choice, but it is no longer the tool in use.
    ASSERT_TRUE(job.person.ChooseMenu({"Tools", "Tool Select", "Pencil"}));
    EXPECT_TRUE(job.person.MenuItemChecked({"Tools", "Tool Select", "Pencil"}));
    EXPECT_FALSE(job.person.MenuItemChecked({"Tools", "Tool Select", "Shape Cutter"}));
    // Three entries are looked at: the tool in use, the one just left, and one that was not chosen
    // from this menu at all.
    EXPECT_FALSE(job.person.MenuItemChecked({"Tools", "Tool Select", "Rectangle"}));
}

TEST(MainJob, ViewRulersAndViewGridShowAndHideThemAtOnce)
{
    MenuJob job;
    ASSERT_TRUE(job.started);
    CVantilView* view = job.person.View();
    ASSERT_NE(view, nullptr);
    RulerMan* rulers = view->GetRulers();
    ASSERT_TRUE(rulers && rulers->GetHorizontalRuler() && rulers->GetVerticalRuler());
    // The starting state is asserted because both menu items are toggles: the first choice must
    // hide the rulers and show the grid. Each item is chosen twice, which puts the shared
    // preferences back as they were found.
    const bool rulersAtStart = CPreferences::Instance()->GetShowRulers();
    const bool gridAtStart = CPreferences::Instance()->GetGridEnabled();
    ASSERT_TRUE(rulersAtStart);
    ASSERT_FALSE(gridAtStart);
    // The geometry is kept by value, so it still holds the layout with rulers after the viewport
    // has moved.
    const QRect pageArea = view->GetViewport()->geometry();

    ASSERT_TRUE(job.person.ChooseMenu({"View", "Rulers"}));
    EXPECT_FALSE(rulers->GetHorizontalRuler()->isVisible());
    EXPECT_FALSE(rulers->GetVerticalRuler()->isVisible());
    EXPECT_FALSE(job.person.MenuItemChecked({"View", "Rulers"}));
    // The page area takes the rulers' room.
    EXPECT_LT(view->GetViewport()->geometry().top(), pageArea.top());
    EXPECT_LT(view->GetViewport()->geometry().left(), pageArea.left());
    ASSERT_TRUE(job.person.ChooseMenu({"View", "Rulers"}));
    EXPECT_TRUE(rulers->GetHorizontalRuler()->isVisible());
    EXPECT_TRUE(rulers->GetVerticalRuler()->isVisible());
    // The whole rectangle is compared, so both position and size must come back once the rulers
    // are shown again.
    EXPECT_EQ(view->GetViewport()->geometry(), pageArea);

    // normalized() puts the corners in order, whichever way round OnPage returns them, so that the
    // width and the pixel loops are valid.
    const QRect middle = QRect(job.person.OnPage(0.3, 0.3), job.person.OnPage(0.7, 0.7)).normalized();
    ASSERT_GT(middle.width(), 40);
    // The page may already hold pixels in the grid's colour range, so the count without a grid is
    // the base for both later comparisons.
    const int before = MenuJobGridPixels(mainjob::Gestures::SettledViewPicture(*view), middle);
    ASSERT_TRUE(job.person.ChooseMenu({"View", "Grid"}));
    EXPECT_TRUE(job.person.MenuItemChecked({"View", "Grid"}));
    // One unbroken horizontal line adds about as many pixels as the area is wide. In an area 200
    // wide the count must rise by more than 400, more than two such lines, which a few stray
    // pixels cannot reach.
    const int shown = MenuJobGridPixels(mainjob::Gestures::SettledViewPicture(*view), middle);
    // Lines at least a tenth of an inch apart both ways cross the area many times.
    EXPECT_GT(shown, before + 2 * middle.width());
    ASSERT_TRUE(job.person.ChooseMenu({"View", "Grid"}));
    // Equality with the first count shows that no line remains in the picture after the grid is
    // switched off.
    EXPECT_EQ(MenuJobGridPixels(mainjob::Gestures::SettledViewPicture(*view), middle), before);
}

// A right click on a ruler opens its menu with every item enabled; choosing a unit makes the drawing measure in it.
TEST(MainJob, TheRulersMenuOffersItsUnitsAndTheChosenOneTakes)
{
    MenuJob job;
    ASSERT_TRUE(job.started);
    CVantilView* view = job.person.View();
    ASSERT_NE(view, nullptr);
    RulerMan* rulers = view->GetRulers();
    ASSERT_TRUE(rulers && rulers->GetHorizontalRuler());
    CDrawingScale* scale = view->GetDrawingScale();
    ASSERT_NE(scale, nullptr);
    const int unitBefore = scale->GetWorldUnitType();
    // Always picks a unit other than the current one: millimetres lead to centimetres, and
    // anything else leads to millimetres. Otherwise the check could pass with nothing changed.
    const int chosen = unitBefore == OCUnit::kMillimetres ? OCUnit::kCentimetres : OCUnit::kMillimetres;
    QWidget* ruler = rulers->GetHorizontalRuler();
    const QPointF at(ruler->width() / 2.0, ruler->height() / 2.0);
    // The choice is set up before the press because it applies to the next popup. The menu's
    // command number is the unit's value plus one, so a unit of value 2 is chosen with 3.
    contextmenu_test::ChooseInNextPopup(UINT(chosen + 1));
    contextmenu_test::RightPress(*ruler, at);
    mainjob::Gestures::Settle();
    EXPECT_EQ(scale->GetWorldUnitType(), chosen);
    // Going back to the first unit shows that the menu works in both directions and leaves the
    // drawing's scale as it was.
    contextmenu_test::ChooseInNextPopup(UINT(unitBefore + 1));
    contextmenu_test::RightPress(*ruler, at);
    mainjob::Gestures::Settle();
    EXPECT_EQ(scale->GetWorldUnitType(), unitBefore);
}

TEST(MainJob, FillAndLineColourDialogsSayWhichColourTheyChange)
{
    MenuJob job;
    ASSERT_TRUE(job.started);
    ASSERT_TRUE(job.DrawRectangle(0.2, 0.3, 0.6, 0.5));
    ASSERT_EQ(job.project->GetSelection()->GetCount(), 1);
    // The counter runs on from whatever happened earlier, so only its change over both dialogs
    // matters.
    const long failures = OCAssertFailureCount();
    struct Case {
        const char* item;
        const char* title;
    };
    const Case kCases[] = {{"Fill", "Fill Colour"}, {"Line", "Line Colour"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.item);
        QString title;
        int answered = 0;
        // The answer has to be waiting before the menu item is chosen, as the dialog is dealt with
        // while it is open. `answered` then tells a dialog with a wrong title from one that never
        // appeared.
        mainjob::Gestures::AnswerDialogs({MenuJobNoteTitle(&title)}, &answered);
        ASSERT_TRUE(job.person.ChooseMenu({"Format", c.item}));
        EXPECT_EQ(answered, 1);
        EXPECT_EQ(title, QString::fromLatin1(c.title));
    }
    EXPECT_EQ(OCAssertFailureCount(), failures) << "the palettes show without a failed check";
}

TEST(MainJob, ImportPdfOpensAChooserTitledForIt)
{
    MenuJob job;
    ASSERT_TRUE(job.started);
    QString title;
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({MenuJobNoteTitle(&title)}, &answered);
    ASSERT_TRUE(job.person.ChooseMenu({"File", "Import PDF"}));
    // Exactly one dialog must have been answered: had none opened, the title would be empty, and
    // this count shows why.
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(title, QStringLiteral("Import PDF"));
}

// Help > About Mivora... shows the About box; the getting-started and tutorial entries are there to choose.
TEST(MainJob, TheHelpMenuOpensTheAboutBoxAndOffersTheGettingStartedPages)
{
    MenuJob job;
    ASSERT_TRUE(job.started);
    QSize size;
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{[&size](QDialog& dialog) {
                                           // The size is read while the dialog is still open and
                                           // compared afterwards with the constants the dialog
                                           // class declares.
                                           size = dialog.size();
                                           dialog.reject();
                                           return true;
                                       },
                                       nullptr}},
                                     &answered);
    ASSERT_TRUE(job.person.ChooseMenu({"Help", "About Mivora"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(size, QSize(CAboutDlg::kWidth, CAboutDlg::kHeight));
    for (const char* item : {"Getting Started from Scratch", "Getting Started with Templates", "Take a Tutorial"}) {
        SCOPED_TRACE(item);
        EXPECT_TRUE(job.person.MenuItemEnabled({"Help", item}));
    }
}

// A PDF whose text is set in a font it embeds opens with that text in the file's own font, which the font lists
// offer from then on; File > Open still offers the type it offered before.
TEST(MainJob, ImportPdfSetsItsTextInTheFontTheFileEmbeds)
{
    MenuJob job;
    ASSERT_TRUE(job.started);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bars.pdf"));
    WriteAll(path, PdfFixtures::MakePdfWithTrueTypeWithoutCmap());
    // The type File > Open offers, read from its dialog, which is then cancelled.
    const auto openOffers = [&job] {
        QString type;
        int seen = 0;
        mainjob::Gestures::AnswerDialogs({{[&type](QDialog& dialog) {
                                               const auto* files = qobject_cast<QFileDialog*>(&dialog);
                                               // Returning false tells the helper that this dialog
                                               // is not the one meant, so the cast also guards the
                                               // filter read below.
                                               if (!files)
                                                   return false;
                                               type = files->selectedNameFilter();
                                               dialog.reject();
                                               return true;
                                           },
                                           "fileNameEdit"}},
                                         &seen);
        // EXPECT is used here, not ASSERT: a failing gtest ASSERT does a plain `return;`, which
        // does not compile in a lambda that returns a string.
        EXPECT_TRUE(job.person.ChooseMenu({"File", "Open..."}));
        EXPECT_EQ(seen, 1);
        return type;
    };
    // Taken before the import, so the same reading afterwards shows whether the import changed
    // what File > Open offers.
    const QString offeredBefore = openOffers();
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(path)}, &answered);
    ASSERT_TRUE(job.person.ChooseMenu({"File", "Import PDF"}));
    mainjob::Gestures::Settle();
    EXPECT_EQ(answered, 1);
    // Import PDF picks the PDF type for itself; the person's projects stay in view at the next Open.
    EXPECT_EQ(openOffers(), offeredBefore);
    CVantilDoc* imported = nullptr;
    // The import opens a second project beside the first, so the document that is not the job's
    // own is the imported one. It stays null if nothing was opened.
    for (CVantilDoc* project : job.app.GetDocTemplate()->GetDocuments())
        imported = project != job.project ? project : imported;
    ASSERT_TRUE(imported);
    CLayer* layer = imported->GetSpread(0)->GetCurrentLayer();
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->GetObjectCount(), 1);
    const CTextAtt* text = layer->GetObject(0)->GetTextAttsConst();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), QStringLiteral("ABC"));
    // The face is read from the first glyph of the story, the form the text is set in, and not
    // from a list of fonts.
    const QString face = text->GetStory().GetGlyph(0).GetAtts()->GetFlat().Get(Lettrix::GlyphStringFace);
    EXPECT_TRUE(face.startsWith(QStringLiteral("Bars "))) << face.toStdString();
    // The same face name must be known among the font manager's private fonts; a name on the glyph
    // alone would not show that the embedded font was taken in.
    EXPECT_TRUE(OCFontManager::instance().GetPrivate().Contains(face));
}

TEST(MainJob, PasteSpecialListsTheClipboardsFormsAndPastesThePickedOne)
{
    MenuJob job;
    ASSERT_TRUE(job.started);
    ASSERT_TRUE(job.DrawRectangle(0.2, 0.3, 0.6, 0.5));
    ASSERT_EQ(job.ObjectCount(), 1);
    ASSERT_TRUE(job.person.ChooseMenu({"Edit", "Copy"}));
    QStringList listed;
    QString result;
    int answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& dialog) {
              // Both widgets are found by object name. If either is missing or the list is empty,
              // the answer declines the dialog, so item(0) below is never null.
              auto* list = dialog.findChild<QListWidget*>(QStringLiteral("formats"));
              auto* shows = dialog.findChild<QLabel*>(QStringLiteral("result"));
              if (!list || !shows || list->count() == 0)
                  return false;
              for (int i = 0; i < list->count(); ++i)
                  listed << list->item(i)->text();
              // visualItemRect gives viewport coordinates, so the click goes to the viewport and
              // not to the list itself. The label is read after the click because it describes the
              // picked form.
              mainjob::ClickWidget(list->viewport(), list->visualItemRect(list->item(0)).center());
              result = shows->text();
              return mainjob::Gestures::ClickButtonNamed(dialog, "ok");
          },
          "formats"}},
        &answered);
    ASSERT_TRUE(job.person.ChooseMenu({"Edit", "Paste Special"}));
    EXPECT_EQ(answered, 1);
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed.front(), QStringLiteral("Mivora Objects")) << "the program's own objects come first";
    EXPECT_TRUE(result.startsWith(QStringLiteral("The copied "))) << result.toStdString();
    // Each listed name is checked for internal or technical wording, since these names are what a
    // person reads.
    for (const QString& name : listed)
        EXPECT_FALSE(name.contains(QLatin1String("Vantil")) || name.contains(QLatin1String("Metafile")) ||
                     name.contains(QLatin1String("Device Independent")))
            << name.toStdString();
    // One drawn rectangle plus one pasted object makes two, so the picked form really was pasted,
    // and once.
    EXPECT_EQ(job.ObjectCount(), 2);
}

TEST(MainJob, FillAndTransparencyActOnARectangleAndATextTogether)
{
    MenuJob job;
    ASSERT_TRUE(job.started);
    ASSERT_TRUE(job.DrawRectangle(0.2, 0.3, 0.6, 0.5));
    job.person.TypeNewTextOnPage(job.person.OnPage(0.3, 0.7), QStringLiteral("Hello"));
    ASSERT_TRUE(job.person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    ASSERT_TRUE(job.person.ChooseMenu({"Edit", "Select All"}));
    // Both objects must be selected, or the menu items below would be tried on only one kind of
    // object.
    ASSERT_EQ(job.project->GetSelection()->GetCount(), 2);
    for (const char* item : {"Fill", "Transparency"}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(job.person.MenuItemEnabled({"Format", item}));
        // Read anew on each pass, because the Fill pass adds a step before the Transparency pass
        // begins.
        const int steps = job.project->GetCmdStack()->UndoSize();
        int answered = 0;
        mainjob::Gestures::AnswerDialogs(
            {{[](QDialog& dialog) { return mainjob::Gestures::ClickButtonNamed(dialog, "ok"); }, nullptr}}, &answered);
        ASSERT_TRUE(job.person.ChooseMenu({"Format", item}));
        EXPECT_EQ(answered, 1);
        // The fill editor's OK applies its colour as one step (what the transparency editor's OK records is
        // checked where the commands are tested).
        if (QLatin1String(item) == QLatin1String("Fill"))
            EXPECT_EQ(job.project->GetCmdStack()->UndoSize(), steps + 1);
    }
}

TEST(MainJob, JoinCurvesMakesTwoDrawnLinesOneAndFitTextToCurveRunsATextAlongAShapeThenReversed)
{
    MenuJob job;
    ASSERT_TRUE(job.started);
    ASSERT_TRUE(job.person.ChooseMenu({"Tools", "Tool Select", "Straight Line"}));
    job.person.DragOnPage(job.person.OnPage(0.1, 0.2), job.person.OnPage(0.4, 0.2));
    job.person.PressKeyInView(Qt::Key_Escape);
    // The second line starts at 0.41 while the first ended at 0.4, so the ends lie close but do
    // not touch and the join has a small gap to bridge. The count of two below shows that the
    // second drag did not just extend the first line.
    job.person.DragOnPage(job.person.OnPage(0.41, 0.2), job.person.OnPage(0.7, 0.3));
    job.person.PressKeyInView(Qt::Key_Escape);
    ASSERT_EQ(job.ObjectCount(), 2);
    ASSERT_TRUE(job.person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    ASSERT_TRUE(job.person.ChooseMenu({"Edit", "Select All"}));
    const int steps = job.project->GetCmdStack()->UndoSize();
    ASSERT_TRUE(job.person.MenuItemEnabled({"Tools", "Join Curves"}));
    ASSERT_TRUE(job.person.ChooseMenu({"Tools", "Join Curves"}));
    ASSERT_EQ(job.ObjectCount(), 1);
    // Comparing sizes works only while the undo stack has room to grow; further down it is full,
    // and the newest step's description is read instead.
    EXPECT_EQ(job.project->GetCmdStack()->UndoSize(), steps + 1);
    const auto joined = job.project->GetSpread(0)->GetCurrentLayer()->GetObject(0).Cast<CPolyCurveDo>();
    ASSERT_NE(joined, nullptr);
    // A single path inside the object means the lines were truly connected, not merely grouped as
    // two paths in one object.
    EXPECT_EQ(joined->GetPolyCurve()->GetSize(), 1);

    // The joined curve is still selected, so Delete removes it. The page must be empty, as Select
    // All and GetObject(0) below are meant to meet only the new ellipse and text.
    job.person.PressKeyInView(Qt::Key_Delete);
    ASSERT_EQ(job.ObjectCount(), 0);
    ASSERT_TRUE(job.person.ChooseMenu({"Tools", "Tool Select", "Ellipse"}));
    job.person.DragOnPage(job.person.OnPage(0.2, 0.2), job.person.OnPage(0.6, 0.5));
    job.person.TypeNewTextOnPage(job.person.OnPage(0.3, 0.7), QStringLiteral("Round"));
    ASSERT_TRUE(job.person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    ASSERT_TRUE(job.person.ChooseMenu({"Edit", "Select All"}));
    ASSERT_EQ(job.project->GetSelection()->GetCount(), 2);
    ASSERT_TRUE(job.person.ChooseMenu({"Tools", "Fit Text to Curve"}));
    // Two objects went in and one comes out: the curved text takes the place of both the ellipse
    // and the text.
    ASSERT_EQ(job.ObjectCount(), 1);
    const auto curved = job.project->GetSpread(0)->GetCurrentLayer()->GetObject(0).Cast<CCurveTextDo>();
    ASSERT_NE(curved, nullptr);
    EXPECT_EQ(job.project->GetCmdStack()->GetUndo(0)->GetDescription(255), QStringLiteral("Curve Text"));

    // With the curved text selected, Tools > Reverse Curve runs the text the other way as one step.
    ASSERT_TRUE(job.person.ChooseMenu({"Edit", "Select All"}));
    // The starting direction is remembered, not assumed, so the checks hold whichever way the text
    // first runs.
    const bool reversed = curved->IsReversed();
    ASSERT_TRUE(job.person.MenuItemEnabled({"Tools", "Reverse Curve"}));
    ASSERT_TRUE(job.person.ChooseMenu({"Tools", "Reverse Curve"}));
    EXPECT_NE(curved->IsReversed(), reversed);
    // The stack keeps eight steps and is full by now: the newest step tells what was added.
    EXPECT_EQ(job.project->GetCmdStack()->GetUndo(0)->GetDescription(255), QStringLiteral("Reverse Curve"));
    // After the undo the same `curved` object is asked again, so reversing has to be undone on
    // that object. The newest step is then once more the one that made it.
    job.person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(curved->IsReversed(), reversed);
    EXPECT_EQ(job.project->GetCmdStack()->GetUndo(0)->GetDescription(255), QStringLiteral("Curve Text"));
}

namespace {

// Whether the object has a line that draws.
bool HasVisibleLine(const CPtr<CBaseDo>& object)
{
    // A null object, an object without a line style and a style of none all count as having no
    // visible line.
    const CLineStyle* line = object ? object->GetLineStyle() : nullptr;
    return line && !line->IsNone();
}

// A drawn rectangle's line made into an object of its own from the Tools menu, saved, opened again and taken
// back with Ctrl+Z.
TEST(MainJob, ARectanglesLineDetachedAsAnObjectInOneStep)
{
    MenuJob job;
    ASSERT_TRUE(job.started);
    mainjob::Gestures& person = job.person;
    CVantilDoc& project = *job.project;
    const CPtr<CSpread> spread = project.GetSpread(0);
    job.DrawRectangle(0.2, 0.2, 0.6, 0.5);
    ASSERT_EQ(spread->GetObjectCount(), 1);
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    // The click lands on the rectangle's centre: halfway from 0.2 to 0.6 is 0.4, and halfway from
    // 0.2 to 0.5 is 0.35.
    person.ClickOnPage(person.OnPage(0.4, 0.35));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    // This pointer is kept through the detach and the undo, so the later checks ask the same
    // object and not whatever happens to be selected.
    const CPtr<CBaseDo> rectangle = project.GetSelection()->GetObjects().front();
    ASSERT_TRUE(HasVisibleLine(rectangle)) << "a new rectangle has the default line";
    const int steps = project.GetCmdStack()->UndoSize();

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Detach Line as New Object"}));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    ASSERT_EQ(spread->GetObjectCount(), 2);
    EXPECT_FALSE(HasVisibleLine(rectangle));
    // The new object replaces the rectangle as the selection, which is how the test gets hold of
    // it.
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    const CPtr<CBaseDo> band = project.GetSelection()->GetObjects().front();
    EXPECT_NE(band, rectangle);
    EXPECT_FALSE(HasVisibleLine(band));

    // Saved and opened again, the band and the rectangle without its line are there as they were.
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("line.mivo"));
    ASSERT_TRUE(project.OnSaveDocument(path));
    // A separate document reads the file, so what it holds comes from the file alone and the open
    // project keeps its undo steps for the end of the test.
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const CPtr<CSpread> again = reopened.GetSpread(0);
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->GetObjectCount(), 2);
    std::vector<CPtr<CBaseDo>> objects;
    // Objects are gathered layer by layer, and by index within each layer, so their order in the
    // list follows the stacking order and objects[1] is the upper of the two.
    for (int i = 0; i < again->GetLayerCount(); ++i) {
        for (int k = 0; k < again->GetLayer(i)->GetObjectCount(); ++k)
            objects.push_back(again->GetLayer(i)->GetObject(k));
    }
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_FALSE(HasVisibleLine(objects[0]));
    EXPECT_FALSE(HasVisibleLine(objects[1]));
    EXPECT_EQ(objects[1]->GetBounds(), band->GetBounds()) << "the band lies above the rectangle";

    // The key goes to the window's project, not to the reopened document. One undo must both
    // remove the band and restore the rectangle's line, as the detach was recorded as one step.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(spread->GetObjectCount(), 1);
    EXPECT_TRUE(HasVisibleLine(rectangle)) << "undo gives the line back";
}

} // namespace
