// The web page export of a spread: a picture per cell and rollover state, each rollover state rendered with its
// own layer shown, the spacer and the page; only the exported spread's web objects; a page that cannot be written
// fails the export.
#include "ExchangeTestDocument.h"
#include "document/WebLayer.h"
#include "document/WebObjects.h"
#include "exchange/WebPageExport.h"
#include "objects/ImageMapDo.h"
#include "objects/ImageSliceDo.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/geom/O2DCurve.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace exchange_test;

namespace {

ExportOptions WebPageExportSettings()
{
    ExportOptions settings;
    settings.formatGuid = OrvexGDI::ContainerFormat::Png;
    settings.dpi = 72.0;   // the 2 by 1 inch page is 144 by 72 pixels
    settings.area = 0;
    settings.m_htmlPage = 1;
    settings.m_imageSlices = 1;
    settings.m_imageMaps = 1;
    return settings;
}

// A spread whose Normal layer is red and whose Over layer is blue, with a rollover slice over the left inch and a
// hotspot in it.
struct RolloverDocument : ExchangeDocument {
    RolloverDocument(int spreads = 1) : ExchangeDocument(spreads)
    {
        for (int s = 0; s < spreads; ++s) {
            const CPtr<CSpread> spread = doc.GetSpread(s);
            spread->GetCurrentLayer()->SetWebFlag(1);
            AddBox(CRect(0, 0, 2 * kInch, kInch), 0x0000FF, s);
            const CPtr<CLayer> over = MakePtr<CLayer>(QStringLiteral("Over"));
            over->SetWebFlag(2);
            spread->AddLayer(over, false);
            CPtr<CBaseDo> blue = MakePtr<CPolyCurveDo>(O2DCurve(CRect(0, 0, 2 * kInch, kInch)));
            const OrvexGDI::CFillSolid fill(0xFF0000, QString());
            blue->SetBrushFill(&fill, false, false);
            over->AddObject(blue);
            blue->UpdateCachedGeometry();
            spread->SetCurrentLayer(0, true);
        }
        const CPtr<CImageSliceDo> slice = MakePtr<CImageSliceDo>(CRect(0, 0, kInch, kInch));
        slice->SetStates(1 | 2);
        slice->SetURL(QStringLiteral("https://example.org/"));
        WebObjects::EnsureWebLayer(*doc.GetSpread(0))->AddObject(CPtr<CBaseDo>(slice));
        O2DCurve triangle;
        triangle.StartCurve(CPoint(kInch / 4, kInch / 4));
        triangle.AddLine(CPoint(kInch / 2, kInch / 4));
        triangle.AddLine(CPoint(kInch / 2, kInch / 2));
        triangle.AddClose();
        doc.GetSpread(0)->GetWebLayer()->AddObject(CPtr<CBaseDo>(MakePtr<CImageMapDo>(triangle)));
    }
};

} // namespace

TEST(WebPageExportTest, WritesACellPictureForEveryStateAndThePage)
{
    RolloverDocument project;
    QTemporaryDir dir;
    CWebPageExport exporter(project.doc, 0, WebPageExportSettings());
    ASSERT_EQ(exporter.Export(dir.filePath(QStringLiteral("page.png"))), CWebPageExport::Result::Written);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{QStringLiteral("page.html"), QStringLiteral("page_00.png"), QStringLiteral("page_00_h.png"),
                                  QStringLiteral("page_01.png"), QStringLiteral("shim.gif")}));
    const QImage normal(dir.filePath(QStringLiteral("page_00.png")));
    const QImage over(dir.filePath(QStringLiteral("page_00_h.png")));
    ASSERT_EQ(normal.size(), QSize(72, 72));
    ASSERT_EQ(over.size(), QSize(72, 72));
    EXPECT_EQ(normal.pixelColor(60, 60), QColor(255, 0, 0)) << "the Normal layer is red";
    EXPECT_EQ(over.pixelColor(60, 60), QColor(0, 0, 255)) << "the over picture shows the Over layer";
    EXPECT_FALSE(project.doc.GetSpread(0)->GetLayer(1)->IsVisible() && project.doc.GetSpread(0)->GetLayer(0)->IsVisible());
    const QString page = QString::fromUtf8(ReadAll(dir.filePath(QStringLiteral("page.html"))));
    EXPECT_TRUE(page.contains(QStringLiteral("usemap=\"#m_page_00\""))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"https://example.org/\"")));
}

TEST(WebPageExportTest, OnlyTheExportedSpreadsWebObjectsAreTaken)
{
    RolloverDocument project(2);
    QTemporaryDir dir;
    CWebPageExport exporter(project.doc, 1, WebPageExportSettings());
    ASSERT_EQ(exporter.Export(dir.filePath(QStringLiteral("second.png"))), CWebPageExport::Result::Written);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{QStringLiteral("second.html"), QStringLiteral("second.png")}))
        << "the first spread's slice and hotspot stay out of the second spread's page";
}

TEST(WebPageExportTest, AFileThatCannotBeWrittenFailsTheExport)
{
    // A folder where the file should go: it cannot be written, the export fails with the reason and writes no
    // page after it.
    for (const char* blocked : {"page.html", "page_00_h.png"}) {
        SCOPED_TRACE(blocked);
        RolloverDocument project;
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(QString::fromLatin1(blocked))));
        CWebPageExport exporter(project.doc, 0, WebPageExportSettings());
        EXPECT_EQ(exporter.Export(QDir(folder).filePath(QStringLiteral("page.png"))), CWebPageExport::Result::WriteFailed);
        EXPECT_TRUE(FAILED(exporter.GetWriteError()));
        EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("shim.gif"))));
    }
}
