/*
 * Builds a set of ready-made projects from a built-in table and writes them to a folder, together
 * with a help page per project, one preview picture per category and an XML index. Write drives it
 * all: it loads the pieces once, then takes the table row by row and has WriteProject set up a
 * document, lay out its pages and save it. A row's drawing function gets a PageArt for one page
 * and places pieces and words by shares of that page, so the layouts do not depend on the sheet
 * size. The category preview is read back from a saved project, so saving has to come first.
 * Failures travel up as false, with a message printed on the way.
 */
#include "MakeAndDoProjects.h"

#include "ContentPieces.h"

#include "commands/CmdPageSetup.h"
#include "document/DocumentSummary.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/ProjectSummary.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "objects/FrameTextDo.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/Kinds.h"
#include "text/TextAtt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <map>

using ContentPieces::Piece;

namespace MakeAndDoProjects {

namespace {

// Lengths here are in thousandths of a point, so a 30 point title is passed on as 30000.
constexpr int kPoint = 1000;
constexpr const char* kTitleFace = "DejaVu Serif";
constexpr const char* kBodyFace = "DejaVu Sans";

// The result is always false, so a caller can print its reason and give up in one return
// statement. Messages can stack up: a missing piece is reported by Place with the piece's name,
// then by Write with the project's name.
bool Fail(const char* what, const QString& name = {})
{
    std::fprintf(stderr, "mivora_contentpacks: %s %s\n", what, qUtf8Printable(name));
    return false;
}

// The shipped pieces by name, drawn once.
class Pieces {
public:
    Pieces()
    {
        // The loop variable is a copy on purpose: the elements of a braced list are const, and the
        // pieces could not be moved out of them. If two pieces share a name, emplace keeps the
        // earlier one, so a background wins over an embellishment or a frame.
        for (auto list : {ContentPieces::Backgrounds(), ContentPieces::Embellishments(), ContentPieces::Frames()})
            for (Piece& piece : list)
                m_pieces.emplace(piece.name, std::move(piece));
    }
    // The pointer leads into the map and holds as long as this object lives; an unknown name gives
    // null.
    const Piece* Find(const char* name) const
    {
        const auto found = m_pieces.find(QString::fromUtf8(name));
        return found == m_pieces.end() ? nullptr : &found->second;
    }

private:
    std::map<QString, Piece> m_pieces;
};

// Turns shares from 0 to 1 into a rectangle inside r, measured from its top left corner, with
// fractions of a unit cut off. On a 432000 x 288000 page at the origin, the shares 0.25, 0.5,
// 0.75, 1 give 108000, 144000, 324000, 288000.
CRect Part(const CRect& r, double left, double top, double right, double bottom)
{
    return CRect(r.left + LONG(r.Width() * left), r.top + LONG(r.Height() * top), r.left + LONG(r.Width() * right),
                 r.top + LONG(r.Height() * bottom));
}

// Lays the pieces of one page out on its layer.
class PageArt {
public:
    // The pieces and the layer are held by reference and must outlive this object. The page
    // rectangle is copied; it need not start at zero, as Part adds its left and top.
    PageArt(const Pieces& pieces, CLayer& layer, const CRect& page) : m_pieces(pieces), m_layer(layer), m_page(page) {}

    // The piece's objects, copied, stretched over the whole page (a paper).
    bool Paper(const char* name) { return Place(name, m_page, false); }
    // The piece's objects, copied, as large as fits the part of the page (shares of its width and height), centred.
    bool Piece(const char* name, double left, double top, double right, double bottom)
    {
        return Place(name, Part(m_page, left, top, right, bottom), true);
    }
    // Words in a frame over that part of the page.
    void Words(const QString& words, double left, double top, double right, double bottom, int points, COLORREF colour,
               bool title)
    {
        // The frame gets neither fill nor outline, so that just the letters show over the art
        // beneath.
        CPtr<CFrameTextDo> frame = MakePtr<CFrameTextDo>(0);
        const OrvexGDI::CFillNone none;
        frame->SetBrushFill(&none, false, false);
        const OrvexGDI::CLineStyleNone noLine;
        frame->SetLineStyle(&noLine, OrvexGDI::CLineStyle::MaskAll);
        frame->FitShapeToRect(Part(m_page, left, top, right, bottom), O2DLtGeneral());
        frame->FitTextToFrame();
        CTextAtt& text = *frame->GetTextAtts();
        // The words go in before the styling, because the style calls below work on the text that
        // is there when they run.
        text.SetText(words);
        CPtr<Lettrix::CGlyphAttsDelta> style = Lettrix::CGlyphAttsDelta::Make();
        style->Add(Lettrix::GlyphStringFace, QString::fromLatin1(title ? kTitleFace : kBodyFace));
        style->Add(Lettrix::GlyphIntSize, points * kPoint);
        style->Add(Lettrix::GlyphAttFill, MakePtr<Lettrix::CColorRGBAtt>(colour).get());
        text.ApplyGlyphDeltaToAll(*style);
        text.ApplyParaIntToAll(Lettrix::Align::Centre);
        // Fitted a second time, since the first fit ran before the words, their face and their
        // size were set.
        frame->FitTextToFrame();
        m_layer.AddObject(CPtr<CBaseDo>(frame.get()));
    }

private:
    bool Place(const char* name, const CRect& box, bool keepShape)
    {
        // The type needs its full name here: inside this class plain Piece means the method above.
        const ContentPieces::Piece* piece = m_pieces.Find(name);
        if (!piece || piece->objects.empty())
            return Fail("a Make & Do project names no such piece:", QString::fromUtf8(name));
        // Works in two passes: the first copies the objects and joins their bounds, the second
        // transforms the copies and adds them. The transform depends on the bounds of the whole
        // piece, so no object can be placed before the last one is measured. A failure also
        // returns before anything has reached the layer.
        std::vector<CPtr<CBaseDo>> copies;
        CRect bounds;
        for (const CPtr<CBaseDo>& object : piece->objects) {
            // The shared piece stays untouched, so it can be placed again: the decoupage sheet
            // uses "Butterfly" three times. The copy's geometry is refreshed before its bounds are
            // read.
            CPtr<CBaseDo> copy = object->Duplicate(false);
            copy->UpdateCachedGeometry();
            const CRect own = copy->GetBounds();
            // The first object's bounds start the union. Joining them to the empty starting
            // rectangle would pull in the point 0,0 and make the piece look larger than it is. The
            // test relies on the copy being pushed after this line.
            bounds = copies.empty() ? own : CRect(std::min(bounds.left, own.left), std::min(bounds.top, own.top),
                                                  std::max(bounds.right, own.right), std::max(bounds.bottom, own.bottom));
            copies.push_back(std::move(copy));
        }
        // Also guards the divisions below, which need a width and a height above zero.
        if (bounds.IsRectEmpty())
            return Fail("a Make & Do piece is empty:", QString::fromUtf8(name));
        CRect target = box;
        if (keepShape) {
            // The smaller ratio wins, so neither side outgrows the box. A piece of 200 x 100 in a
            // box of 300 x 300 has ratios 1.5 and 3; it is scaled by 1.5 to 300 x 150, which
            // leaves 75 free above and below.
            const double scale = std::min(double(box.Width()) / bounds.Width(), double(box.Height()) / bounds.Height());
            const LONG width = LONG(bounds.Width() * scale);
            const LONG height = LONG(bounds.Height() * scale);
            const CPoint centre = box.CenterPoint();
            // The right and bottom edges are counted from the left and top ones, not from the
            // centre, so an odd size keeps its last unit: a width of 301 runs from centre - 150 to
            // centre + 151.
            target = CRect(centre.x - width / 2, centre.y - height / 2, centre.x - width / 2 + width,
                           centre.y - height / 2 + height);
        }
        // One transform, from the joined bounds to the target, serves all the copies, so the parts
        // of a piece keep their places relative to each other. For a paper the target is the box
        // itself and the proportions may change.
        const O2DLtGeneral fit(target, bounds);
        for (const CPtr<CBaseDo>& copy : copies) {
            copy->Transform(fit);
            m_layer.AddObject(copy);
        }
        return true;
    }

    const Pieces& m_pieces;
    CLayer& m_layer;
    CRect m_page;
};

// The page settings a project starts from. WriteProject copies type and kind into the document
// model as they are; sheet is in thousandths of a point, and pages serves as both the page count
// and the least page count.
struct Model {
    int type;
    CSize sheet;
    int pages;
    int kind;
};

// A folded A5 card, a square folded card, a 6 x 4 in postcard, a 12 x 12 in album page and an A4 sheet.
const Model kFoldedA5{260, CSize(419528, 595276), 4, 1};
const Model kFoldedSquare{260, CSize(432000, 432000), 4, 1};
// An inch is 72 points, so 6 x 4 inches come to 6 x 72 x 1000 = 432000 by 4 x 72 x 1000 = 288000.
const Model kPostcard{1, CSize(432000, 288000), 2, 3};
const Model kAlbumPage{1, CSize(864000, 864000), 1, 0};
// A4 is 210 x 297 mm; 210 / 25.4 x 72 gives 595.276 points.
const Model kSheetA4{1, CSize(595276, 841890), 1, 4};

using PageDrawer = std::function<bool(PageArt& art, int page)>;

// One row of the table. The model is pointed to, not owned, and has to outlive the row, as the
// constants above do. The last part of file also names the help page, so it must differ between
// projects even across categories.
struct Project {
    const char* category;
    const char* name;
    const char* file;   // below the folder, without ".mivo"
    const Model* model;
    const char* steps;  // the help page's words, one step a line
    PageDrawer draw;
};

// Draws and saves one project. The page setup has to run before the drawing, since the page
// rectangles the art is laid out in are read from the document afterwards.
bool WriteProject(const Pieces& pieces, const QString& path, const Project& project)
{
    CVantilDoc doc;
    if (!doc.OnNewDocument())
        return false;
    // The changes are made on a copy of the document's model; the command below is what applies
    // them to the document.
    CVnDocModel model(*doc.GetDocModel());
    model.SetType(project.model->type);
    model.SetSheetSize(project.model->sheet);
    model.SetPageCount(project.model->pages);
    // The least count equals the count and adding is turned off, which holds the project to the
    // pages it was drawn for.
    model.SetMinPageCount(project.model->pages);
    model.SetCanAddPages(false);
    model.SetDocumentType(project.model->kind);
    if (!doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdPageSetup>(&doc, model, *doc.GetPrintInfo()))))
        return false;
    // Counts on across the spreads, so a drawer sees one run of page numbers from 0. With spreads
    // of 1, 2 and 1 pages the numbers would be 0, then 1 and 2, then 3.
    int pageIndex = 0;
    for (int s = 0; s < doc.GetSpreadCount(); ++s) {
        const CPtr<CSpread> spread = doc.GetSpread(s);
        CLayer* layer = spread ? spread->GetCurrentLayer() : nullptr;
        if (!layer)
            return false;
        for (int p = 0; p < spread->GetPageCount(); ++p, ++pageIndex) {
            // Pages of one spread share its current layer; the page rectangle is what keeps the
            // art of each in its own place.
            PageArt art(pieces, *layer, spread->GetPage(p)->GetRect());
            if (!project.draw(art, pageIndex))
                return false;
        }
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    return doc.DoSave(path, true);
}

// The saved project's thumbnail, as its category's picture.
bool WriteCategoryPreview(const QString& projectPath, const QString& previewPath)
{
    DocumentSummary summary;
    if (!ReadProjectSummary(projectPath, summary))
        return false;
    // A thumbnail that is absent or of another kind makes the cast null, and the function answers
    // false.
    const auto* thumbnail = dynamic_cast<const OrvexGDI::CLtBitmap*>(summary.GetThumbnail().get());
    return thumbnail && thumbnail->ToImage().save(previewPath);
}

// Serves the HTML pages and the index alike: it replaces angle brackets, ampersands and double
// quotes, which also covers attribute values in double quotes.
QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// Replaces a file that exists and makes its folder when needed. The encoding has to stay UTF-8, as
// the pages and the index both declare it.
bool WriteText(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    out << text;
    return out.status() == QTextStream::Ok;
}

// Both texts go into one arg call, which fills the markers in a single pass, so a percent sign
// followed by a digit in a title would not be taken for a marker. With no steps the list is left
// out entirely.
QString HelpPage(const QString& title, const QString& lead, const QStringList& steps)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>\n<body>\n"
                                  "<h1>%1</h1>\n<p>%2</p>\n")
                       .arg(Escaped(title), Escaped(lead));
    if (!steps.isEmpty()) {
        html += QStringLiteral("<ol>\n");
        for (const QString& step : steps)
            html += QStringLiteral("<li>%1</li>\n").arg(Escaped(step));
        html += QStringLiteral("</ol>\n");
    }
    return html + QStringLiteral("</body></html>\n");
}

const COLORREF kInk = RGB(60, 50, 70);
const COLORREF kRose = RGB(200, 50, 100);
const COLORREF kNavy = RGB(36, 52, 92);
const COLORREF kWhite = RGB(255, 255, 255);

// Objects join the layer in the order of the calls, so a paper comes first and words follow the
// art they lie on. The && chains stop at the first piece that cannot be placed. Words returns
// nothing, hence the comma with true that lets it stand in such a chain.
std::vector<Project> Projects()
{
    return {
        {"Cards", "Balloon Birthday Card", "Cards/balloon_birthday_card", &kFoldedA5,
         "Print the card on A5 or A4 card, both sides.\nFold it in half along the middle.\n"
         "Change the words inside to your own: click them and type.",
         [](PageArt& art, int page) {
             switch (page) {
             case 0:
                 return art.Paper("Sunrise Gradient") && art.Piece("Party Bunting", 0.05, 0.02, 0.95, 0.2)
                        && art.Piece("Balloon Bunch", 0.2, 0.2, 0.8, 0.7)
                        && (art.Words(QStringLiteral("Happy Birthday!"), 0.08, 0.74, 0.92, 0.88, 30, kRose, true), true);
             case 2:
                 art.Words(QStringLiteral("Wishing you a wonderful year ahead"), 0.1, 0.3, 0.9, 0.5, 18, kInk, true);
                 art.Words(QStringLiteral("With love from"), 0.1, 0.62, 0.9, 0.7, 12, kInk, false);
                 return art.Piece("Birthday Candle", 0.4, 0.75, 0.6, 0.95);
             // Pages without a case, here 1 and 3, stay blank, and that counts as success.
             default:
                 return true;
             }
         }},
        {"Cards", "Blossom Thank You Card", "Cards/blossom_thank_you_card", &kFoldedSquare,
         "Print the card on square card or on A4 card and cut it out.\nFold it in half.\n"
         "Drop one of your photos on the frame of the front.",
         [](PageArt& art, int page) {
             switch (page) {
             case 0:
                 return art.Paper("Blush Pink Paper") && art.Piece("Blossom Frame", 0.2, 0.08, 0.8, 0.68)
                        && (art.Words(QStringLiteral("Thank You"), 0.1, 0.72, 0.9, 0.86, 32, kRose, true), true)
                        && art.Piece("Pink Blossom", 0.04, 0.82, 0.18, 0.96) && art.Piece("Pink Blossom", 0.82, 0.82, 0.96, 0.96);
             case 2:
                 art.Words(QStringLiteral("Thank you so much for everything"), 0.1, 0.35, 0.9, 0.55, 16, kInk, true);
                 return art.Piece("Leafy Sprig", 0.35, 0.62, 0.65, 0.8);
             default:
                 return true;
             }
         }},
        {"Postcards", "Starry Night Postcard", "Postcards/starry_night_postcard", &kPostcard,
         "Print the postcard on 6 x 4 inch card, both sides.\nWrite the address on the back and send it.",
         [](PageArt& art, int page) {
             if (page == 0)
                 return art.Paper("Twilight Gradient") && art.Piece("Crescent Moon", 0.06, 0.08, 0.3, 0.5)
                        && art.Piece("Gold Star", 0.7, 0.1, 0.8, 0.25) && art.Piece("Sparkle", 0.84, 0.3, 0.92, 0.42)
                        && art.Piece("Star Cluster", 0.4, 0.1, 0.6, 0.35)
                        && (art.Words(QStringLiteral("Sweet Dreams"), 0.1, 0.62, 0.9, 0.82, 28, kWhite, true), true);
             art.Words(QStringLiteral("Dear"), 0.06, 0.12, 0.5, 0.22, 12, kInk, false);
             return art.Piece("Postage Stamp Frame", 0.78, 0.06, 0.94, 0.36);
         }},
        {"Scrapbook Pages", "Summer Memories Page", "Scrapbook/summer_memories_page", &kAlbumPage,
         "Drop your holiday photos on the three frames.\nPrint the page on 12 x 12 inch paper or on A3 and trim it.",
         [](PageArt& art, int) {
             return art.Paper("Diagonal Lemon Stripes") && art.Piece("Smiling Sun", 0.78, 0.03, 0.97, 0.22)
                    && art.Piece("Instant Photo Frame", 0.06, 0.2, 0.46, 0.66) && art.Piece("Instant Photo Frame", 0.52, 0.26, 0.92, 0.72)
                    && art.Piece("Postage Stamp Frame", 0.36, 0.68, 0.62, 0.97) && art.Piece("Swallowtail Banner", 0.06, 0.03, 0.7, 0.17)
                    && (art.Words(QStringLiteral("Summer Memories"), 0.1, 0.06, 0.66, 0.14, 36, kNavy, true), true);
         }},
        {"Scrapbook Pages", "Christmas Gift Tags", "Scrapbook/christmas_gift_tags", &kSheetA4,
         "Print the sheet on A4 card.\nCut out the tags and punch a hole in each.\nWrite the names on them.",
         [](PageArt& art, int) {
             // Two columns by three rows. Tags are 0.42 wide at steps of 0.46 and 0.27 high at
             // steps of 0.31, which leaves gaps of 0.04; the last tag starts at 0.52, 0.67 and
             // ends at 0.94 both ways.
             for (int row = 0; row < 3; ++row)
                 for (int column = 0; column < 2; ++column) {
                     const double left = 0.06 + column * 0.46;
                     const double top = 0.05 + row * 0.31;
                     if (!art.Piece("Gift Tag", left, top, left + 0.42, top + 0.27)
                         || !art.Piece(row == 1 ? "Snowflake" : "Christmas Tree", left + 0.26, top + 0.07, left + 0.38, top + 0.2))
                         return false;
                     art.Words(QStringLiteral("To:\nFrom:"), left + 0.08, top + 0.08, left + 0.26, top + 0.2, 12, kNavy, false);
                 }
             return true;
         }},
        {"Decoupage", "Butterfly Garden Sheet", "Decoupage/butterfly_garden_sheet", &kSheetA4,
         "Print the sheet on thin paper.\nCut out the butterflies, flowers and leaves.\n"
         "Glue them in layers onto a box, a frame or a card and seal them with varnish.",
         [](PageArt& art, int) {
             const char* pieces[] = {"Butterfly", "Pink Blossom", "Green Leaf", "Sunflower", "Butterfly", "Autumn Leaf",
                                     "Purple Violet", "Leafy Sprig", "Butterfly", "Red Tulip", "Green Leaf", "Pink Blossom"};
             // Fills three columns row by row, and the count must match the names above. Entry 7,
             // "Leafy Sprig", falls in column 1 of row 2, so it starts at 0.36, 0.51.
             for (int i = 0; i < 12; ++i) {
                 const double left = 0.06 + (i % 3) * 0.3;
                 const double top = 0.05 + (i / 3) * 0.23;
                 if (!art.Piece(pieces[i], left, top, left + 0.26, top + 0.2))
                     return false;
             }
             return true;
         }},
    };
}

} // namespace

// Stops at the first failure and leaves what was written so far; the index comes after all the
// projects, so it is not written when one of them fails.
bool Write(const QString& folder)
{
    // Whatever the folder held is deleted, so it must be a folder that belongs to this output
    // alone.
    QDir(folder).removeRecursively();
    const Pieces pieces;
    const std::vector<Project> projects = Projects();
    // One category a top-level entry of the index, its projects in the order above.
    std::vector<QString> order;
    // These maps sort by category name, which is why the vector above keeps the order of first
    // appearance for the index.
    std::map<QString, QString> entries;
    std::map<QString, QString> previews;
    for (const Project& project : projects) {
        const QString category = QString::fromUtf8(project.category);
        const QString name = QString::fromUtf8(project.name);
        const QString file = QString::fromUtf8(project.file);
        const QString path = QDir(folder).filePath(file + QStringLiteral(".mivo"));
        if (!WriteProject(pieces, path, project))
            return Fail("a Make & Do project could not be written:", name);
        // The picture is named after the project's folder, not its category:
        // "Scrapbook/summer_memories_page" gives "Scrapbook.png" for "Scrapbook Pages".
        const QString preview = QFileInfo(file).path() + QStringLiteral(".png");
        // A category with no entries yet is at its first project, and that one supplies the
        // picture. The test here and the one below work only while the entry is appended after
        // both.
        if (!entries.count(category) && !WriteCategoryPreview(path, QDir(folder).filePath(preview)))
            return Fail("a Make & Do category picture could not be written:", category);
        const QString help = QStringLiteral("Help/") + QFileInfo(file).fileName() + QStringLiteral(".html");
        if (!WriteText(QDir(folder).filePath(help),
                       HelpPage(name, QStringLiteral("A ready-made project to print, cut and fold."),
                                QString::fromUtf8(project.steps).split(QLatin1Char('\n')))))
            return Fail("a Make & Do help page could not be written:", name);
        if (!entries.count(category)) {
            order.push_back(category);
            previews[category] = preview;
        }
        entries[category] += QStringLiteral("     <_item name=\"%1\" relativePath=\"%2.mivo\" helpPath=\"%3\" hasContent=\"1\"/>\n")
                                 .arg(Escaped(name), Escaped(file), Escaped(help));
    }
    QString index = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PageTypes>\n");
    // The entries are finished XML and go in unescaped, while name and picture path are escaped
    // here.
    for (const QString& category : order)
        index += QStringLiteral(" <_item name=\"%1\" previewRelativePath=\"%2\">\n  <PageTypes>\n%3  </PageTypes>\n </_item>\n")
                     .arg(Escaped(category), Escaped(previews[category]), entries[category]);
    index += QStringLiteral("</PageTypes>\n");
    if (!WriteText(QDir(folder).filePath(QStringLiteral("makeanddo.xml")), index))
        return Fail("the Make & Do index could not be written");
    if (!WriteText(QDir(folder).filePath(QStringLiteral("Help/MakeAndDo.html")),
                   HelpPage(QStringLiteral("Make & Do"),
                            QStringLiteral("Ready-made projects drawn from the papers, embellishments and frames that come "
                                           "with Mivora. Choose one to read how it is made; OK opens it as a new project "
                                           "of your own."),
                            {})))
        return Fail("the Make & Do help page could not be written");
    return true;
}

} // namespace MakeAndDoProjects
