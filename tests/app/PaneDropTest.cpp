// Content panes take the page's own selection only when they store objects, and files only when at least one
// of them can be imported.
#include "app/PaneDrop.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "exchange/ImportMan.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "support/FileBytes.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"
#include "MainJobDirectEdit.h"

#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// An empty list gives valid data that names no files, which is not the same as a null pointer. The
// tests use both.
std::unique_ptr<QMimeData> PaneDropFiles(const QStringList& paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

} // namespace

TEST(PaneDrop, FilesAreTakenWhenAnyOfThemCanBeImported)
{
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    WriteAll(notes, "not a picture");
    const QString photo = dir.filePath(QStringLiteral("photo.png"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // If the picture could not be written, the first case would fail for the wrong reason, so the
    // test stops here.
    ASSERT_TRUE(picture.save(photo));
    struct Case {
        const char* name;
        QStringList paths;
        bool accepted;
    };
    // In the first case the text file comes before the picture, so a check that stopped at the
    // first path would refuse the drop.
    const Case cases[] = {
        {"only the second can be imported", {notes, photo}, true},
        {"nothing importable", {notes}, false},
        {"a folder alone", {dir.path()}, false},
        {"no files", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = PaneDropFiles(c.paths);
        // The document is null: with files, the answer must come from the files alone.
        EXPECT_EQ(CanAcceptPaneDrop(nullptr, data.get(), true), c.accepted);
    }
    EXPECT_FALSE(CanAcceptPaneDrop(nullptr, nullptr, true));
}

TEST(PaneDrop, ThePagesOwnSelectionGoesOnlyToPanesThatStoreObjects)
{
    CVantilDoc doc;
    CPtr<CSpread> spread = MakePtr<CSpread>();
    spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
    // The project is built by hand. The spread needs its page, its document and its layers before
    // an object can be added to the current layer further down.
    doc.InsertSpread(0, spread);
    spread->SetDocument(&doc);
    spread->AttachLayers();
    auto view = std::make_unique<CVantilView>();
    static_cast<CDocument&>(doc).AddView(view.get());
    view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
    view->OnInitialUpdate();
    view->OnActivateView(TRUE, view.get(), nullptr);
    ASSERT_TRUE(view->GetImportMan());
    // Puts the view's import manager in its internal drag mode for the checks below. The dropped
    // data names no files, so the selection is what decides them.
    view->GetImportMan()->SetInternalDragMode(1);

    const auto none = PaneDropFiles({});
    // The pane stores objects, yet with an empty selection there is nothing to take.
    EXPECT_FALSE(CanAcceptPaneDrop(&doc, none.get(), true)) << "nothing selected";
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, 7200, 7200));
    const CPtr<CBaseDo> square(MakePtr<CPolyCurveDo>(curves));
    mainjob::EditDirectly(doc, [&] { spread->GetCurrentLayer()->AddObject(square); });
    // Being on the layer is not enough; the square must also be selected for the drop to be taken.
    doc.GetSelection()->Add(square);
    EXPECT_TRUE(CanAcceptPaneDrop(&doc, none.get(), true));
    // Differs from the check above just in the last argument, which says whether the pane stores
    // objects. That alone turns the same selection away.
    EXPECT_FALSE(CanAcceptPaneDrop(&doc, none.get(), false));

    view->GetImportMan()->SetInternalDragMode(0);
    // The window is destroyed and the view taken off the document while both still exist. The view
    // is declared after the document, so it is also the first of the two to be deleted.
    view->DestroyWindow();
    static_cast<CDocument&>(doc).RemoveView(view.get());
}
