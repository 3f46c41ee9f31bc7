// The main job walked through the real main window as a person does it, with the mouse and the keyboard only:
// a new project, a rectangle drawn with the quick-shape tool and still there once deselected, undo and redo,
// a second page, and the project printed to a PDF file.
#include "MainJobGestures.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "document/VantilDoc.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/print/Printer.h"
#include "document/Layer.h"
#include "objects/BaseDo.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/LineStyle.h"
#include "view/Selection.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace {

// A machine with no print service.
class MainJobNoQueues : public IPrintSystem {
public:
    std::vector<PrintQueueInfo> ListQueues() override { return {}; }
    int SubmitFile(const QString&, const QString&, const QString&, int, int, QString&) override { return 0; }
};

CVantilDoc* OnlyProject(MivoApplication& app)
{
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    return projects.size() == 1 ? projects.front() : nullptr;
}

int ObjectsOnFirstSpread(CVantilDoc& project)
{
    const CPtr<CSpread> spread = project.GetSpread(0);
    return spread ? spread->GetObjectCount() : -1;
}

CPtr<CBaseDo> FirstObject(CVantilDoc& project)
{
    const CPtr<CSpread> spread = project.GetSpread(0);
    const CPtr<CLayer> layer = spread ? spread->GetCurrentLayer() : nullptr;
    return layer && layer->GetObjectCount() > 0 ? layer->GetObject(0) : nullptr;
}

int PdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(file.readAll()).count(page));
}

} // namespace

TEST(MainJob, ACardFromNewToPrintThroughTheMainWindow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    person.Window()->resize(1200, 900);
    person.Window()->show();
    mainjob::Gestures::Settle();

    // New.
    ASSERT_TRUE(person.ChooseMenu({"File", "New"}));
    CVantilDoc* project = OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_NE(person.View(), nullptr);

    // A rectangle dragged out with the quick-shape tool: 40 % of the page wide, 20 % high.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5));
    ASSERT_EQ(ObjectsOnFirstSpread(*project), 1);

    // Undo and redo from the keyboard, in the view.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ObjectsOnFirstSpread(*project), 0);
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ObjectsOnFirstSpread(*project), 1);

    // Deselected with the select tool, by a click on an empty part of the page.
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    person.ClickOnPage(person.OnPage(0.8, 0.9));
    EXPECT_TRUE(project->GetSelection()->IsEmpty());

    // The fill commands wait for their editors; the text and fill tools for their tools.
    EXPECT_FALSE(person.MenuItemEnabled({"Format", "Fill"}));
    EXPECT_FALSE(person.ClickToolbarButton(2537));
    EXPECT_FALSE(person.ClickToolbarButton(1080));

    // Deselected, the rectangle keeps the look new objects get: a black line and a white fill.
    const CPtr<CBaseDo> rectangle = project->GetSpread(0)->GetObjectCount() == 1 ? FirstObject(*project) : nullptr;
    ASSERT_NE(rectangle, nullptr);
    const OrvexGDI::CLineStyle* line = rectangle->GetLineStyle();
    ASSERT_TRUE(line && !line->IsNone());
    EXPECT_GT(line->GetWidth(), 0.0);
    const OrvexGDI::CFill* fill = rectangle->GetBrushFill(false, false);
    ASSERT_TRUE(fill && !fill->IsNone());

    // A second page from Insert > Page.
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Page"}));
    EXPECT_EQ(project->GetPageCount(), 2);

    // Printed without a print service: the print dialog offers a PDF file.
    const QString pdfPath = dir.filePath(QStringLiteral("card.pdf"));
    bool printAnswered = false;
    mainjob::Gestures::AnswerPrintDialogWithPdf(pdfPath, &printAnswered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Print"}));
    ASSERT_TRUE(printAnswered);
    EXPECT_EQ(PdfPages(pdfPath), 2);

    // Leaving asks about the unsaved project; it is not kept.
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
