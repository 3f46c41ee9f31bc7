// Build tool: writes the small content pack the installation ships, with the program's own pack saver, and lists
// its folder as an installed pack folder in the installation's shared settings.
// Usage: mivora_samplepack <installation folder>
#include "assets/AssetPack.h"
#include "assets/ContentAssetTables.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCRegistry.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Turns a box into one filled shape: round gives the oval that touches the box's four sides,
// otherwise the outline is the box itself. Only the fill is set here; the line style stays as the
// new shape has it.
CPtr<CBaseDo> SampleShape(const CRect& box, COLORREF colour, bool round)
{
    O2DPolyCurve outline;
    if (round) {
        O2DCurve ellipse;
        // Both radii are half the box's sides, taken about its centre: the 72000 box of a dot
        // gives radii of 36000 around (36000, 36000).
        ellipse.AppendEllipse(box.Width() / 2, box.Height() / 2, 0, 36000, box.CenterPoint().x, box.CenterPoint().y,
                              true);
        ellipse.SetIsClosed(true);
        outline.Add(ellipse);
    } else {
        outline.AddRect(box);
    }
    CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(outline);
    const OrvexGDI::CFillSolid fill(colour, QString());
    shape->SetBrushFill(&fill, false, false);
    return CPtr<CBaseDo>(shape.get());
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The count is checked after the application object is made because Qt takes the options it
    // knows, such as -platform, out of argc and argv. What is left must be the program name and
    // the folder. Exit code 2 means wrong usage, 1 a failed write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: mivora_samplepack <installation folder>\n");
        return 2;
    }
    const QDir install(QString::fromLocal8Bit(argv[1]));
    AssetPack pack;
    pack.SetName(QStringLiteral("Sample Shapes"));
    pack.SetExcludeFirstLayout(false);
    pack.SetTagsFromString(QStringLiteral("shapes,sample"), QStringLiteral(","));
    struct Sample {
        const char* name;
        COLORREF colour;
        bool round;
    };
    const Sample samples[] = {{"Red Dot", RGB(200, 40, 40), true},     {"Blue Square", RGB(40, 80, 200), false},
                              {"Green Dot", RGB(40, 160, 70), true},   {"Gold Square", RGB(220, 170, 40), false}};
    for (const Sample& sample : samples) {
        CPtr<CAssetScrap> scrap = MakePtr<CAssetScrap>();
        scrap->SetName(QString::fromLatin1(sample.name));
        scrap->SetCategoryPath(QStringLiteral("Shapes"));
        // Each scrap gets a shape of its own, 72000 units or one inch a side.
        scrap->SetObjects({SampleShape(CRect(0, 0, 72000, 72000), sample.colour, sample.round)}, true);
        pack.GetScrapTable(false)->Add(scrap);
    }
    CPtr<CAssetBackground> background = MakePtr<CAssetBackground>();
    background->SetName(QStringLiteral("Soft Cream"));
    // 864000 units are 12 inches, so the background is a 12 x 12 inch square.
    background->SetObjects({SampleShape(CRect(0, 0, 864000, 864000), RGB(250, 243, 224), false)}, true);
    pack.GetBackgroundTable(false)->Add(background);
    const QString folder = install.filePath(QStringLiteral("Bravanes"));
    // The pack is saved before the settings are touched, so a failed save leaves no new entry
    // pointing to a folder without its pack.
    if (!pack.SaveAs(QDir(folder).filePath(QStringLiteral("Sample Shapes.pack")))) {
        std::fprintf(stderr, "mivora_samplepack: the sample pack could not be written\n");
        return 1;
    }
    // A relative location is taken from the installation folder.
    OCRegistry shared(install.filePath(QStringLiteral("common.ini")), false);
    if (!shared.Set(QStringLiteral("Mivora\\Bravanes\\Sample"), QStringLiteral("Location"), QStringLiteral("Bravanes"))) {
        std::fprintf(stderr, "mivora_samplepack: the pack folder could not be listed\n");
        return 1;
    }
    return 0;
}
