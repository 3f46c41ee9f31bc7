// Build tool: writes the installation's template packs with the program's own pack saver: ready-made layouts for
// every kind of project the page types offer (folded and tent cards, postcards, invitations, photobooks, album
// pages, month calendars in each calendar design, decoupage sheets), each with its pages, empty photo frames and
// texts that say what to type. Everything on them is drawn here from simple vector shapes.
// Usage: mivora_templatepacks <installation folder>
#include "assets/AssetLayout.h"
#include "assets/AssetLayoutTable.h"
#include "assets/AssetPack.h"
#include "assets/ProjectKind.h"
#include "commands/CmdPageSetup.h"
#include "decor/CalendarDrawObject.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "objects/ClipFrameDo.h"
#include "objects/FrameTextDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/Kinds.h"
#include "text/TextAtt.h"

#include <QDir>
#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Lengths in 1/72000 inch.
constexpr int kInch = 72000;
// A point is 1/72 inch, so 72000 / 72 = 1000 units. Line widths and text sizes are both given as
// multiples of it.
constexpr int kPoint = 1000;
// A4 is 210 x 297 mm: 210 / 25.4 x 72000 = 595275.6 and 297 / 25.4 x 72000 = 841889.8, each
// rounded to the nearest unit.
constexpr int kA4Width = 595276;
constexpr int kA4Height = 841890;
// Faces are asked for by name. PageArt::Words uses the serif one for headings and the sans one for
// all other words.
constexpr const char* kSerif = "DejaVu Serif";
constexpr const char* kSans = "DejaVu Sans";

// The colours of one design: the paper, a strong accent, a deep colour for words and a soft second colour.
struct Palette {
    // Comes first in most layout names, see DesignName; calendars are named by number instead.
    const char* name;
    COLORREF paper;
    COLORREF accent;
    COLORREF deep;
    COLORREF soft;
    // Comma-separated without spaces; MakeLayout appends them to the tags of the project kind.
    const char* tags;
};

// The position in this table is also the design number, which picks the pattern in
// PageArt::Pattern: 0 dots, 1 stripes, 2 stars. The last tag of each row names that pattern, so
// moving a row means changing its tag too.
const Palette kPalettes[] = {
    {"Rose Garden", RGB(253, 240, 242), RGB(214, 92, 128), RGB(112, 36, 66), RGB(178, 214, 170), "pink,rose,flowers,green,dots"},
    {"Ocean Breeze", RGB(236, 245, 251), RGB(58, 138, 198), RGB(22, 58, 104), RGB(248, 214, 150), "blue,sea,ocean,summer,stripes"},
    {"Golden Meadow", RGB(253, 248, 228), RGB(226, 156, 38), RGB(104, 66, 20), RGB(146, 184, 96), "yellow,gold,autumn,meadow,stars"},
};
// Most makers loop up to this count, so a new row adds a layout to each of their sets. A fourth
// row would share the dots of row 0, because Pattern takes the design number modulo 3.
constexpr int kPaletteCount = int(std::size(kPalettes));

enum class Shape { Rect, Oval };

// ---- Drawing ----

O2DPolyCurve RectOutline(const CRect& r)
{
    O2DPolyCurve outline;
    outline.AddRect(r);
    return outline;
}

// The radii are halves by integer division, so a rectangle with an odd side gives an oval one unit
// narrower than that side.
O2DPolyCurve OvalOutline(const CRect& r)
{
    O2DCurve ellipse;
    ellipse.AppendEllipse(r.Width() / 2, r.Height() / 2, 0, 36000, r.CenterPoint().x, r.CenterPoint().y, true);
    ellipse.SetIsClosed(true);
    O2DPolyCurve outline;
    outline.Add(ellipse);
    return outline;
}

// Walks ten corners, 36 degrees apart, starting straight up, since y grows downwards. Even corners
// lie at the full radius and odd ones at 0.45 of it. With radius 1000 around (0, 0) the first two
// corners are (0, -1000) and (265, -364).
O2DPolyCurve StarOutline(const CPoint& centre, int radius)
{
    O2DCurve star;
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? radius : radius * 0.45;
        const CPoint point(centre.x + int(std::lround(r * std::cos(angle))), centre.y + int(std::lround(r * std::sin(angle))));
        if (i == 0)
            star.StartCurve(point);
        else
            star.AddLine(point);
    }
    // Joins the tenth corner back to the first, which gives the fill a closed outline.
    star.AddClose();
    O2DPolyCurve outline;
    outline.Add(star);
    return outline;
}

O2DPolyCurve Outline(Shape shape, const CRect& r) { return shape == Shape::Oval ? OvalOutline(r) : RectOutline(r); }

// The line is switched off explicitly, so the shape is nothing but its colour and its visible edge
// is the outline itself.
CPtr<CBaseDo> Filled(const O2DPolyCurve& outline, COLORREF colour)
{
    CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(outline);
    const OrvexGDI::CFillSolid fill(colour, QString());
    shape->SetBrushFill(&fill, false, false);
    const OrvexGDI::CLineStyleNone noLine;
    shape->SetLineStyle(&noLine, OrvexGDI::CLineStyle::MaskAll);
    return CPtr<CBaseDo>(shape.get());
}

// The counterpart of Filled: no fill, so what lies beneath shows through. The line style carries
// only the width, in 1/72000 inch; the colour goes in separately as the pen's fill.
CPtr<CBaseDo> Lined(const O2DPolyCurve& outline, COLORREF colour, double width)
{
    CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(outline);
    const OrvexGDI::CFillNone none;
    shape->SetBrushFill(&none, false, false);
    const OrvexGDI::CLineStyleSolid line(width);
    shape->SetLineStyle(&line, OrvexGDI::CLineStyle::MaskAll);
    const OrvexGDI::CFillSolid pen(colour, QString());
    shape->SetPenFill(&pen);
    return CPtr<CBaseDo>(shape.get());
}

// An empty photo frame: its hole is the shape, its artwork a coloured line round it.
CPtr<CBaseDo> PhotoFrame(Shape shape, const CRect& r, COLORREF line)
{
    // Hole and artwork share one outline, so the coloured line follows the edge of the photo
    // exactly.
    const O2DPolyCurve outline = Outline(shape, r);
    CPtr<CBaseDo> hole = Filled(outline, RGB(255, 255, 255));
    CPtr<CBaseDo> artwork = Lined(outline, line, 3 * kPoint);
    // The artwork goes first and the hole second. Both have the same type, so the compiler would
    // not notice them swapped.
    return CPtr<CBaseDo>(MakePtr<CClipFrameDo>(artwork, hole).get());
}

// A text frame holding words that say what to type in it.
CPtr<CBaseDo> Placeholder(const CRect& r, const QString& words, int points, COLORREF colour, const char* face,
                          int align = Lettrix::Align::Centre)
{
    CPtr<CFrameTextDo> frame = MakePtr<CFrameTextDo>(0);
    const OrvexGDI::CFillNone none;
    frame->SetBrushFill(&none, false, false);
    const OrvexGDI::CLineStyleNone noLine;
    frame->SetLineStyle(&noLine, OrvexGDI::CLineStyle::MaskAll);
    // The frame gets its place before the text is fitted to it; the default O2DLtGeneral passes no
    // placement of its own.
    frame->FitShapeToRect(r, O2DLtGeneral());
    frame->FitTextToFrame();
    CTextAtt& text = *frame->GetTextAtts();
    // The words go in before the style and the alignment, because the two "to all" calls below
    // work on the text that is there.
    text.SetText(words);
    CPtr<Lettrix::CGlyphAttsDelta> style = Lettrix::CGlyphAttsDelta::Make();
    style->Add(Lettrix::GlyphStringFace, QString::fromLatin1(face));
    // Text sizes are in the same units as lengths: 22 points become 22000.
    style->Add(Lettrix::GlyphIntSize, points * kPoint);
    style->Add(Lettrix::GlyphAttFill, MakePtr<Lettrix::CColorRGBAtt>(colour).get());
    text.ApplyGlyphDeltaToAll(*style);
    text.ApplyParaIntToAll(align);
    // Fitted a second time because the words, face, size and alignment have all changed since the
    // first fit.
    frame->FitTextToFrame();
    return CPtr<CBaseDo>(frame.get());
}

// A negative amount makes the rectangle larger, which DecoupageSheet uses for its cutting lines. A
// positive one must stay below half the shorter side, or the edges would cross.
CRect Inset(const CRect& r, int by) { return CRect(r.left + by, r.top + by, r.right - by, r.bottom - by); }

// Fractions of a rectangle, for placing things by proportion.
CRect Part(const CRect& r, double left, double top, double right, double bottom)
{
    // All four fractions are measured from the top left corner, so right and bottom are positions,
    // not sizes. The offset of r is kept, which lets a part be taken of a part, as CalendarPage
    // does. Products are cut to whole units: for a rectangle 432000 wide starting at 0, 0.10 to
    // 0.90 gives 43200 to 388800.
    return CRect(r.left + int(r.Width() * left), r.top + int(r.Height() * top), r.left + int(r.Width() * right),
                 r.top + int(r.Height() * bottom));
}

// ---- One page of a template ----

class PageArt {
public:
    // Keeps references to the layer and the palette, so both must outlive this object; the page
    // rectangle is copied. MakeLayout makes one for each page and drops it after drawing.
    PageArt(CLayer& layer, const CRect& page, const Palette& palette, int design)
        : m_layer(layer), m_page(page), m_palette(palette), m_design(design)
    {
    }

    const CRect& Page() const { return m_page; }
    const Palette& Colours() const { return m_palette; }
    // Margins and pattern sizes are fractions of the shorter side, so they look alike on upright
    // and wide pages.
    int Short() const { return std::min(m_page.Width(), m_page.Height()); }

    // Objects are added in drawing order. The page drawers call Paper first because it covers the
    // whole page and the rest has to lie over it.
    void Add(const CPtr<CBaseDo>& object) { m_layer.AddObject(object); }

    // The paper, a border and the design's pattern along the edges.
    void Paper(bool decorated = true)
    {
        // The plain colour fills the page to its edges, even when the border and the pattern are
        // left out.
        Add(Filled(RectOutline(m_page), m_palette.paper));
        if (!decorated)
            return;
        // For a page 288000 units high and 432000 wide the border stands 12000 units in. Pattern
        // uses a unit of 9600 there and starts at least two units in, at 19200, so it stays inside
        // the border.
        const int margin = Short() / 24;
        Add(Lined(RectOutline(Inset(m_page, margin)), m_palette.accent, 2 * kPoint));
        Pattern();
    }

    void Frame(Shape shape, const CRect& r) { Add(PhotoFrame(shape, r, m_palette.deep)); }

    // The heading flag changes colour and face together: accent and serif for a heading, deep and
    // sans otherwise.
    void Words(const CRect& r, const QString& words, int points, bool heading = false,
               int align = Lettrix::Align::Centre)
    {
        Add(Placeholder(r, words, points, heading ? m_palette.accent : m_palette.deep, heading ? kSerif : kSans, align));
    }

private:
    // Dots, stripes or stars: the design's pattern in the corners and along the top and bottom edges.
    void Pattern()
    {
        // The pattern is measured in thirtieths of the shorter side, so it grows with the page.
        const int unit = Short() / 30;
        const CRect& p = m_page;
        switch (m_design % 3) {
        case 0:
            // With a unit of 9600, even dots have a radius of 4800 in the accent colour and odd
            // ones 4800 + 2400 = 7200 in the soft colour. Centres are 19200 apart and two
            // neighbouring radii add up to 12000, so the dots never touch.
            for (int i = 0; i < 7; ++i) {
                const int x = p.left + unit * 3 + i * unit * 2;
                for (const int y : {p.top + unit * 3, p.bottom - unit * 3}) {
                    const int r = unit / 2 + (i % 2) * unit / 4;
                    Add(Filled(OvalOutline(CRect(x - r, y - r, x + r, y + r)), i % 2 ? m_palette.soft : m_palette.accent));
                }
            }
            break;
        case 1:
            // Three bars, each half a unit high and one unit after the last, run inwards from both
            // edges. With a unit of 9600 the upper ones start at 19200, 28800 and 38400. The lower
            // ones mirror them, which is why their rectangle is measured up from its bottom.
            for (int i = 0; i < 3; ++i) {
                const int h = unit / 2;
                const int top = p.top + unit * 2 + i * unit;
                const int bottom = p.bottom - unit * 2 - i * unit;
                const COLORREF colour = i == 1 ? m_palette.soft : m_palette.accent;
                Add(Filled(RectOutline(CRect(p.left + unit * 2, top, p.right - unit * 2, top + h)), colour));
                Add(Filled(RectOutline(CRect(p.left + unit * 2, bottom - h, p.right - unit * 2, bottom)), colour));
            }
            break;
        default:
            // The centres lie four units in and the large star reaches two units out, so two units
            // stay free towards the page's edges.
            for (const CPoint corner : {CPoint(p.left + unit * 4, p.top + unit * 4), CPoint(p.right - unit * 4, p.top + unit * 4),
                                        CPoint(p.left + unit * 4, p.bottom - unit * 4),
                                        CPoint(p.right - unit * 4, p.bottom - unit * 4)}) {
                Add(Filled(StarOutline(corner, unit * 2), m_palette.accent));
                // Half the size and added after the large star, so it shows as a soft centre on
                // the accent colour.
                Add(Filled(StarOutline(corner, unit), m_palette.soft));
            }
            break;
        }
    }

    CLayer& m_layer;
    CRect m_page;
    // Refers to a row of kPalettes, which lasts as long as the program.
    const Palette& m_palette;
    int m_design;
};

// ---- Page models ----

struct Model {
    // Passed unchanged to CVnDocModel::SetType.
    int type;
    CSize sheet;
    // The number of pages in the whole template, not per spread. The page drawers count on it: a
    // folded card must have four, for its front, two inside pages and back.
    int pages;
    // Also sets the smallest page count: 1 when pages may be added, otherwise the full count, so
    // that a card cannot lose a page.
    bool canAddPages;
    // One of the ProjectKind values; it ends up as the document type of the layout's model.
    int kind;
};

// Draws page pageIndex (counted through the whole template) of a template.
using PageDrawer = std::function<void(PageArt& art, int pageIndex)>;

// Builds the layout from a real document: a temporary one is set up with the page model, each page
// is handed to draw, and the finished spreads go into the layout with name, category and tags.
// Returns null as soon as a step fails, which Add turns into a failed pack.
CPtr<CAssetLayout> MakeLayout(const Model& spec, const QString& name, const QString& category, const QString& tags,
                              const Palette& palette, int design, const PageDrawer& draw)
{
    CVantilDoc doc;
    if (!doc.OnNewDocument())
        return nullptr;
    // A copy of the new document's model, so settings not named below keep their values there. The
    // document itself changes only when the page setup command runs.
    CVnDocModel model(*doc.GetDocModel());
    model.SetType(spec.type);
    model.SetSheetSize(spec.sheet);
    model.SetPageCount(spec.pages);
    model.SetMinPageCount(spec.canAddPages ? 1 : spec.pages);
    model.SetCanAddPages(spec.canAddPages);
    model.SetDocumentType(spec.kind);
    if (!doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdPageSetup>(&doc, model, *doc.GetPrintInfo()))))
        return nullptr;
    CAssetLayout::SpreadList spreads;
    int pageIndex = 0;
    // The spreads are read after the command, since the page setup decides how many there are and
    // how the pages are divided among them.
    for (int s = 0; s < doc.GetSpreadCount(); ++s) {
        const CPtr<CSpread> spread = doc.GetSpread(s);
        // All pages of a spread are drawn on this one layer; the page's rectangle is what puts
        // each drawing in its place.
        CLayer* layer = spread ? spread->GetCurrentLayer() : nullptr;
        if (!layer)
            return nullptr;
        // pageIndex is not reset for a new spread. If two spreads hold two pages each, draw sees
        // 0, 1, 2 and 3.
        for (int p = 0; p < spread->GetPageCount(); ++p, ++pageIndex) {
            PageArt art(*layer, spread->GetPage(p)->GetRect(), palette, design);
            draw(art, pageIndex);
        }
        spreads.push_back(spread);
    }
    // Read again from the document, so the layout stores the model as it stands after the command
    // and not the one that was asked for. The kind is then set on this copy once more.
    CVnDocModel kept(*doc.GetDocModel());
    kept.SetDocumentType(spec.kind);
    CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>();
    layout->SetSpreads(spreads, kept);
    layout->SetName(name);
    layout->SetCategoryPath(category);
    // Both lists are joined by a comma before they are split, so neither may end in one. A Rose
    // Garden postcard gets "postcard,holiday,travel,greeting,pink,rose,flowers,green,dots".
    layout->SetTagsFromString(tags + QLatin1Char(',') + QString::fromLatin1(palette.tags), QStringLiteral(","));
    return layout;
}

// Gives for example "Rose Garden Postcard". Both parts are read as Latin-1, so the names in the
// tables must keep to that character set.
QString DesignName(const Palette& palette, const char* what)
{
    return QString::fromLatin1(palette.name) + QLatin1Char(' ') + QString::fromLatin1(what);
}

// ---- Cards ----

// Front with a photo and a title, a verse and a message inside, a note on the back.
void FoldedCardPage(PageArt& art, int page, int design)
{
    const CRect& r = art.Page();
    // Index 0 is the front, 1 and 2 are the inside and 3, the default case, is the back. Only the
    // front gets the border and the pattern.
    switch (page) {
    case 0:
        art.Paper();
        // One design in three has an oval photo, and which one depends on the project: 1 for
        // folded cards and postcards, 2 for tent cards and book covers, 0 for invitations.
        art.Frame(design == 1 ? Shape::Oval : Shape::Rect, Part(r, 0.18, 0.14, 0.82, 0.62));
        art.Words(Part(r, 0.12, 0.66, 0.88, 0.80), QStringLiteral("Type a title for the front"), 22, true);
        art.Words(Part(r, 0.15, 0.80, 0.85, 0.88), QStringLiteral("Type a few words here"), 11);
        break;
    case 1:
        art.Paper(false);
        art.Words(Part(r, 0.15, 0.35, 0.85, 0.65), QStringLiteral("Type a short verse or a quote here"), 14, true);
        break;
    case 2:
        art.Paper(false);
        art.Words(Part(r, 0.12, 0.20, 0.88, 0.70), QStringLiteral("Type your message here"), 14);
        art.Words(Part(r, 0.12, 0.72, 0.88, 0.82), QStringLiteral("Sign your name here"), 16, true);
        break;
    default:
        art.Paper(false);
        art.Words(Part(r, 0.15, 0.84, 0.85, 0.92), QStringLiteral("Type a small note for the back"), 9);
        break;
    }
}

// A tent card stands on its fold: its front carries a name or a table number and a small photo.
void TentCardPage(PageArt& art, int page, int design)
{
    const CRect& r = art.Page();
    // Pages 0 and 3 are the two outer faces and get the same drawing, so the card reads alike from
    // both sides. Pages 1 and 2 are the inside.
    if (page != 0 && page != 3) {
        art.Paper(false);
        art.Words(Part(r, 0.12, 0.25, 0.88, 0.75), QStringLiteral("Type a note for the inside here"), 12);
        return;
    }
    art.Paper();
    art.Frame(design == 2 ? Shape::Oval : Shape::Rect, Part(r, 0.10, 0.22, 0.38, 0.78));
    art.Words(Part(r, 0.42, 0.26, 0.90, 0.56), QStringLiteral("Type a name or a table number"), 20, true);
    art.Words(Part(r, 0.42, 0.58, 0.90, 0.76), QStringLiteral("Type a line of detail here"), 11);
}

// ---- Postcards and invitations ----

void PostcardPage(PageArt& art, int page, int design)
{
    const CRect& r = art.Page();
    if (page == 0) {
        art.Paper();
        art.Frame(design == 1 ? Shape::Oval : Shape::Rect, Part(r, 0.08, 0.12, 0.92, 0.74));
        art.Words(Part(r, 0.10, 0.76, 0.90, 0.88), QStringLiteral("Type a greeting from where you are"), 18, true);
        return;
    }
    art.Paper(false);
    const Palette& colours = art.Colours();
    // The dividing line is a very narrow rectangle. On a page 432000 wide, 0.002 of the width is
    // 864 units, less than the 1000 of the line itself, so its two long sides run together into
    // one stroke.
    art.Add(Lined(RectOutline(Part(r, 0.50, 0.12, 0.502, 0.88)), colours.deep, 1 * kPoint));
    art.Words(Part(r, 0.06, 0.12, 0.46, 0.88), QStringLiteral("Type your message here"), 11, false, Lettrix::Align::Left);
    // The stamp's place takes a photo too.
    art.Frame(Shape::Rect, Part(r, 0.80, 0.10, 0.94, 0.34));
    for (const double y : {0.52, 0.64, 0.76})
        art.Add(Lined(RectOutline(Part(r, 0.56, y, 0.94, y + 0.002)), colours.soft, 1 * kPoint));
    art.Words(Part(r, 0.56, 0.40, 0.94, 0.50), QStringLiteral("Type the address here"), 10, false, Lettrix::Align::Left);
}

void InvitationPage(PageArt& art, int page, int design)
{
    const CRect& r = art.Page();
    // Page 0 carries the invitation itself, the second page the reply and the directions.
    if (page == 0) {
        art.Paper();
        art.Words(Part(r, 0.10, 0.10, 0.90, 0.22), QStringLiteral("Type the occasion here"), 24, true);
        art.Frame(design == 0 ? Shape::Oval : Shape::Rect, Part(r, 0.20, 0.24, 0.80, 0.58));
        art.Words(Part(r, 0.12, 0.60, 0.88, 0.74), QStringLiteral("Type who is invited and by whom"), 12);
        art.Words(Part(r, 0.12, 0.74, 0.88, 0.86), QStringLiteral("Type the date, the time and the place"), 12);
        return;
    }
    art.Paper(false);
    art.Words(Part(r, 0.12, 0.30, 0.88, 0.55), QStringLiteral("Type how to reply, and by when"), 12);
    art.Words(Part(r, 0.12, 0.58, 0.88, 0.75), QStringLiteral("Type directions or a note for your guests"), 10);
}

// ---- Photobooks ----

// Where the frames of a photobook page with count photos stand, as fractions of the page.
std::vector<CRect> PhotoGrid(const CRect& area, int count)
{
    std::vector<CRect> cells;
    // One photo stands alone, two to four use two columns and five or more use three.
    const int columns = count <= 1 ? 1 : count <= 4 ? 2 : 3;
    // Rounds up, so a part-filled last row counts: five photos in three columns give (5 + 2) / 3 =
    // 2 rows. The count must be at least 1, because the rows are a divisor below; the callers pass
    // 1 to 6 or 9.
    const int rows = (count + columns - 1) / columns;
    const int gap = std::min(area.Width(), area.Height()) / 30;
    // What is left after the gaps is shared out evenly. Five photos in an area of 90000 x 60000
    // have gaps of 2000 and cells of 28666 x 29000.
    const int w = (area.Width() - gap * (columns - 1)) / columns;
    const int h = (area.Height() - gap * (rows - 1)) / rows;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // In that example the second row holds 5 - 3 = 2 photos. They take 59332 units with their
        // gap, so the row starts 15334 in from the left.
        const int inRow = row == rows - 1 ? count - row * columns : columns;
        // A last row with fewer photos stands in the middle.
        const int left = area.left + (area.Width() - (inRow * w + (inRow - 1) * gap)) / 2;
        const int column = i % columns;
        const int x = left + column * (w + gap);
        const int y = area.top + row * (h + gap);
        cells.emplace_back(x, y, x + w, y + h);
    }
    return cells;
}

void PhotobookCover(PageArt& art, int design)
{
    const CRect& r = art.Page();
    art.Paper();
    // The photo ends at 0.68 of the height and the title begins at 0.70; moving one means moving
    // the other.
    art.Frame(design == 2 ? Shape::Oval : Shape::Rect, Part(r, 0.14, 0.12, 0.86, 0.68));
    art.Words(Part(r, 0.10, 0.70, 0.90, 0.82), QStringLiteral("Type the book's title here"), 26, true);
    art.Words(Part(r, 0.15, 0.82, 0.85, 0.89), QStringLiteral("Type a subtitle or the year here"), 12);
}

void PhotobookPage(PageArt& art, int photos, int design)
{
    const CRect& r = art.Page();
    art.Paper();
    // Design 1 uses ovals for one or two photos only and goes back to rectangles from three on.
    const Shape shape = design == 1 && photos <= 2 ? Shape::Oval : Shape::Rect;
    // The grid ends at 0.80 of the height whatever the number of photos, which keeps the caption's
    // place at 0.82 free.
    for (const CRect& cell : PhotoGrid(Part(r, 0.10, 0.10, 0.90, 0.80), photos))
        art.Frame(shape, cell);
    art.Words(Part(r, 0.10, 0.82, 0.90, 0.90), QStringLiteral("Type a caption for these photos"), 11);
}

// ---- Album pages ----

void AlbumPage(PageArt& art, int design)
{
    const CRect& r = art.Page();
    art.Paper();
    art.Words(Part(r, 0.10, 0.08, 0.90, 0.16), QStringLiteral("Type a title for this page"), 24, true);
    // Here the design changes the arrangement and not just a shape: 0 has one large photo, two
    // small ones and a story, 1 a grid of two by two, and 2 an oval above two small photos with
    // words between them.
    switch (design) {
    case 0:
        art.Frame(Shape::Rect, Part(r, 0.10, 0.20, 0.60, 0.62));
        art.Frame(Shape::Oval, Part(r, 0.64, 0.22, 0.90, 0.44));
        art.Frame(Shape::Rect, Part(r, 0.64, 0.48, 0.90, 0.70));
        art.Words(Part(r, 0.10, 0.66, 0.60, 0.88), QStringLiteral("Type your story here: what happened, who was there"),
                  12, false, Lettrix::Align::Left);
        break;
    case 1:
        for (const CRect& cell : PhotoGrid(Part(r, 0.10, 0.20, 0.90, 0.72), 4))
            art.Frame(Shape::Rect, cell);
        art.Words(Part(r, 0.10, 0.75, 0.90, 0.88), QStringLiteral("Type the date and a memory of the day"), 12);
        break;
    default:
        art.Frame(Shape::Oval, Part(r, 0.20, 0.20, 0.80, 0.60));
        art.Frame(Shape::Rect, Part(r, 0.10, 0.64, 0.36, 0.86));
        art.Frame(Shape::Rect, Part(r, 0.64, 0.64, 0.90, 0.86));
        art.Words(Part(r, 0.38, 0.66, 0.62, 0.86), QStringLiteral("Type a few words about these photos"), 11);
        break;
    }
}

// ---- Calendars ----

// A photo above and the month below, in the calendar design given.
void CalendarPage(PageArt& art, int calendarDesign)
{
    const CRect& r = art.Page();
    // No border or pattern, because the calendar below takes its half of the page right up to the
    // edges.
    art.Paper(false);
    const Palette& colours = art.Colours();
    const int margin = art.Short() / 20;
    const CRect upper(r.left, r.top, r.right, r.top + r.Height() / 2);
    // The soft panel leaves a strip of paper round it. On A4 the margin is 595276 / 20 = 29763, so
    // the strip is 14881 wide.
    art.Add(Filled(RectOutline(Inset(upper, margin / 2)), colours.soft));
    // Of the designs 0 to 9, 3 and 7 get an oval photo; their layouts are named Design 4 and
    // Design 8.
    art.Frame(calendarDesign % 4 == 3 ? Shape::Oval : Shape::Rect, Part(upper, 0.08, 0.08, 0.92, 0.80));
    art.Words(Part(upper, 0.10, 0.82, 0.90, 0.96), QStringLiteral("Type a title for the month's photo"), 14, true);
    CPtr<CalendarDrawObject> calendar = MakePtr<CalendarDrawObject>();
    // Area is a plain field, so PushAreaToDesign has to follow to hand it on. The row count
    // further down works in the same way.
    calendar->Area = CRect(r.left, r.top + r.Height() / 2, r.right, r.bottom);
    calendar->PushAreaToDesign();
    calendar->CalendarType = calendarDesign;
    // Fixed values and not today's date, so the pack shows the same month whenever it is built.
    calendar->Options.FirstDayOfWeek = 0;
    calendar->Options.Month = 1;
    calendar->Options.Year = 2027;
    // Comes after the type and the options it builds from, and before the row count is pushed to
    // the design.
    calendar->RebuildDesign();
    // Six rows hold the longest case: a month of 31 days that starts in the last column needs 6 +
    // 31 = 37 cells, more than the 35 of five rows.
    calendar->RowCount = 6;
    calendar->PushRowCountToDesign();
    calendar->LayoutCells();
    art.Add(CPtr<CBaseDo>(calendar.get()));
}

// ---- Decoupage ----

// A sheet of framed motifs to print and cut out, on the design's patterned paper.
void DecoupageSheet(PageArt& art, int design)
{
    const CRect& r = art.Page();
    art.Paper();
    const Palette& colours = art.Colours();
    art.Words(Part(r, 0.10, 0.07, 0.90, 0.13), QStringLiteral("Type a name for this sheet"), 18, true);
    // Both counts fill whole rows of three columns: nine photos in three rows for design 2, six in
    // two rows for the others.
    const std::vector<CRect> cells = PhotoGrid(Part(r, 0.10, 0.16, 0.90, 0.86), design == 2 ? 9 : 6);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Ovals and rectangles alternate, and the design number shifts the start: design 0 begins
        // with an oval, design 1 with a rectangle. With three columns the shapes also alternate
        // down the sheet.
        const Shape shape = (i + std::size_t(design)) % 2 == 0 ? Shape::Oval : Shape::Rect;
        // A dashed cutting line would need a pattern: a thin line a little outside each frame shows where to cut.
        art.Add(Lined(Outline(shape, Inset(cells[i], -art.Short() / 80)), colours.soft, 1 * kPoint));
        // The frame shrinks by as much as its cutting line grows. On A4 that is 7440 units each
        // way, so 14880 lie between them. Cells are 15874 apart there, which leaves 994 between
        // neighbouring cutting outlines; a larger step would make them cross.
        art.Frame(shape, Inset(cells[i], art.Short() / 80));
    }
    art.Words(Part(r, 0.10, 0.88, 0.90, 0.93), QStringLiteral("Print, then cut out along the outer lines"), 9);
}

// ---- The packs ----

struct PackSpec {
    // Also the name main prints when the pack fails.
    const char* name;
    // File name within the template folder.
    const char* file;
    const char* tags;
    // Starts empty, is filled by the pack's Make function and is read by WritePack.
    std::vector<CPtr<CAssetLayout>> layouts;
};

// Refuses a null layout, so one failed template fails its whole pack and no pack is written with a
// gap in it.
bool Add(PackSpec& pack, const CPtr<CAssetLayout>& layout)
{
    if (!layout)
        return false;
    pack.layouts.push_back(layout);
    return true;
}

bool MakeCards(PackSpec& pack)
{
    struct Fold {
        const char* category;
        const char* what;
        Model model;
        bool tent;
        const char* tags;
    };
    // The sheets are A5 (148 x 210 mm), half a US Letter sheet (5.5 x 8.5 inches) and 6 x 4
    // inches. With three designs each, the pack holds nine layouts.
    const Fold folds[] = {
        {"Folded A5", "Folded Card A5", {260, CSize(419528, 595276), 4, false, ProjectKindGreetingCards}, false,
         "card,greeting,folded,a5,birthday,thank you"},
        {"US Letter Half-Fold", "Half-Fold Card", {260, CSize(396000, 612000), 4, false, ProjectKindGreetingCards},
         false, "card,greeting,folded,letter,half-fold,birthday,thank you"},
        {"Tent Cards", "Tent Card", {261, CSize(432000, 288000), 4, false, ProjectKindGreetingCards}, true,
         "card,tent,place card,table,name"},
    };
    for (const Fold& fold : folds) {
        for (int d = 0; d < kPaletteCount; ++d) {
            // Both values are captured by copy, so the drawer does not depend on the loop
            // variables.
            const PageDrawer draw = [tent = fold.tent, d](PageArt& art, int page) {
                tent ? TentCardPage(art, page, d) : FoldedCardPage(art, page, d);
            };
            if (!Add(pack, MakeLayout(fold.model, DesignName(kPalettes[d], fold.what), QString::fromLatin1(fold.category),
                                      QString::fromLatin1(fold.tags), kPalettes[d], d, draw)))
                return false;
        }
    }
    return true;
}

bool MakePostcards(PackSpec& pack)
{
    // Two pages: the picture side and the side for message and address.
    const Model model{CVnDocModel::TypeNormal, CSize(6 * kInch, 4 * kInch), 2, false, ProjectKindStationery};
    for (int d = 0; d < kPaletteCount; ++d) {
        if (!Add(pack, MakeLayout(model, DesignName(kPalettes[d], "Postcard"), QStringLiteral("Postcards 6 x 4 in"),
                                  QStringLiteral("postcard,holiday,travel,greeting"), kPalettes[d], d,
                                  [d](PageArt& art, int page) { PostcardPage(art, page, d); })))
            return false;
    }
    return true;
}

bool MakeInvitations(PackSpec& pack)
{
    const Model model{CVnDocModel::TypeNormal, CSize(5 * kInch, 7 * kInch), 2, false, ProjectKindPartyCrafts};
    for (int d = 0; d < kPaletteCount; ++d) {
        if (!Add(pack, MakeLayout(model, DesignName(kPalettes[d], "Invitation"), QStringLiteral("Invitations 5 x 7 in"),
                                  QStringLiteral("invitation,party,wedding,birthday,celebration"), kPalettes[d], d,
                                  [d](PageArt& art, int page) { InvitationPage(art, page, d); })))
            return false;
    }
    return true;
}

// Each book is a set of layouts of one name: a cover and pages of one to six photos, from which a book is built.
bool MakePhotobooks(PackSpec& pack)
{
    // Each layout is a single page, and pages may be added, since a book is put together from
    // several of them.
    const Model model{CVnDocModel::TypeNormal, CSize(8 * kInch, 8 * kInch), 1, true, ProjectKindPhotobooks};
    for (int d = 0; d < kPaletteCount; ++d) {
        const QString name = DesignName(kPalettes[d], "Photobook");
        const QString tags = QStringLiteral("photobook,book,album,photos");
        // Only the cover carries the extra tag "cover"; the name is the same for all seven layouts
        // of a book, so the tag is what tells it apart.
        if (!Add(pack, MakeLayout(model, name, QStringLiteral("Photobooks 8 x 8 in"), tags + QStringLiteral(",cover"),
                                  kPalettes[d], d, [d](PageArt& art, int) { PhotobookCover(art, d); })))
            return false;
        // Six inside pages and the cover make seven layouts a book, 21 for the three designs.
        for (int photos = 1; photos <= 6; ++photos) {
            if (!Add(pack, MakeLayout(model, name, QStringLiteral("Photobooks 8 x 8 in"), tags, kPalettes[d], d,
                                      [d, photos](PageArt& art, int) { PhotobookPage(art, photos, d); })))
                return false;
        }
    }
    return true;
}

bool MakeAlbumPages(PackSpec& pack)
{
    struct Size {
        const char* category;
        const char* what;
        CSize sheet;
    };
    // Two sizes in three designs give six layouts.
    const Size sizes[] = {{"Album Pages 12 x 12 in", "Album Page 12 x 12", CSize(12 * kInch, 12 * kInch)},
                          {"Album Pages A4", "Album Page A4", CSize(kA4Width, kA4Height)}};
    for (const Size& size : sizes) {
        const Model model{CVnDocModel::TypeNormal, size.sheet, 1, true, ProjectKindTavelle};
        for (int d = 0; d < kPaletteCount; ++d) {
            if (!Add(pack, MakeLayout(model, DesignName(kPalettes[d], size.what), QString::fromLatin1(size.category),
                                      QStringLiteral("album,scrapbook,page,memories,photos"), kPalettes[d], d,
                                      [d](PageArt& art, int) { AlbumPage(art, d); })))
                return false;
        }
    }
    return true;
}

// One month calendar in each of the ten calendar designs.
bool MakeCalendars(PackSpec& pack)
{
    // An A4 sheet exactly, so that the page-size list names it.
    const Model model{CVnDocModel::TypeNormal, CSize(kA4Width, kA4Height), 1, true, ProjectKindOther};
    for (int design = 0; design < 10; ++design) {
        // Ten calendar designs share three palettes in turn: design 9 uses palette 0 again and is
        // named "Month Calendar, Design 10".
        const Palette& palette = kPalettes[design % kPaletteCount];
        const QString name = QStringLiteral("Month Calendar, Design %1").arg(design + 1);
        if (!Add(pack, MakeLayout(model, name, QStringLiteral("Month Calendars A4"),
                                  QStringLiteral("calendar,month,year,dates,photo"), palette, design,
                                  [design](PageArt& art, int) { CalendarPage(art, design); })))
            return false;
    }
    return true;
}

bool MakeDecoupage(PackSpec& pack)
{
    const Model model{CVnDocModel::TypeNormal, CSize(kA4Width, kA4Height), 1, true, ProjectKindGiftWrap};
    for (int d = 0; d < kPaletteCount; ++d) {
        if (!Add(pack, MakeLayout(model, DesignName(kPalettes[d], "Decoupage Sheet"), QStringLiteral("Decoupage Sheets A4"),
                                  QStringLiteral("decoupage,sheet,cut out,craft,paper"), kPalettes[d], d,
                                  [d](PageArt& art, int) { DecoupageSheet(art, d); })))
            return false;
    }
    return true;
}

// Moves one filled PackSpec into a pack and saves it under the spec's file name. Returns false
// when there is no layout table or the save fails.
bool WritePack(const QDir& folder, PackSpec& spec)
{
    AssetPack pack;
    pack.SetName(QString::fromLatin1(spec.name));
    pack.SetExcludeFirstLayout(false);
    pack.SetTagsFromString(QString::fromLatin1(spec.tags), QStringLiteral(","));
    CAssetLayoutTable* table = pack.GetLayoutTable(false);
    if (!table)
        return false;
    for (const CPtr<CAssetLayout>& layout : spec.layouts)
        table->Add(layout);
    return pack.SaveAs(folder.filePath(QString::fromLatin1(spec.file)));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mivora_templatepacks <installation folder>\n");
        return 2;
    }
    // Qt reads this variable when the application object is made, so it must be set before that.
    // The offscreen platform lets the tool run without a display; a value already set by the
    // caller is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    // Inside the installation's pack folder, which its settings already list.
    const QDir folder(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("Bravanes/Templates")));
    // Creates missing parent folders too and also succeeds when the folder exists, so the tool can
    // be run again.
    if (!QDir().mkpath(folder.path()))
        return 1;
    // Ties a pack's names and tags to the function that fills it; a new pack needs one more entry
    // below.
    struct Maker {
        PackSpec pack;
        std::function<bool(PackSpec&)> make;
    };
    std::vector<Maker> makers;
    makers.push_back({{"Card Templates", "Card Templates.pack", "cards,templates", {}}, MakeCards});
    makers.push_back({{"Postcard Templates", "Postcard Templates.pack", "postcards,templates", {}}, MakePostcards});
    makers.push_back({{"Invitation Templates", "Invitation Templates.pack", "invitations,templates", {}}, MakeInvitations});
    makers.push_back({{"Photobook Templates", "Photobook Templates.pack", "photobooks,templates", {}}, MakePhotobooks});
    makers.push_back({{"Album Page Templates", "Album Page Templates.pack", "album pages,templates", {}}, MakeAlbumPages});
    makers.push_back({{"Calendar Templates", "Calendar Templates.pack", "calendars,templates", {}}, MakeCalendars});
    makers.push_back({{"Decoupage Templates", "Decoupage Templates.pack", "decoupage,templates", {}}, MakeDecoupage});
    for (Maker& maker : makers) {
        // A pack is written only when all its layouts were made. The first failure ends the run,
        // and packs saved before it stay in the folder.
        if (!maker.make(maker.pack) || !WritePack(folder, maker.pack)) {
            std::fprintf(stderr, "mivora_templatepacks: %s could not be written\n", maker.pack.name);
            return 1;
        }
    }
    return 0;
}
