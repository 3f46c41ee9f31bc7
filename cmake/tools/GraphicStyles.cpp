// Build tool: writes the graphic styles the installation ships into its "GraphicStyles" folder, one category of
// sub-categories, with the program's own style writer, and lists the folder in the installation's values.
// Usage: mivora_graphicstyles <installation folder>
#include "platform/common/OCRegistry.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleSolid.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleEffectComponent.h"
#include "styles/GraphicStyleFillComponent.h"
#include "styles/GraphicStyleFolders.h"
#include "styles/GraphicStyleInstant3DComponent.h"
#include "styles/GraphicStyleLineComponent.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <functional>

namespace {

// The fill goes straight into the component Find returns, so a newly constructed style must
// already hold a fill component numbered 1. The empty QString is the solid fill's second argument
// in all three helpers that build one.
void Fill(CGraphicStyle& style, COLORREF colour)
{
    style.Find<CGraphicStyleFillComponent>(1)->SetFill(OrvexGDI::CFillSolid(colour, QString()),
                                                       OrvexGDI::CFill::GetDefaultControlRect());
}

// Line and Dashes both write to component 2, so a preset calls one or the other: a second call
// would replace the first one's line style and fill.
void Line(CGraphicStyle& style, COLORREF colour, double width)
{
    auto* line = style.Find<CGraphicStyleLineComponent>(2);
    line->SetLineStyle(OrvexGDI::CLineStyleSolid(width));
    line->SetLineFill(OrvexGDI::CFillSolid(colour, QString()), OrvexGDI::CFill::GetDefaultControlRect());
}

void Dashes(CGraphicStyle& style, COLORREF colour, double width, std::vector<double> spacing)
{
    auto* line = style.Find<CGraphicStyleLineComponent>(2);
    OrvexGDI::CLineStyleDashed dashes(width);
    dashes.SetSegmentSpacing(spacing);
    // Round caps let a very short segment show as a dot. Dotted Gold relies on this with its first
    // spacing value of 1.0, while Pink Stitches starts with 400.0 and shows dashes.
    dashes.SetCap(OrvexGDI::CLineStyle::CapRound);
    line->SetLineStyle(dashes);
    line->SetLineFill(OrvexGDI::CFillSolid(colour, QString()), OrvexGDI::CFill::GetDefaultControlRect());
}

// A solid: the flat shape pushed back by depth with a bevel of that size round its face, turned to show its side
// (rotations in radians).
void Solid(CGraphicStyle& style, double depth, double bevel, double turnX, double turnY)
{
    auto* solid = style.Find<CGraphicStyleInstant3DComponent>(15);
    solid->SetValue(191, 1);
    solid->SetValue(193, bevel);
    solid->SetValue(197, depth);
    solid->SetValue(205, turnX);
    solid->SetValue(206, turnY);
}

// The kind picks the component and the ids belong to that component, so they must be kept
// together: the presets use ids 26 to 33 with kind 5, 52 to 57 with 7, 79 to 87 with 10, and 96
// and 98 with 12. Values are set in list order.
void Effect(CGraphicStyle& style, int kind, std::initializer_list<std::pair<int, double>> values)
{
    auto* effect = style.Find<CGraphicStyleEffectComponent>(kind);
    // Colours travel as doubles like the other values. A COLORREF fits exactly: RGB(255, 220, 60)
    // is 255 + 220 * 256 + 60 * 65536 = 3988735.
    for (const auto& [id, value] : values)
        effect->SetValue(id, value);
}

// One row of the table in main. The subcategory is both a folder name and an entry in the order
// file, and the name becomes the file name, so it must be valid in a path and unique within its
// subcategory.
struct Preset {
    const char* subcategory;
    const char* name;
    const char* tags;
    std::function<void(CGraphicStyle&)> make;
};

} // namespace

// Returns 2 for wrong usage, 1 as soon as a checked write fails, and 0 at the end. Styles written
// before a failure stay on disk.
int main(int argc, char** argv)
{
    // Built before the count is checked because Qt takes its own options, such as -platform, out
    // of argc and argv, leaving the program name and the folder.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mivora_graphicstyles <installation folder>\n");
        return 2;
    }
    const QDir install(QString::fromLocal8Bit(argv[1]));
    const QString root = install.filePath(QStringLiteral("GraphicStyles/Presets - Default"));
    const Preset presets[] = {
        {"Fills", "Sunny Yellow", "yellow,sun,summer", [](CGraphicStyle& s) { Fill(s, RGB(250, 210, 40)); }},
        {"Fills", "Sky Blue", "blue,sky", [](CGraphicStyle& s) { Fill(s, RGB(110, 170, 230)); }},
        {"Fills", "Outlined Red", "red,outline", [](CGraphicStyle& s) {
             Fill(s, RGB(220, 50, 50));
             Line(s, RGB(90, 10, 10), 2000.0);
         }},
        {"Shadows", "Soft Shadow", "shadow,soft", [](CGraphicStyle& s) {
             Effect(s, 5, {{26, 1}, {28, 160}, {29, 6000.0}, {30, 4000.0}, {32, -0.785}, {33, RGB(40, 40, 40)}});
         }},
        {"Shadows", "Party Glow", "party,glow", [](CGraphicStyle& s) {
             Fill(s, RGB(255, 140, 200));
             Effect(s, 7, {{52, 1}, {55, 8000.0}, {57, RGB(255, 220, 60)}});
         }},
        {"Bevels", "Raised Gold", "gold,bevel", [](CGraphicStyle& s) {
             Fill(s, RGB(212, 175, 55));
             Effect(s, 10, {{79, 1}, {86, 5000.0}, {87, 60}});
         }},
        {"Bevels", "Feathered", "soft,feather", [](CGraphicStyle& s) {
             Fill(s, RGB(120, 200, 140));
             Effect(s, 12, {{96, 1}, {98, 6000.0}});
         }},
        {"Fills", "Mint Green", "green,mint,spring", [](CGraphicStyle& s) { Fill(s, RGB(150, 220, 180)); }},
        {"Lines", "Thick Navy Line", "line,navy,blue,thick", [](CGraphicStyle& s) { Line(s, RGB(36, 52, 92), 4000.0); }},
        {"Lines", "Fine Black Line", "line,black,thin,outline", [](CGraphicStyle& s) { Line(s, RGB(20, 20, 20), 750.0); }},
        {"Lines", "Pink Stitches", "line,dashed,stitches,pink,sewing", [](CGraphicStyle& s) {
             Dashes(s, RGB(230, 100, 150), 1500.0, {400.0, 300.0});
         }},
        {"Lines", "Dotted Gold", "line,dotted,dots,gold", [](CGraphicStyle& s) { Dashes(s, RGB(200, 160, 40), 2500.0, {1.0, 200.0}); }},
        {"Shadows", "Long Shadow", "shadow,long,hard", [](CGraphicStyle& s) {
             Effect(s, 5, {{26, 1}, {28, 200}, {29, 12000.0}, {30, 500.0}, {32, -0.785}, {33, RGB(30, 30, 50)}});
         }},
        {"3D", "Chunky Block", "3d,solid,block,extrude", [](CGraphicStyle& s) {
             Fill(s, RGB(90, 150, 230));
             // A bevel of 0.0 keeps the block's edges square. The turns are about 20 and 29
             // degrees.
             Solid(s, 36000.0, 0.0, 0.35, 0.5);
         }},
        {"3D", "Rounded Button", "3d,button,bevel,round", [](CGraphicStyle& s) {
             Fill(s, RGB(240, 110, 110));
             Solid(s, 9000.0, 6000.0, 0.2, 0.3);
         }},
    };
    QStringList subcategories;
    for (const Preset& preset : presets) {
        // A new style for each preset, so nothing set by one row carries over to the next.
        CGraphicStyle style;
        preset.make(style);
        // The split does not trim, so a space after a comma would become part of the tag.
        style.SetTags(QString::fromLatin1(preset.tags).split(QLatin1Char(',')));
        const QString folder = QDir(root).filePath(QString::fromLatin1(preset.subcategory));
        if (FAILED(style.SaveToFile(QDir(folder).filePath(QString::fromLatin1(preset.name) + QStringLiteral(".gstyle"))))) {
            std::fprintf(stderr, "mivora_graphicstyles: %s could not be written\n", preset.name);
            return 1;
        }
        // Keeps the order of first appearance: Fills, Shadows, Bevels, Lines, 3D. Mint Green,
        // further down the table, adds no second Fills.
        if (!subcategories.contains(QString::fromLatin1(preset.subcategory)))
            subcategories << QString::fromLatin1(preset.subcategory);
    }
    GraphicStyleFolders::WriteOrderFile(QDir(root).filePath(QLatin1String(GraphicStyleFolders::kCategoryOrderFile)),
                                        subcategories);
    // A relative folder is taken from the installation folder.
    OCRegistry values(install.filePath(QStringLiteral("install.ini")), false);
    // The same relative folder is stored under two keys. If the first cannot be set, the second is
    // not tried.
    if (!values.Set(QStringLiteral("Directories\\Graphic Styles"), QStringLiteral("Installed"), QStringLiteral("GraphicStyles"))
        || !values.Set(QStringLiteral("Directories"), QStringLiteral("GraphicStyleDir"), QStringLiteral("GraphicStyles"))) {
        std::fprintf(stderr, "mivora_graphicstyles: the style folder could not be listed\n");
        return 1;
    }
    return 0;
}
