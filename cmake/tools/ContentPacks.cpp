// Build tool: writes the content the installation ships, every piece drawn by our own code: the content packs
// (papers and patterns, embellishments, photo frames, alphabets made from two free fonts, materials, brushes,
// stencils and punches) with the program's own pack saver into the installed pack folder, and the installed
// stencil and sentiment collections with their own writers, listed in the installation's values, and the
// start-up screen's Make & Do projects.
// Usage: mivora_contentpacks <installation folder> <outline letters font> <filled letters font>
#include "ContentArt.h"
#include "ContentPieces.h"
#include "MakeAndDoProjects.h"

#include "assets/AssetBrush.h"
#include "assets/AssetBrushTable.h"
#include "assets/AssetLetter.h"
#include "assets/AssetLetterTable.h"
#include "assets/AssetPack.h"
#include "assets/AssetRetainedContentTables.h"
#include "assets/AssetStencil.h"
#include "assets/ContentAssetTables.h"
#include "decor/sentiment/Sentiment.h"
#include "decor/sentiment/SentimentCollection.h"
#include "decor/stencil/Stencil.h"
#include "decor/stencil/StencilCollection.h"
#include "decor/stencil/StencilDrawObject.h"
#include "objects/ArtTextDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCCryptoObject.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCUnit.h"
#include "platform/fonts/FontFace.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QUuid>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

using ContentPieces::Piece;

namespace {

// The program's units: 72000 to an inch, so 1000 to a point. The letters' em of 1.5 inches is
// 108000 units, and the 5 x 7 inch card is 360000 by 504000.
constexpr LONG kInch = 72000;
// Raised whenever the installed stencils change, so that users who have them already are given the new ones.
constexpr int kStencilsRelease = 1;
// Raised when the shipped brushes change, so that each user's brush folder takes the new ones at the next start.
constexpr int kBrushesRelease = 1;

// Gives back false, so that a step can print its reason and fail in one statement, return
// Fail(...).
bool Fail(const char* what)
{
    std::fprintf(stderr, "mivora_contentpacks: %s\n", what);
    return false;
}

// A template, so that it serves whatever asset class has these three setters. The piece's tags are
// one string split at its commas.
template <class T> void Describe(T& asset, const Piece& piece)
{
    asset.SetName(piece.name);
    asset.SetCategoryPath(piece.category);
    asset.SetTagsFromString(piece.tags, QStringLiteral(","));
}

// A pack of that name with its items, written into the folder.
bool WritePack(const QString& folder, const QString& name, const QString& tags, const std::function<void(AssetPack&)>& fill)
{
    // The pack is put together in memory by fill and written only at the end. Fill gives nothing
    // back, so a failure inside it has to reach the caller by another way, as lettersMade does in
    // main.
    AssetPack pack;
    pack.SetName(name);
    pack.SetExcludeFirstLayout(false);
    pack.SetTagsFromString(tags, QStringLiteral(","));
    fill(pack);
    // A fill that added nothing counts as a failure, and no file is written for it.
    if (pack.IsEmpty())
        return Fail("a pack came out empty");
    if (!pack.SaveAs(QDir(folder).filePath(name + QStringLiteral(".pack"))))
        return Fail("a pack could not be written");
    return true;
}

// Asset has to be named by the caller, since no argument shows it; Table follows from the pointer
// passed in. The whole list of a piece's objects goes into one asset, unlike frames, materials and
// stencils, which take just the first.
template <class Asset, class Table> void AddObjectPieces(Table* table, const std::vector<Piece>& pieces)
{
    for (const Piece& piece : pieces) {
        CPtr<Asset> asset = MakePtr<Asset>();
        Describe(*asset, piece);
        asset->SetObjects(piece.objects, true);
        table->Add(asset);
    }
}

// ---- Letters ----

// The character's outline in the face at an em of that many units, y down from the baseline; empty when the face
// has no such glyph.
O2DPolyCurve GlyphCurves(const OCFontFace& face, char32_t character, double em)
{
    O2DPolyCurve curves;
    const unsigned glyph = face.GetGlyphIndex(character);
    if (!glyph)
        return curves;
    const OCGlyphOutline outline = face.GetOutline(glyph, em);
    // Rounds to whole units. At an em of 108000 units the loss is at most half a unit, far too
    // little to see.
    const auto at = [&](size_t index) {
        const OCGlyphOutline::Point& p = outline.points[index];
        return CPoint(LONG(std::lround(p.x)), LONG(std::lround(p.y)));
    };
    O2DCurve contour;
    bool open = false;
    size_t point = 0;
    // Closes the contour being built and adds it to the result. The open flag makes a second call
    // do nothing, so a Close followed by a MoveTo adds the contour once.
    const auto finish = [&] {
        if (open) {
            contour.SetIsClosed(true);
            curves.Add(contour);
        }
        open = false;
    };
    // The operations and the points are two lists walked side by side: MoveTo and LineTo use one
    // point, CubicTo three and Close none. A move, a line, a cubic and a close thus use 1 + 1 + 3
    // = 5 points. A case that moved point on by the wrong number would shift the rest of the
    // glyph.
    for (const OCGlyphOutline::Op op : outline.ops) {
        switch (op) {
        case OCGlyphOutline::Op::MoveTo:
            finish();
            contour.StartCurve(at(point++));
            open = true;
            break;
        case OCGlyphOutline::Op::LineTo:
            contour.AddLine(at(point++));
            break;
        case OCGlyphOutline::Op::CubicTo:
            // The index is moved on after the call, not with point++ in the arguments, because C++
            // doesn't fix the order in which arguments are worked out.
            contour.AddCubicSimple(at(point), at(point + 1), at(point + 2), O2DCurve::kSharp, O2DCurve::kSharp);
            point += 3;
            break;
        case OCGlyphOutline::Op::Close:
            finish();
            break;
        }
    }
    // Adds the last contour when the outline ends without a Close; after a Close it does nothing.
    finish();
    return curves;
}

// What sets one alphabet apart from the other. A letter is named from the prefix, a space and its
// character, as "Candy A", and its tags get one more for its kind.
struct Alphabet {
    const char* prefix;
    const char* category;
    const char* tags;
    ContentArt::Look look;
};

// Stops at the first letter that can't be made and leaves those already added in the table, so the
// caller has to heed the result.
bool AddAlphabet(CAssetLetterTable* table, const QString& fontFile, const Alphabet& alphabet)
{
    const CPtr<OCFontFace> face = OCFontFace::Open(fontFile);
    if (!face)
        return Fail("a letters font could not be opened");
    // 26 capitals, 26 small letters, 10 digits and 3 signs: 65 letters. Each is a single UTF-16
    // unit, which lets the loop take one QChar as one character; a character beyond that range
    // would come apart into two.
    const QString characters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789&!?");
    for (const QChar character : characters) {
        const O2DPolyCurve curves = GlyphCurves(*face, character.unicode(), 1.5 * kInch);
        if (curves.GetSize() == 0)
            return Fail("a letters font lacks a letter");
        // The glyph's own outline, kept where the font put it against the baseline.
        const CPtr<CBaseDo> shape = ContentArt::DrawCurves(curves, alphabet.look);
        CPtr<CAssetLetter> letter = MakePtr<CAssetLetter>(character.unicode());
        QString kind = character.isUpper() ? QStringLiteral("capital") : character.isLower() ? QStringLiteral("small")
                                                                                              : QStringLiteral("sign");
        // Digits have no case, so the choice above calls them signs; this puts them right and
        // leaves &, ! and ? as signs.
        if (character.isDigit())
            kind = QStringLiteral("number");
        letter->SetName(QString::fromUtf8(alphabet.prefix) + QLatin1Char(' ') + character);
        letter->SetCategoryPath(QString::fromUtf8(alphabet.category));
        letter->SetTagsFromString(QString::fromUtf8(alphabet.tags) + QLatin1Char(',') + kind, QStringLiteral(","));
        letter->SetObject(shape, true);
        // How far the letter reaches below the baseline (its descender), so that letters stand on one line.
        const CRect bounds = shape->GetBounds();
        // The baseline is y = 0 and y grows downward, so a positive bottom is the depth below the
        // line: 20000 stays 20000. A letter ending above the line has a negative bottom, which
        // becomes 0.
        letter->SetYOffset(OCUnit(double(std::max<LONG>(0, bounds.bottom)), 5));
        table->Add(letter);
    }
    return true;
}

// ---- Brushes ----

// A grey stamp (dark paints) drawn by painter into a square picture.
QImage Stamp(int side, const std::function<void(QPainter&, int)>& draw)
{
    // Starts white, which stands for no paint, and is drawn on in black; the smoothed edges come
    // out as greys between the two. The draw function may set another brush, as the Soft Round one
    // does.
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is converted, so that the drawing is
        // finished by then.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        draw(painter, side);
    }
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// The brush's stamp laid along a wave, as the brush pane shows it.
QImage BrushPreview(const QImage& stamp, bool colour)
{
    // The colour flag tells what the stamp holds: a grey stamp has its coverage in its darkness,
    // while a colour stamp has it in its alpha already and is used as it is.
    QImage preview(200, 48, QImage::Format_ARGB32);
    preview.fill(Qt::transparent);
    QImage ink = stamp.convertToFormat(QImage::Format_ARGB32);
    if (!colour) {
        // Dark paints: the grey becomes the coverage of a dark blue.
        for (int y = 0; y < ink.height(); ++y) {
            // Reading the row as QRgb holds only because ink was converted to 32-bit ARGB above.
            // The new alpha is 255 less the grey: white (255) becomes clear, black (0) solid, and
            // a grey of 100 gets 155.
            auto* row = reinterpret_cast<QRgb*>(ink.scanLine(y));
            for (int x = 0; x < ink.width(); ++x)
                row[x] = qRgba(40, 60, 120, 255 - qGray(row[x]));
        }
    }
    QPainter painter(&preview);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double size = 26.0;
    // 58 stamps, 3 pixels apart, the last at x = 185, so close that they run together into a
    // stroke. The 172 pixels from 14 to 186 make one full wave. The centres stay between y = 15
    // and 33, so stamps 26 high reach from 2 to 46 and fit the 48 rows.
    for (double x = 14.0; x <= 186.0; x += 3.0) {
        const double y = 24.0 + 9.0 * std::sin((x - 14.0) / 172.0 * 2.0 * std::numbers::pi);
        painter.drawImage(QRectF(x - size / 2, y - size / 2, size, size), ink);
    }
    return preview;
}

// A brush before it is made: draw paints the stamp in a square of the given side. Colour comes
// last and is false by default, so that the plain recipes can leave it out.
struct BrushRecipe {
    const char* name;
    const char* tags;
    std::function<void(QPainter&, int)> draw;
    bool colour = false;
};

// Used both for the brushes pack and for the installed brush files, so that the two hold the same
// brush under the same id.
CPtr<CStroke_Brush> MakeStrokeBrush(const BrushRecipe& recipe)
{
    QImage stamp = Stamp(64, recipe.draw);
    if (recipe.colour) {
        // A colour brush paints its own colours: a rainbow through the stamp's dark parts.
        QImage coloured(stamp.size(), QImage::Format_ARGB32);
        for (int y = 0; y < stamp.height(); ++y) {
            // The hue depends on the row alone: 0 (red) at the top, 0.425 at row 32 and about 0.84
            // at row 63. Stopping short of 1 keeps the bottom from coming round to red again.
            const QColor hue = QColor::fromHsvF(double(y) / stamp.height() * 0.85, 0.7, 0.95);
            for (int x = 0; x < stamp.width(); ++x) {
                // The dark parts of the grey stamp become the opaque parts of the coloured one,
                // and white becomes clear.
                const int cover = 255 - qGray(stamp.pixel(x, y));
                coloured.setPixel(x, y, qRgba(hue.red(), hue.green(), hue.blue(), cover));
            }
        }
        // From here on the coloured picture is the stamp, for the texture and the preview alike.
        stamp = coloured;
    }
    CPtr<CStroke_Brush> brush = MakePtr<CStroke_Brush>();
    const QString name = QString::fromUtf8(recipe.name);
    // The same id on every run, so that projects painted with a shipped brush find it again.
    brush->SetID(OCCryptoID(QUuid::createUuidV5(QUuid(QStringLiteral("{6f1c2a52-8d7e-4d1b-9a43-5be0b2c7d901}")), name)));
    brush->SetLabel(name);
    brush->AddTexture(OrvexGDI::CLtBitmap::FromImage(stamp));
    brush->SetPreview(OrvexGDI::CLtBitmap::FromImage(BrushPreview(stamp, recipe.colour)));
    return brush;
}

CPtr<CAssetBrush> MakeBrush(const BrushRecipe& recipe)
{
    const QString name = QString::fromUtf8(recipe.name);
    CPtr<CAssetBrush> asset = MakePtr<CAssetBrush>(MakeStrokeBrush(recipe));
    asset->SetName(name);
    asset->SetCategoryPath(QStringLiteral("Brushes"));
    asset->SetTagsFromString(QString::fromUtf8(recipe.tags), QStringLiteral(","));
    return asset;
}

// Each call builds the list anew. A recipe's name is the brush's label, the source of its id and
// the name of its file, so names must differ from one another and be fit for a file name.
std::vector<BrushRecipe> BrushRecipes()
{
    // Makes a draw function for a centred disc, share being its diameter as a part of the side:
    // 0.9 of 64 pixels gives a radius of 28.8.
    const auto disc = [](double share) {
        // Share is captured by value because the function is called long after disc has returned.
        return [share](QPainter& p, int side) {
            const double r = side * share / 2.0;
            p.drawEllipse(QPointF(side / 2.0, side / 2.0), r, r);
        };
    };
    return {
        {"Hard Round", "round,hard,marker,pen", disc(0.9)},
        {"Soft Round", "round,soft,airbrush",
         [](QPainter& p, int side) {
             // The grey turns into coverage later, so a fade from black to white is a fade from
             // full paint to none at the rim.
             QRadialGradient glow(side / 2.0, side / 2.0, side / 2.0);
             glow.setColorAt(0.0, Qt::black);
             glow.setColorAt(1.0, Qt::white);
             p.setBrush(glow);
             p.drawEllipse(QRectF(0, 0, side, side));
         }},
        {"Fine Liner", "fine,thin,pen,line", disc(0.3)},
        {"Chalk", "chalk,rough,texture,school",
         [](QPainter& p, int side) {
             // A fixed seed, so that every run scatters the same 420 grains. The arithmetic is
             // unsigned and wraps round at 32 bits, as the sequence needs.
             std::uint32_t seed = 5;
             for (int i = 0; i < 420; ++i) {
                 seed = seed * 1664525u + 1013904223u;
                 // An angle from 0 to 6.282 radians, just about a full turn. The low 8 bits are
                 // dropped because in a sequence of this kind they repeat soonest.
                 const double a = (seed >> 8) % 6283 / 1000.0;
                 seed = seed * 1664525u + 1013904223u;
                 // The square root spreads the grains evenly over the area; without it they would
                 // crowd in the middle. A draw of 0.25 lands at half the full radius, which is
                 // 0.45 of the side.
                 const double r = std::sqrt(double((seed >> 8) % 1000) / 1000.0) * side * 0.45;
                 p.drawEllipse(QPointF(side / 2.0 + r * std::cos(a), side / 2.0 + r * std::sin(a)), 1.3, 1.3);
             }
         }},
        {"Calligraphy Nib", "calligraphy,nib,ink,lettering",
         [](QPainter& p, int side) {
             // The origin goes to the middle first, so that the turn is about the centre and the
             // nib can be given as an ellipse round 0, 0. The painter needn't be set back, as
             // Stamp drops it after this.
             p.translate(side / 2.0, side / 2.0);
             p.rotate(-40);
             p.drawEllipse(QRectF(-side * 0.45, -side * 0.08, side * 0.9, side * 0.16));
         }},
        {"Dotted Trail", "dots,dotted,trail", disc(0.35)},
        {"Star Trail", "stars,trail,sparkle,magic",
         [](QPainter& p, int side) {
             QPolygonF star;
             // Ten corners 36 degrees apart, in turn at 0.48 and 0.2 of the side, make five
             // points. The first is at -90 degrees, which is straight up since y runs down.
             for (int i = 0; i < 10; ++i) {
                 const double r = (i % 2 ? 0.2 : 0.48) * side;
                 const double a = (-90.0 + i * 36.0) * std::numbers::pi / 180.0;
                 star << QPointF(side / 2.0 + r * std::cos(a), side / 2.0 + r * std::sin(a));
             }
             p.drawPolygon(star);
         }},
        {"Heart Trail", "hearts,trail,love",
         [](QPainter& p, int side) {
             QPainterPath heart;
             const double s = side;
             // Starts at the notch, goes down the right side to the tip at 0.95 and comes back up
             // the left. The left curves mirror the right ones about x = 0.5 (0.92 against 0.08),
             // so a change to one side needs its match on the other.
             heart.moveTo(s * 0.5, s * 0.3);
             heart.cubicTo(s * 0.6, s * 0.05, s * 0.98, s * 0.15, s * 0.92, s * 0.42);
             heart.cubicTo(s * 0.88, s * 0.6, s * 0.65, s * 0.75, s * 0.5, s * 0.95);
             heart.cubicTo(s * 0.35, s * 0.75, s * 0.12, s * 0.6, s * 0.08, s * 0.42);
             heart.cubicTo(s * 0.02, s * 0.15, s * 0.4, s * 0.05, s * 0.5, s * 0.3);
             p.drawPath(heart);
         }},
        {"Crayon", "crayon,wax,kids,rough",
         [](QPainter& p, int side) {
             // Nine bars, each 0.05 of the side high at steps of 0.09, leave gaps of 0.04 that
             // give the streaks; the last ends at 0.87.
             for (int i = 0; i < 9; ++i)
                 p.drawRect(QRectF(side * 0.1, side * (0.1 + i * 0.09), side * 0.8, side * 0.05));
         }},
        {"Ribbon", "ribbon,flat,band", [](QPainter& p, int side) { p.drawRect(QRectF(side * 0.44, 0, side * 0.12, side)); }},
        {"Rainbow Ribbon", "rainbow,colourful,ribbon,kids", [](QPainter& p, int side) { p.drawRect(QRectF(side * 0.4, 0, side * 0.2, side)); },
         true},
        {"Confetti Spray", "confetti,party,colourful,spray",
         [](QPainter& p, int side) {
             std::uint32_t seed = 9;
             // Centres fall between 0.1 and 0.9 of the side and the discs have a radius of 0.05,
             // so none is cut off at the edge. They are drawn black here and get their colours by
             // row in MakeStrokeBrush.
             for (int i = 0; i < 14; ++i) {
                 seed = seed * 1664525u + 1013904223u;
                 const double x = (seed >> 8) % 1000 / 1000.0 * side * 0.8 + side * 0.1;
                 seed = seed * 1664525u + 1013904223u;
                 const double y = (seed >> 8) % 1000 / 1000.0 * side * 0.8 + side * 0.1;
                 p.drawEllipse(QPointF(x, y), side * 0.05, side * 0.05);
             }
         },
         true},
    };
}

// ---- Stencils ----

// A stencil object of the shape as the stencils pane keeps one: five inches on its longer side, framed, at
// the origin.
CPtr<StencilDrawObject> MakeStencil(const Piece& piece, bool punch)
{
    // A piece without objects gives null, which the callers treat differently: the pack loop
    // passes over it, while WriteStencilCollection fails on the missing count.
    if (piece.objects.empty())
        return nullptr;
    // Just the first object of the piece is used.
    CPtr<StencilDrawObject> stencil = MakePtr<StencilDrawObject>(piece.objects.front());
    const CRect bounds = stencil->GetGeometricBounds();
    // One scale for both directions keeps the proportions. A shape of 200000 by 100000 units gets
    // 360000 / 200000 = 1.8 and becomes 360000 by 180000.
    const double scale = 5.0 * kInch / std::max(bounds.Width(), bounds.Height());
    const CRect fitted(bounds.left, bounds.top, bounds.left + LONG(std::lround(bounds.Width() * scale)),
                       bounds.top + LONG(std::lround(bounds.Height() * scale)));
    // The target rectangle comes first and the source second. The top left corner stays where it
    // was; the move to the origin comes last.
    stencil->Transform(O2DLtGeneral(fitted, bounds));
    stencil->PrepareNewStencil();
    stencil->SetScissorProfile(0);
    // Measured afresh, as the earlier bounds no longer hold after the scaling and the framing.
    // Both rectangles of the next transform have this size, so it moves the stencil without
    // scaling it again.
    const CRect framed = stencil->GetGeometricBounds();
    stencil->Transform(O2DLtGeneral(CRect(0, 0, framed.Width(), framed.Height()), framed));
    if (punch)
        stencil->SetType(StencilDrawObject::KindPunch);
    return stencil;
}

bool WriteStencilCollection(const QString& path, const QString& name, const std::vector<Piece>& pieces, bool punch)
{
    // Save takes no path, so the file path has to be set on the collection beforehand.
    StencilCollection collection;
    collection.SetName(name);
    collection.SetFilePath(path);
    for (const Piece& piece : pieces)
        if (const CPtr<StencilDrawObject> stencil = MakeStencil(piece, punch))
            collection.Add(Stencil(CPtr<CBaseDo>(stencil.get())));
    // The count is tested first: when a piece gave no stencil, neither the folder nor the file is
    // made.
    if (collection.GetCount() != int(pieces.size()) || !QDir().mkpath(QFileInfo(path).path()) || !collection.Save())
        return Fail("a stencil collection could not be written");
    return true;
}

// ---- Sentiments ----

bool WriteSentiments(const QString& path, const QString& name, const std::vector<const char*>& verses)
{
    SentimentCollection collection;
    collection.SetName(name);
    collection.SetFilePath(path);
    // Taken from a 5 x 7 inch card, so that they grow or shrink with the pages they go on.
    const CRect card(0, 0, 5 * kInch, 7 * kInch);
    for (const char* verse : verses) {
        // Just the words are set here; the rest of the text object stays as it is when newly made.
        CPtr<CArtTextDo> text = MakePtr<CArtTextDo>();
        text->SetText(QString::fromUtf8(verse));
        Sentiment sentiment;
        sentiment.SetObjects({CPtr<CBaseDo>(text.get())});
        sentiment.SetSpreadRect(card);
        collection.Add(sentiment);
    }
    if (!QDir().mkpath(QFileInfo(path).path()) || !collection.Save())
        return Fail("a sentiment collection could not be written");
    // Read back into a second collection, so that the count comes from the file and not from
    // memory. Only the number of verses is compared, not their words.
    SentimentCollection check;
    check.SetFilePath(path);
    if (!check.Load() || check.GetCount() != int(verses.size()))
        return Fail("a sentiment collection did not read back");
    return true;
}

// The brush files every user's brush folder starts with: the program mirrors this folder into it.
bool WriteInstalledBrushes(const QString& folder)
{
    // Clears the folder with all it holds, so that the file of a renamed or dropped recipe doesn't
    // stay behind and reach the users' folders.
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder))
        return Fail("the brush folder could not be made");
    for (const BrushRecipe& recipe : BrushRecipes()) {
        CPtr<CStroke_Brush> brush = MakeStrokeBrush(recipe);
        // The file name has to be set before Save, which takes none, and the same name is then
        // used to load the brush back as a check.
        brush->SetFileName(QDir(folder).filePath(QString::fromUtf8(recipe.name) + QStringLiteral(".tvg")));
        if (!brush->Save() || !CStroke_Brush::Load(brush->GetFileName()))
            return Fail("a brush file could not be written");
    }
    return true;
}

} // namespace

// Gives back 2 for wrong arguments, 1 when a step fails and 0 when everything is written.
int main(int argc, char** argv)
{
    // Made before the arguments are counted, because Qt takes the options it knows out of argc and
    // argv. What is left must be the program's name and three arguments, which makes 4.
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: mivora_contentpacks <installation folder> <outline letters font> <filled letters font>\n");
        return 2;
    }
    const QDir install(QString::fromLocal8Bit(argv[1]));
    const QString outlineFont = QString::fromLocal8Bit(argv[2]);
    const QString filledFont = QString::fromLocal8Bit(argv[3]);
    const QString packs = install.filePath(QStringLiteral("Bravanes"));
    if (!QDir().mkpath(packs)) {
        Fail("the pack folder could not be made");
        return 1;
    }

    // Each pack is tried only while written is still true, so the first failure skips the packs
    // after it.
    bool written =
        WritePack(packs, QStringLiteral("Papers and Patterns"), QStringLiteral("backgrounds,papers,patterns"), [](AssetPack& pack) {
            AddObjectPieces<CAssetBackground>(pack.GetBackgroundTable(false), ContentPieces::Backgrounds());
        });
    written = written && WritePack(packs, QStringLiteral("Embellishments"), QStringLiteral("embellishments,shapes"), [](AssetPack& pack) {
        AddObjectPieces<CAssetScrap>(pack.GetScrapTable(false), ContentPieces::Embellishments());
    });
    written = written && WritePack(packs, QStringLiteral("Photo Frames"), QStringLiteral("frames,photos"), [](AssetPack& pack) {
        for (const Piece& piece : ContentPieces::Frames()) {
            CPtr<CAssetFrame> frame = MakePtr<CAssetFrame>();
            Describe(*frame, piece);
            // A frame is made from the first object alone, so every frame piece has to hold at
            // least one; the materials below have the same rule.
            frame->SetFrame(piece.objects.front());
            pack.GetFrameTable(false)->Add(frame);
        }
    });
    written = written && WritePack(packs, QStringLiteral("Materials"), QStringLiteral("materials,fabric,paper"), [](AssetPack& pack) {
        for (const Piece& piece : ContentPieces::Materials()) {
            CPtr<CAssetMaterial> material = MakePtr<CAssetMaterial>(piece.objects.front());
            Describe(*material, piece);
            pack.GetMaterialTable(false)->Add(material);
        }
    });
    // Carries the result of AddAlphabet out of the fill function, which can't return one. It
    // starts true and is joined to written once the pack is done.
    bool lettersMade = true;
    written = written && WritePack(packs, QStringLiteral("Alphabets"), QStringLiteral("letters,alphabet"), [&](AssetPack& pack) {
        const Alphabet outlined{"Outline", "Outline Letters", "letters,alphabet,outline",
                                ContentArt::Lined(RGB(40, 90, 180), 2.5)};
        const Alphabet filled{"Candy", "Candy Letters", "letters,alphabet,filled,colourful",
                              [] {
                                  // Gradient takes no line, so the look is finished inside a small
                                  // function that is called on the spot.
                                  ContentArt::Look look = ContentArt::Gradient(RGB(255, 150, 180), RGB(220, 50, 110));
                                  look.line = RGB(150, 20, 70);
                                  look.lineWidth = 1.0;
                                  return look;
                              }()};
        // The filled alphabet is tried only if the outlined one came out whole.
        lettersMade = AddAlphabet(pack.GetLetterTable(false), outlineFont, outlined)
                      && AddAlphabet(pack.GetLetterTable(false), filledFont, filled);
    });
    written = written && lettersMade;
    written = written && WritePack(packs, QStringLiteral("Brushes"), QStringLiteral("brushes,lines"), [](AssetPack& pack) {
        for (const BrushRecipe& recipe : BrushRecipes())
            pack.GetBrushTable(false)->Add(MakeBrush(recipe));
    });
    written = written && WritePack(packs, QStringLiteral("Stencils and Punches"), QStringLiteral("stencils,punches"), [](AssetPack& pack) {
        // Stencils first, then punches, both into the same table of one pack; punch picks the
        // shapes as well as the kind that MakeStencil gives them.
        for (bool punch : {false, true})
            for (const Piece& piece : punch ? ContentPieces::PunchShapes() : ContentPieces::StencilShapes()) {
                const CPtr<StencilDrawObject> stencil = MakeStencil(piece, punch);
                if (!stencil)
                    continue;
                CPtr<AssetStencil> asset = MakePtr<AssetStencil>(std::make_shared<Stencil>(CPtr<CBaseDo>(stencil.get())));
                Describe(*asset, piece);
                pack.GetStencilTable(false)->Add(asset);
            }
    });
    // Leaves before the old collections are removed below, so a failed pack doesn't cost the
    // installation its stencils and sentiments.
    if (!written)
        return 1;

    const QString stencils = install.filePath(QStringLiteral("Stencils"));
    const QString sentiments = install.filePath(QStringLiteral("SentimentSet"));
    // Both folders are emptied first, so that a collection no longer shipped doesn't linger beside
    // the new ones.
    QDir(stencils).removeRecursively();
    QDir(sentiments).removeRecursively();
    if (!WriteStencilCollection(QDir(stencils).filePath(QStringLiteral("Shapes.ocol")), QStringLiteral("Shapes"),
                                ContentPieces::StencilShapes(), false)
        || !WriteStencilCollection(QDir(stencils).filePath(QStringLiteral("Punches.ocol")), QStringLiteral("Punches"),
                                   ContentPieces::PunchShapes(), true))
        return 1;
    if (!WriteSentiments(QDir(sentiments).filePath(QStringLiteral("Birthdays.ocol")), QStringLiteral("Birthdays"),
                         {"Happy Birthday!", "Wishing you a wonderful year ahead", "Another year more fabulous",
                          "Make a wish!"})
        || !WriteSentiments(QDir(sentiments).filePath(QStringLiteral("Celebrations.ocol")), QStringLiteral("Celebrations"),
                            {"Congratulations!", "Happy Anniversary", "With love on your wedding day", "Welcome, little one",
                             "Merry Christmas and a Happy New Year", "Season's Greetings"})
        || !WriteSentiments(QDir(sentiments).filePath(QStringLiteral("Everyday.ocol")), QStringLiteral("Everyday"),
                            {"Thank you!", "Thinking of you", "Get well soon", "With love", "Best wishes",
                             "You are my sunshine"}))
        return 1;

    if (!MakeAndDoProjects::Write(install.filePath(QStringLiteral("MakeAndDo"))))
        return 1;
    if (!WriteInstalledBrushes(install.filePath(QStringLiteral("Brushes"))))
        return 1;

    // Relative folders are taken from the installation folder; the sets look under the key they load with.
    OCRegistry values(install.filePath(QStringLiteral("install.ini")), false);
    // Written last, once the folders named here have been filled, so a run that failed earlier
    // never gets as far as listing them. The first value that can't be set ends the chain and
    // fails the run.
    if (!values.Set(QStringLiteral("directories"), QStringLiteral("Stencils"), QStringLiteral("Stencils"))
        || !values.Set(QStringLiteral("directories"), QStringLiteral("SentimentSet"), QStringLiteral("SentimentSet"))
        || !values.Set(QStringLiteral("Install"), QStringLiteral("Stencils Install Time"), kStencilsRelease)
        || !values.Set(QStringLiteral("Directories"), QStringLiteral("Brushes"), QStringLiteral("Brushes"))
        || !values.Set(QStringLiteral("Install"), QStringLiteral("Brushes Install Time"), kBrushesRelease)) {
        std::fprintf(stderr, "mivora_contentpacks: the installed collections could not be listed\n");
        return 1;
    }
    return 0;
}
