// A web page made in the real main window: a slice and a hotspot drawn with their tools, their links and states
// set through their dialogs by a double click, each one undo step; the page exported with its cell pictures, and
// the project saved and opened again with its web objects as they were.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "dialogs/ExportOptionsDialog.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "document/WebLayer.h"
#include "objects/ImageMapDo.h"
#include "objects/ImageSliceDo.h"
#include "platform/common/OCScriptedResponder.h"
#include "view/ui/VantilView.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

template <class T>
CPtr<T> OnlyWebObject(CVantilDoc& project)
{
    return mainjob::OnlyObjectOf<T>(project.GetSpread(0)->GetWebLayer());
}

// Types the link and the text into a web object's dialog, ticks Over when it has it, and presses OK.
mainjob::Gestures::DialogAnswer SetLink(const QString& url, const QString& text, bool over)
{
    return {[url, text, over](QDialog& dialog) {
                auto* box = dialog.findChild<QComboBox*>(QStringLiteral("url"));
                if (!box || !mainjob::Gestures::TypeInto(dialog, "text", text))
                    return false;
                box->setEditText(url);
                if (over) {
                    auto* check = dialog.findChild<QCheckBox*>(QStringLiteral("over"));
                    if (!check)
                        return false;
                    check->setChecked(true);
                }
                return mainjob::Gestures::ClickButtonNamed(dialog, "ok");
            },
            "url"};
}

} // namespace

TEST(MainJob, ASliceAndAHotspotAreDrawnLinkedExportedAndSaved)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();
    OCCmdStack& stack = *project.GetCmdStack();
    const int steps = stack.UndoSize();

    // A slice over the page's top-left quarter, a hotspot inside the bottom-right one.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Image Slice"}));
    person.DragOnPage(person.OnPage(0.0, 0.0), person.OnPage(0.5, 0.5));
    const CPtr<CImageSliceDo> slice = OnlyWebObject<CImageSliceDo>(project);
    ASSERT_NE(slice, nullptr);
    EXPECT_EQ(stack.UndoSize(), steps + 1);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Hotspot Rectangle"}));
    person.DragOnPage(person.OnPage(0.6, 0.6), person.OnPage(0.9, 0.9));
    const CPtr<CImageMapDo> hotspot = OnlyWebObject<CImageMapDo>(project);
    ASSERT_NE(hotspot, nullptr);
    EXPECT_EQ(stack.UndoSize(), steps + 2);

    // A double click with the pointer opens each one's dialog; OK is one undo step.
    // The web objects kept shown, whatever an earlier start left: the pointer reaches them.
    if (!person.MenuItemChecked({"View", "Show/Hide Web Objects"}))
        ASSERT_TRUE(person.ChooseMenu({"View", "Show/Hide Web Objects"}));
    ASSERT_TRUE(person.MenuItemChecked({"View", "Show/Hide Web Objects"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({SetLink(QStringLiteral("example.org/home"), QStringLiteral("Home"), true)}, &answered);
    // Off the centre, where the selection's reference point has a handle of its own.
    person.DoubleClickOnPage(person.OnPage(0.12, 0.15));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(slice->GetURL(), QStringLiteral("http://example.org/home"));
    EXPECT_EQ(slice->GetStates(), 3u);
    EXPECT_EQ(stack.UndoSize(), steps + 3);
    ASSERT_NE(project.GetSpread(0)->FindWebStateLayer(2), nullptr) << "the Over layer is made";

    answered = 0;
    mainjob::Gestures::AnswerDialogs({SetLink(QStringLiteral("mailto:me@example.org"), QStringLiteral("Mail"), false)}, &answered);
    person.DoubleClickOnPage(person.OnPage(0.67, 0.7));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(hotspot->GetURL(), QStringLiteral("mailto:me@example.org"));
    EXPECT_EQ(stack.UndoSize(), steps + 4);

    // Export as Picture with the HTML page: the page, the spacer and a picture per cell and state.
    QTemporaryDir dir;
    const QString pngPath = dir.filePath(QStringLiteral("web.png"));
    answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[](QDialog& dialog) {
              // The hotspot is still selected, so the dialog starts on the selected area: the whole page is chosen.
              auto* area = dialog.findChild<QComboBox*>(QStringLiteral("area"));
              const int page = area ? area->findText(QStringLiteral("Current page")) : -1;
              if (page < 0)
                  return false;
              area->setCurrentIndex(page);
              for (const char* name : {"htmlPage", "imageSlices", "imageMaps"}) {
                  auto* check = dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
                  if (!check)
                      return false;
                  check->setChecked(true);
              }
              return mainjob::Gestures::TypeInto(dialog, "dpi", QStringLiteral("24")) &&
                     mainjob::Gestures::ClickButtonNamed(dialog, "ok");
          },
          "htmlPage"},
         mainjob::Gestures::ChooseFile(pngPath)},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Export as Picture"}));
    EXPECT_EQ(answered, 2);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_TRUE(files.contains(QStringLiteral("web.html")));
    EXPECT_TRUE(files.contains(QStringLiteral("shim.gif")));
    EXPECT_TRUE(files.contains(QStringLiteral("web_00.png")));
    EXPECT_TRUE(files.contains(QStringLiteral("web_00_h.png"))) << files.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QImage(dir.filePath(QStringLiteral("web_00_h.png"))).isNull());

    // Saved, closed and opened again: the slice and the hotspot are as they were.
    const QString savedPath = dir.filePath(QStringLiteral("web.mivo"));
    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(savedPath)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Save As"}));
    ASSERT_EQ(answered, 1);
    const CRect sliceRect = slice->GetSliceRect();
    ASSERT_TRUE(person.ChooseMenu({"File", "Close"}));
    ASSERT_TRUE(person.ChooseRecentFile(QStringLiteral("web.mivo")));
    CVantilDoc& reopened = *app.GetDocTemplate()->GetDocuments().front();
    const CPtr<CImageSliceDo> sliceAgain = OnlyWebObject<CImageSliceDo>(reopened);
    const CPtr<CImageMapDo> hotspotAgain = OnlyWebObject<CImageMapDo>(reopened);
    ASSERT_NE(sliceAgain, nullptr);
    ASSERT_NE(hotspotAgain, nullptr);
    EXPECT_EQ(sliceAgain->GetURL(), QStringLiteral("http://example.org/home"));
    EXPECT_EQ(sliceAgain->GetAlt(), QStringLiteral("Home"));
    EXPECT_EQ(sliceAgain->GetStates(), 3u);
    EXPECT_EQ(sliceAgain->GetSliceRect(), sliceRect);
    EXPECT_EQ(hotspotAgain->GetURL(), QStringLiteral("mailto:me@example.org"));

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
