// A 3000 x 2000 JPEG photo made into a 3D decoupage sheet cut into hexagons with shadows on a 16 x 9 inch page,
// published as PDF three times over (three pages), against the photo alone on three pages in the same run: the
// time and the file size of each, with the size of the photo's file. Each piece of the sheet draws the whole photo
// under a clip of its own. Aim: the sheet's file under 15 MB.
#include "bench/BenchSupport.h"
#include "bench/support/BenchPhoto.h"

#include "decor/DecoupageCommand.h"
#include "decor/DecoupageDrawObject.h"
#include "decor/EditDecoupageCommand.h"
#include "document/Layer.h"
#include "document/PictureImportList.h"
#include "document/PlaceableBaseDo.h"
#include "document/Preferences.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "exchange/PublishPdf.h"
#include "platform/gdi/PDFSettings.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A short run uses a photo a tenth as wide and high.
const int kPhotoWidth = BenchShortRun() ? 300 : 3000;
const int kPhotoHeight = BenchShortRun() ? 200 : 2000;
constexpr int kPageWidth = 16 * 72000;
constexpr int kPageHeight = 9 * 72000;
constexpr int kPages = 3;
constexpr int kHexagonShape = 3;

struct Figures {
    double seconds = 0;
    double fileMB = -1;
    int pieces = 0;
};

// Each page holds the photo, made into a sheet when asked.
Figures Publish(const QString& photoPath, const QString& out, bool asSheet)
{
    CVantilDoc doc;
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(kPageWidth, kPageHeight));
    model.SetPageCount(kPages);
    doc.InitFromDocModel(model, false);
    Figures f;
    for (int page = 0; page < kPages; ++page) {
        PictureImportList list(&doc, doc.GetSpread(page).get());
        list.Files() << photoPath;
        list.ImportAll();
        CPtr<CBaseDo> photo = list.Placements().front().placeable->GetObjects().front();
        photo->FitToRect(CRect(4 * 72000, 3 * 72000 / 2, 12 * 72000, 15 * 72000 / 2));
        doc.AddObject(photo, page);
        if (!asSheet)
            continue;
        doc.GetSelection()->RemoveAll();
        doc.GetSelection()->AddObjectOnSpread(photo, page);
        auto command = MakePtr<DecoupageCommand>();
        if (!doc.DoCommand(CPtr<OCCmd>(command.get())) || command->GetSheets().size() != 1)
            return f;
        DecoupageEdit edit;
        edit.CropShapeType = kHexagonShape;
        edit.ScaleLayers = false;
        edit.ShowShadow = true;
        auto hexagons = MakePtr<EditDecoupageCommand>();
        hexagons->Edit = edit;
        if (!doc.DoCommand(CPtr<OCCmd>(hexagons.get())))
            return f;
        f.pieces += int(command->GetSheets().front()->GetDrawPieces().size());
    }
    OrvexGDI::PDFSettings settings;
    settings.fileName = out;
    settings.notes = false;
    QElapsedTimer clock;
    clock.start();
    const bool ok = PublishPdf(nullptr, &doc, &settings);
    f.seconds = clock.nsecsElapsed() / 1e9;
    f.fileMB = ok ? QFileInfo(out).size() / 1048576.0 : -1;
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool effectsWereShown = CPreferences::Instance()->GetDrawFilterEffects();
    CPreferences::Instance()->SetDrawFilterEffects(true);
    QTemporaryDir dir;
    const QString photo = WriteBenchPhoto(dir, kPhotoWidth, kPhotoHeight);
    const Figures alone = Publish(photo, dir.filePath(QStringLiteral("alone.pdf")), false);
    const Figures sheet = Publish(photo, dir.filePath(QStringLiteral("sheet.pdf")), true);
    std::printf("Photo file %.2f MB\n", QFileInfo(photo).size() / 1048576.0);
    std::printf("Photo alone, %d pages: time %.2f s   file %.2f MB\n", kPages, alone.seconds, alone.fileMB);
    std::printf("Decoupage sheet, %d pages, %d pieces: time %.2f s   file %.2f MB (aim < 15 MB)\n", kPages, sheet.pieces,
                sheet.seconds, sheet.fileMB);
    if (alone.fileMB > 0 && sheet.fileMB > 0)
        std::printf("ratios to the photo alone: time %.2fx   file %.2fx\n", sheet.seconds / alone.seconds,
                    sheet.fileMB / alone.fileMB);
    CPreferences::Instance()->SetDrawFilterEffects(effectsWereShown);
    return 0;
}
