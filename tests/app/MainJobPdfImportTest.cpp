// A sound PDF file imported through the real main window of a fresh session, as a person does it: File > Import
// PDF... and File > Open..., each giving a project of the file's pages with what is drawn on them.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "document/VantilDoc.h"
#include "platform/common/OCScriptedResponder.h"
#include "support/PdfFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <cairo.h>

#include <gtest/gtest.h>

TEST(MainJob, ASoundPdfImportsThroughTheMainWindow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto square = [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_rectangle(cr, 10, 10, 50, 50);
        cairo_fill(cr);
    };
    const QString path = dir.filePath(QStringLiteral("squares.pdf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PdfFixtures::MakePdf({{QSizeF(612, 792), square}, {QSizeF(595, 842), square}}));
    }
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    person.Window()->resize(1200, 900);
    person.Window()->show();
    mainjob::Gestures::Settle();

    for (const char* item : {"Import PDF...", "Open..."}) {
        SCOPED_TRACE(item);
        int answered = 0;
        mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(path)}, &answered);
        ASSERT_TRUE(person.ChooseMenu({QStringLiteral("File"), QLatin1String(item)}));
        EXPECT_EQ(answered, 1);
        CVantilDoc* project = mainjob::ProjectFrom(app, path);
        ASSERT_NE(project, nullptr) << "the file is open as a project";
        EXPECT_EQ(project->GetPageCount(), 2);
        EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), 1) << "the square";
        {
            OCScopedResponder notSaved({IDNO});   // should it ask whether to save the imported project
            ASSERT_TRUE(person.ChooseMenu({"File", "Close"}));
        }
        EXPECT_EQ(mainjob::ProjectFrom(app, path), nullptr);
    }

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
