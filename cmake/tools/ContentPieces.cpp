/*
 * Builds the ready-made artwork as lists of Piece values, with one public function for one kind of
 * piece. Outlines are given in a unit box with y growing downwards, and Draw places them in a
 * CRect measured at 72000 units to the inch, so the same outline can serve at several sizes.
 * Contours are gathered into a Shape, Draw joins a Shape with a Look to make an object, and Make
 * or MakeGrouped adds the name, category and tags. Parts are listed from the bottom up, so paper
 * comes first and details last. Frames take another path, joining artwork and hole in a
 * CClipFrameDo. Nothing is kept between calls, and scattered layouts start from fixed seeds.
 */
#include "ContentPieces.h"

#include "ContentArt.h"

#include "objects/ClipFrameDo.h"
#include "objects/PolyCurveDo.h"

#include <cmath>
#include <cstdint>
#include <numbers>

using namespace ContentArt;

namespace ContentPieces {

namespace {

// Sizes are multiplied by this before any division, so that whole numbers stay exact: 35 * kInch /
// 10 gives 252000, which is 3.5 inches, while 35 / 10 * kInch would give only 3 inches.
constexpr LONG kInch = 72000;
// The page is 864000 units square. Since both sides are equal, a circle in the unit box is still a
// circle on the page.
const CRect kPage(0, 0, 12 * kInch, 12 * kInch);
// Also square, 144000 units a side, so fractions mean the same distance across and down.
const CRect kPiece(0, 0, 2 * kInch, 2 * kInch);
// Six times as wide as it is high. A shape meant to look round here needs an x radius about a
// sixth of its y radius, as in the Dotted Border.
const CRect kStrip(0, 0, 6 * kInch, kInch);

// A small repeatable scatter, so that the same pieces come out of every run.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : m_state(seed) {}
    // Steps the state and returns a number from 0 up to, but not including, 1. The sequence
    // depends on nothing but the seed, so adding, removing or reordering calls moves everything
    // drawn after that point.
    double Next()
    {
        // Unsigned arithmetic wraps at 2^32 by definition, so the overflow here is part of the
        // method. A signed state would make it undefined.
        m_state = m_state * 1664525u + 1013904223u;
        // The low 8 bits are dropped because they repeat after few steps in a generator of this
        // type. The 24 bits left fit a double exactly, and the largest result is (2^24 - 1) /
        // 2^24, just below 1.
        return double(m_state >> 8) / double(1u << 24);
    }

private:
    std::uint32_t m_state;
};

// Takes the object list by value so that it can be moved into the piece. Callers can pass a braced
// list straight in. Several objects passed here stay separate in the piece, whereas MakeGrouped
// hands over a single group. The three texts are read as UTF-8.
Piece Make(const char* name, const char* category, const char* tags, std::vector<CPtr<CBaseDo>> objects)
{
    return {QString::fromUtf8(name), QString::fromUtf8(category), QString::fromUtf8(tags), std::move(objects)};
}

// A piece drawn as one group of its parts.
Piece MakeGrouped(const char* name, const char* category, const char* tags, const std::vector<CPtr<CBaseDo>>& parts)
{
    // The braces make a list with one entry, the group, whatever the number of parts. The parts
    // keep their order, which decides what covers what.
    return Make(name, category, tags, {Group(parts)});
}

// Lets a single contour be given where Draw and MakeFrame want a Shape, which may hold many.
Shape One(const Contour& contour) { return Shape{contour}; }

// Petals round a centre, apart from one another so that one outline holds them all.
Shape Petals(Pt centre, double radius, int count, double width, double turn = 0.0)
{
    // The petals are spaced evenly over the full turn, and turn, in degrees, rotates the whole
    // ring. A count of zero gives an empty shape, as the division by count is inside the loop.
    Shape petals;
    for (int i = 0; i < count; ++i) {
        // Taking off 90 degrees puts the first petal straight up, because y grows downwards. With
        // count 5 and turn 0 the angles are -90, -18, 54, 126 and 198 degrees, converted to
        // radians for cos and sin.
        const double a = (turn + i * 360.0 / count - 90.0) * std::numbers::pi / 180.0;
        // Petals begin at 12% of the radius, not at the centre, where they would all meet and
        // overlap. Flower hides the gap with a heart of 22% of the radius, so a smaller heart must
        // still cover 12%.
        const Pt base{centre.x + std::cos(a) * radius * 0.12, centre.y + std::sin(a) * radius * 0.12};
        const Pt tip{centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius};
        petals.push_back(Petal(base, tip, width));
    }
    return petals;
}

// A flower: its petals and, over them, its heart.
std::vector<CPtr<CBaseDo>> Flower(const CRect& box, Pt centre, double radius, int count, COLORREF petal, COLORREF heart,
                                  double turn = 0.0)
{
    // Petals get narrower as their number grows, and the limit takes over at four or fewer. Five
    // petals are 2.2 / 5 = 0.44 of the radius wide, and twelve are about 0.18.
    const double width = radius * std::min(0.55, 2.2 / count);
    // Lined a shade darker than their fill, so that white petals still show on white paper.
    const COLORREF edge = RGB(GetRValue(petal) * 4 / 5, GetGValue(petal) * 4 / 5, GetBValue(petal) * 4 / 5);
    // Returns two objects, petals then heart, for the caller to group or add to other parts. The
    // Blossom Frame appends them to its artwork one by one, relying on this order to keep the
    // heart on top.
    return {Draw(Petals(centre, radius, count, width, turn), box, FilledLined(petal, edge, 0.5)),
            Draw(One(Ellipse(centre, radius * 0.22, radius * 0.22)), box, Filled(heart))};
}

// A page of one colour with a pattern over it.
Piece Patterned(const char* name, const char* category, const char* tags, COLORREF paper, const Shape& pattern,
                const Look& look)
{
    // The rectangle from 0 to 1 fills the whole page box, and the pattern is drawn in that same
    // box, so pattern fractions are fractions of the page. The result is a single group.
    return MakeGrouped(name, category, tags, {Draw(One(Rectangle(0, 0, 1, 1)), kPage, Filled(paper)), Draw(pattern, kPage, look)});
}

// Flowers scattered over a page.
Piece Floral(const char* name, const char* tags, COLORREF paper, COLORREF petal, COLORREF heart, int across, int petals,
             std::uint32_t seed)
{
    // The page is divided into across by across cells with one flower in each. The seed fixes the
    // layout, so a different seed gives another arrangement of the same flowers.
    Scatter scatter(seed);
    std::vector<CPtr<CBaseDo>> parts{Draw(One(Rectangle(0, 0, 1, 1)), kPage, Filled(paper))};
    const double step = 1.0 / across;
    // Petals and hearts are collected separately because one object carries one Look. A page of 36
    // flowers then needs just three objects: paper, petals and hearts.
    Shape allPetals;
    Shape hearts;
    for (int row = 0; row < across; ++row)
        for (int column = 0; column < across; ++column) {
            // Each centre lies between 0.3 and 0.7 of its cell both ways. Braces are evaluated
            // from left to right, so x takes the first random number and y the second.
            const Pt centre{(column + 0.3 + scatter.Next() * 0.4) * step, (row + 0.3 + scatter.Next() * 0.4) * step};
            // The radius is 0.18 to 0.28 of a cell. With a centre no nearer than 0.3 to the cell's
            // edge, the petal tips stay inside the cell and neighbouring flowers keep apart. With
            // 6 across, that is a radius of about 0.36 to 0.56 inch on the 12 inch page.
            const double radius = step * (0.18 + scatter.Next() * 0.1);
            // The call to Petals runs once, before the loop, so one flower uses one random number
            // for its turn. The turn is below 60 degrees. The width follows the same rule as in
            // Flower.
            for (const Contour& c : Petals(centre, radius, petals, radius * std::min(0.55, 2.2 / petals), scatter.Next() * 60))
                allPetals.push_back(c);
            hearts.push_back(Ellipse(centre, radius * 0.22, radius * 0.22));
        }
    // Hearts are drawn after the petals, so they lie over the petals' inner ends.
    parts.push_back(Draw(allPetals, kPage, Filled(petal)));
    parts.push_back(Draw(hearts, kPage, Filled(heart)));
    return MakeGrouped(name, "Florals", tags, parts);
}

// Small shapes scattered over a page.
Piece Scattered(const char* name, const char* category, const char* tags, COLORREF paper, COLORREF colour, int across,
                std::uint32_t seed, Contour (*shape)(Pt, double, double))
{
    // Works on the same grid as Floral but with one contour in each cell, made by the function
    // passed in. That function receives a centre, a size and a turn in degrees, and the shapes go
    // into one object of one colour.
    Scatter scatter(seed);
    const double step = 1.0 / across;
    Shape shapes;
    for (int row = 0; row < across; ++row)
        for (int column = 0; column < across; ++column) {
            // Kept inside its own cell, so that no two shapes overlap.
            const Pt centre{(column + 0.3 + scatter.Next() * 0.4) * step, (row + 0.3 + scatter.Next() * 0.4) * step};
            // The size is 0.12 to 0.20 of a cell, and the turn is below 360 degrees. With 8 across
            // a cell is 0.125 of the page, so sizes run from 0.015 to 0.025.
            shapes.push_back(shape(centre, step * (0.12 + scatter.Next() * 0.08), scatter.Next() * 360.0));
        }
    return Patterned(name, category, tags, paper, shapes, Filled(colour));
}

// Fits Star to the signature that Scattered expects by fixing five points and the 0.45 ratio.
// LeafAt and HeartAt must keep this signature too, as they are passed by address.
Contour StarAt(Pt centre, double size, double turn) { return Star(centre, size, 5, 0.45, turn); }
// Hearts should stay roughly upright, so the full turn is squeezed: 0 to 360 degrees divided by 8,
// less 22, gives -22 to 23 degrees. The heart turns about its own centre, so it stays in its cell.
Contour HeartAt(Pt centre, double size, double turn) { return Turned(Heart(centre, size * 1.8), centre, turn / 8.0 - 22.0); }
Contour LeafAt(Pt centre, double size, double turn)
{
    // The two ends lie at equal distances either side of the centre along this angle, so the leaf
    // is twice size long and its middle stays on the given point. For a turn of 0 it lies level.
    const double a = turn * std::numbers::pi / 180.0;
    return Petal({centre.x - std::cos(a) * size, centre.y - std::sin(a) * size},
                 {centre.x + std::cos(a) * size, centre.y + std::sin(a) * size}, size * 0.7);
}

// A plaid: two sets of wide translucent bands crossing on a paper.
Piece Plaid(const char* name, const char* tags, COLORREF paper, COLORREF bands, COLORREF thin)
{
    // Each Look is a copy, so changing alpha here affects this plaid alone. The thin lines get a
    // higher alpha than the wide bands so that they stand out over them.
    Look wide = Filled(bands);
    wide.alpha = 110;
    Look fine = Filled(thin);
    fine.alpha = 160;
    // The paper is first, then the wide bands both ways, then the thin lines both ways. Each
    // direction is an object of its own, so translucent colour builds up where bands cross.
    // Joining both directions in one shape would lose that.
    return MakeGrouped(name, "Checks", tags,
                       {Draw(One(Rectangle(0, 0, 1, 1)), kPage, Filled(paper)), Draw(Stripes(8, 0.4), kPage, wide),
                        Draw(Stripes(8, 0.4, 90.0), kPage, wide), Draw(Stripes(8, 0.06), kPage, fine),
                        Draw(Stripes(8, 0.06, 90.0), kPage, fine)});
}

// A gingham: translucent bands across and down, darker where they cross.
Piece Gingham(const char* name, const char* tags, COLORREF colour, int count)
{
    // One translucent look serves both directions. Where two bands cross, the colour is laid on
    // twice, which gives the three tones of a gingham: white, single and double.
    Look band = Filled(colour);
    band.alpha = 120;
    return MakeGrouped(name, "Checks", tags,
                       {Draw(One(Rectangle(0, 0, 1, 1)), kPage, Filled(RGB(255, 255, 255))),
                        Draw(Stripes(count, 0.5), kPage, band), Draw(Stripes(count, 0.5, 90.0), kPage, band)});
}

// The zig-zag bands of a chevron, count of them down the unit box.
Shape Chevrons(int count, int teeth)
{
    // Makes one closed polygon for each band. The zig-zag drops by half a pitch and the band is
    // 0.45 of a pitch thick, so its lowest point is 0.95 of a pitch below its top. Bands therefore
    // don't touch, and the last one ends inside the box.
    Shape shape;
    const double pitch = 1.0 / count;
    const double tooth = 1.0 / teeth;
    for (int i = 0; i < count; ++i) {
        const double top = i * pitch;
        std::vector<Pt> points;
        // The upper edge runs left to right in half teeth, with odd points lowered. With 12 teeth
        // there are 25 points, at t / 24, so the edge begins at 0 and ends at 1.
        for (int t = 0; t <= teeth * 2; ++t)
            points.push_back({t * tooth / 2.0, top + ((t % 2) ? pitch * 0.5 : 0.0)});
        // The lower edge goes back from right to left, so that the outline closes without crossing
        // itself. It uses the same odd and even rule, which keeps the band equally thick along its
        // length.
        for (int t = teeth * 2; t >= 0; --t)
            points.push_back({t * tooth / 2.0, top + pitch * 0.45 + ((t % 2) ? pitch * 0.5 : 0.0)});
        shape.push_back(Polygon(points));
    }
    return shape;
}

// ---- Frames ----

// The frame maker's frame of artwork objects round a hole.
Piece MakeFrame(const char* name, const char* tags, const CRect& box, const std::vector<CPtr<CBaseDo>>& artwork,
                const Shape& hole)
{
    // The hole is drawn in the same box as the artwork, so equal fractions fall on the same place.
    // With another box the opening would no longer line up with the gap left in the artwork.
    CPtr<CBaseDo> holes = Draw(hole, box, Filled(RGB(128, 128, 128)));
    // The clip frame takes one artwork object, so several parts are joined first.
    CPtr<CBaseDo> art = Group(artwork);
    // The base pointer is made from the raw pointer while the temporary from MakePtr still holds
    // the object, as temporaries last to the end of the full expression. Storing the raw pointer
    // first and wrapping it in a later statement would lose that. Artwork is passed first and the
    // hole second.
    return Make(name, "Frames", tags, {CPtr<CBaseDo>(MakePtr<CClipFrameDo>(art, holes).get())});
}

// A frame of one outline with a hole cut through it.
Piece SimpleFrame(const char* name, const char* tags, const CRect& box, const Contour& outside, const Contour& hole,
                  const Look& look)
{
    // The hole is used twice: reversed as the second contour of the artwork, where it cuts the
    // opening, and as it stands for the frame's hole. Taking both from one contour keeps them the
    // same size and in the same place.
    return MakeFrame(name, tags, box, {Draw(Shape{outside, Reversed(hole)}, box, look)}, One(hole));
}

} // namespace

// Returns the 12 inch square page pieces: plain papers, gradients, stripes, dots, checks, florals
// and scattered patterns. The papers and gradients are single objects made from tables, and the
// patterned ones are groups of a sheet and what lies on it. A new plain paper needs just a new row
// in its table.
std::vector<Piece> Backgrounds()
{
    std::vector<Piece> pieces;
    struct Plain {
        const char* name;
        const char* tags;
        COLORREF colour;
    };
    const Plain plains[] = {
        {"Pale Blue Paper", "paper,plain,blue,pale,soft", RGB(214, 232, 246)},
        {"Blush Pink Paper", "paper,plain,pink,soft,baby", RGB(250, 222, 228)},
        {"Mint Green Paper", "paper,plain,green,mint,soft", RGB(214, 242, 226)},
        {"Lemon Cream Paper", "paper,plain,yellow,cream,soft", RGB(253, 246, 206)},
        {"Lavender Paper", "paper,plain,purple,lavender,soft", RGB(232, 222, 246)},
        {"Peach Paper", "paper,plain,orange,peach,soft", RGB(253, 226, 204)},
        {"Ivory Paper", "paper,plain,white,ivory,wedding", RGB(252, 249, 238)},
        {"Dove Grey Paper", "paper,plain,grey,neutral", RGB(226, 226, 228)},
        {"Kraft Brown Paper", "paper,plain,brown,kraft,rustic", RGB(205, 170, 125)},
        {"Navy Paper", "paper,plain,blue,navy,dark", RGB(36, 52, 92)},
    };
    for (const Plain& plain : plains)
        pieces.push_back(Make(plain.name, "Plain Papers", plain.tags,
                              {Draw(One(Rectangle(0, 0, 1, 1)), kPage, Filled(plain.colour))}));
    struct Blend {
        const char* name;
        const char* tags;
        COLORREF top;
        COLORREF bottom;
        bool radial;
    };
    const Blend blends[] = {
        {"Sunrise Gradient", "gradient,sunrise,orange,pink,warm", RGB(255, 214, 160), RGB(246, 160, 180), false},
        {"Ocean Gradient", "gradient,ocean,sea,blue,summer", RGB(200, 236, 250), RGB(40, 120, 180), false},
        {"Meadow Gradient", "gradient,meadow,green,yellow,spring", RGB(250, 246, 190), RGB(140, 200, 120), false},
        {"Twilight Gradient", "gradient,night,twilight,purple,blue", RGB(196, 170, 230), RGB(40, 40, 110), false},
        {"Rose Glow", "gradient,glow,pink,rose,love", RGB(255, 240, 244), RGB(236, 130, 160), true},
        {"Golden Glow", "gradient,glow,gold,yellow,party", RGB(255, 250, 220), RGB(226, 170, 60), true},
    };
    for (const Blend& blend : blends)
        pieces.push_back(Make(blend.name, "Gradients", blend.tags,
                              {Draw(One(Rectangle(0, 0, 1, 1)), kPage, Gradient(blend.top, blend.bottom, blend.radial))}));
    pieces.push_back(Patterned("Candy Stripes", "Stripes", "stripes,pink,candy,baby,girl", RGB(255, 255, 255),
                               Stripes(24, 0.5), Filled(RGB(246, 186, 206))));
    pieces.push_back(Patterned("Blue Pinstripes", "Stripes", "stripes,pinstripe,blue,boy", RGB(232, 240, 250),
                               Stripes(48, 0.12), Filled(RGB(90, 130, 200))));
    pieces.push_back(Patterned("Wide Green Stripes", "Stripes", "stripes,green,wide", RGB(236, 248, 230), Stripes(12, 0.5),
                               Filled(RGB(170, 214, 150))));
    pieces.push_back(Patterned("Diagonal Lemon Stripes", "Stripes", "stripes,diagonal,yellow,summer", RGB(255, 252, 236),
                               Stripes(20, 0.45, 45.0), Filled(RGB(250, 226, 120))));
    // A quarter turn about the middle of the unit box maps the box onto itself, so the turned
    // stripes still fill the page. A turn about a corner would move them off it.
    pieces.push_back(Patterned("Sailor Stripes", "Stripes", "stripes,navy,sailor,nautical,sea", RGB(255, 255, 255),
                               Turned(Stripes(18, 0.35), {0.5, 0.5}, 90.0), Filled(RGB(36, 52, 92))));
    pieces.push_back(Patterned("Red Polka Dots", "Dots", "dots,polka,red,cream", RGB(253, 246, 228), Dots(14, 0.018),
                               Filled(RGB(210, 50, 60))));
    pieces.push_back(Patterned("White Dots on Blue", "Dots", "dots,polka,blue,white,boy", RGB(110, 160, 220), Dots(16, 0.014),
                               Filled(RGB(255, 255, 255))));
    pieces.push_back(Patterned("Tiny Grey Dots", "Dots", "dots,grey,tiny,neutral", RGB(250, 250, 250), Dots(40, 0.004),
                               Filled(RGB(150, 150, 155))));
    pieces.push_back(Patterned("Mint Dots", "Dots", "dots,mint,green,spring", RGB(255, 255, 255), Dots(12, 0.022),
                               Filled(RGB(150, 220, 190))));
    {
        // One generator runs on through all five colours. If it were made anew inside the colour
        // loop, the same seed would put each colour's dots on the same spots, hiding all but the
        // last colour.
        Scatter scatter(7);
        std::vector<CPtr<CBaseDo>> parts{Draw(One(Rectangle(0, 0, 1, 1)), kPage, Filled(RGB(255, 253, 246)))};
        const COLORREF colours[] = {RGB(240, 90, 90), RGB(250, 190, 50), RGB(90, 180, 110), RGB(80, 140, 220),
                                    RGB(180, 110, 210)};
        // Each colour has its own shape, since an object has one Look. The five shapes hold 60
        // dots each, 300 in all, and later colours lie over earlier ones.
        for (COLORREF colour : colours) {
            Shape dots;
            for (int i = 0; i < 60; ++i)
                dots.push_back(Ellipse({scatter.Next(), scatter.Next()}, 0.008 + scatter.Next() * 0.01, 0.008 + scatter.Next() * 0.01));
            parts.push_back(Draw(dots, kPage, Filled(colour)));
        }
        pieces.push_back(MakeGrouped("Confetti", "Dots", "dots,confetti,party,birthday,colourful", parts));
    }
    // The last number is the count of bands, used both across and down, so the squares come out
    // even on the square page.
    pieces.push_back(Gingham("Red Gingham", "checks,gingham,red,picnic", RGB(220, 60, 60), 24));
    pieces.push_back(Gingham("Blue Gingham", "checks,gingham,blue,picnic", RGB(70, 120, 210), 24));
    pieces.push_back(Patterned("Yellow Chequerboard", "Checks", "checks,chequerboard,yellow", RGB(255, 255, 255), Checks(12),
                               Filled(RGB(252, 226, 130))));
    pieces.push_back(Plaid("Green Plaid", "checks,plaid,tartan,green,christmas", RGB(230, 240, 226), RGB(40, 120, 70),
                           RGB(200, 40, 40)));
    pieces.push_back(Patterned("Mint Chevrons", "Stripes", "chevron,zigzag,mint,green", RGB(255, 255, 255), Chevrons(16, 12),
                               Filled(RGB(160, 220, 196))));
    // The last three numbers are flowers across, petals to a flower, and seed: 6 by 6 gives 36
    // flowers of 10 petals from seed 11. They are plain integers, so swapping them would still
    // compile and give a different page.
    pieces.push_back(Floral("Daisy Meadow", "flowers,daisy,floral,green,spring", RGB(196, 228, 170), RGB(255, 255, 255),
                            RGB(250, 200, 40), 6, 10, 11));
    pieces.push_back(Floral("Pink Blossoms", "flowers,blossom,floral,pink,spring", RGB(255, 240, 244), RGB(240, 150, 180),
                            RGB(255, 230, 120), 7, 5, 12));
    pieces.push_back(Floral("Forget-me-nots", "flowers,forget-me-not,floral,blue", RGB(240, 246, 255), RGB(120, 160, 230),
                            RGB(255, 250, 200), 9, 5, 13));
    // Here the numbers are shapes across and then the seed, so 8 and 14 give 64 leaves. This is
    // not the order of the three numbers in Floral.
    pieces.push_back(Scattered("Autumn Leaves", "Florals", "leaves,autumn,fall,orange,thanksgiving", RGB(252, 240, 220),
                               RGB(210, 110, 40), 8, 14, &LeafAt));
    pieces.push_back(Scattered("Starry Night", "Patterns", "stars,night,navy,sky,christmas", RGB(30, 40, 86), RGB(255, 230, 130), 9,
                               15, &StarAt));
    pieces.push_back(Scattered("Sweet Hearts", "Patterns", "hearts,love,valentine,pink,wedding", RGB(255, 236, 240),
                               RGB(232, 100, 140), 8, 16, &HeartAt));
    return pieces;
}

// Returns the small decorations, drawn in the 2 inch square or, for banners and borders, the 6 by
// 1 inch strip. Pieces with several colours are built from several objects, from back to front,
// and mostly joined in a group so that they move as one.
std::vector<Piece> Embellishments()
{
    std::vector<Piece> pieces;
    const COLORREF white = RGB(255, 255, 255);
    // Hearts
    pieces.push_back(Make("Red Heart", "Hearts", "heart,love,valentine,red",
                          {Draw(One(Heart({0.5, 0.5}, 0.9)), kPiece, FilledLined(RGB(214, 40, 60), RGB(140, 20, 40), 1.0))}));
    pieces.push_back(Make("Pink Heart", "Hearts", "heart,love,pink,baby",
                          {Draw(One(Heart({0.5, 0.5}, 0.9)), kPiece, Gradient(RGB(255, 190, 210), RGB(230, 90, 140)))}));
    pieces.push_back(Make("Outline Heart", "Hearts", "heart,love,outline",
                          {Draw(One(Heart({0.5, 0.5}, 0.85)), kPiece, Lined(RGB(200, 40, 70), 3.0))}));
    // Each heart is tilted about its own centre, so the tilt leaves its position alone. The
    // second, with a white edge, is drawn later and stands out where the two overlap.
    pieces.push_back(MakeGrouped("Two Hearts", "Hearts", "heart,love,wedding,anniversary,two",
                                 {Draw(One(Turned(Heart({0.36, 0.5}, 0.6), {0.36, 0.5}, -15)), kPiece, Filled(RGB(236, 90, 120))),
                                  Draw(One(Turned(Heart({0.64, 0.52}, 0.6), {0.64, 0.52}, 15)), kPiece,
                                       FilledLined(RGB(250, 170, 190), white, 1.0))}));
    pieces.push_back(MakeGrouped("Heart Balloon", "Balloons", "heart,balloon,love,party,red",
                                 {Draw(One(Line({{0.5, 0.66}, {0.44, 0.8}, {0.54, 0.9}, {0.48, 0.99}}, true)), kPiece,
                                       Lined(RGB(120, 120, 120), 0.75)),
                                  Draw(One(Heart({0.5, 0.36}, 0.62)), kPiece, Gradient(RGB(250, 120, 130), RGB(200, 20, 50), true)),
                                  Draw(One(Polygon({{0.5, 0.66}, {0.46, 0.7}, {0.54, 0.7}})), kPiece, Filled(RGB(200, 20, 50)))}));
    // Stars
    pieces.push_back(Make("Gold Star", "Stars", "star,gold,yellow,award,christmas",
                          {Draw(One(Star({0.5, 0.52}, 0.46, 5, 0.45)), kPiece, Gradient(RGB(255, 236, 130), RGB(214, 160, 30), true))}));
    pieces.push_back(Make("Silver Star", "Stars", "star,silver,grey,outline",
                          {Draw(One(Star({0.5, 0.52}, 0.46, 5, 0.45)), kPiece, FilledLined(RGB(220, 224, 232), RGB(120, 124, 140), 1.5))}));
    pieces.push_back(Make("Sparkle", "Stars", "sparkle,star,twinkle,shine,magic",
                          {Draw(One(Star({0.5, 0.5}, 0.46, 4, 0.18)), kPiece, Filled(RGB(255, 214, 90)))}));
    pieces.push_back(MakeGrouped("Shooting Star", "Stars", "star,shooting,wish,night",
                                 {Draw(Shape{Polygon({{0.08, 0.9}, {0.56, 0.36}, {0.66, 0.46}}), Polygon({{0.2, 0.96}, {0.62, 0.44}, {0.68, 0.52}})},
                                       kPiece, Filled(RGB(255, 200, 120))),
                                  Draw(One(Star({0.68, 0.34}, 0.28, 5, 0.45, 15)), kPiece, Filled(RGB(255, 220, 60)))}));
    pieces.push_back(MakeGrouped("Star Cluster", "Stars", "stars,cluster,night,christmas",
                                 {Draw(One(Star({0.36, 0.4}, 0.3, 5, 0.45)), kPiece, Filled(RGB(255, 210, 60))),
                                  Draw(One(Star({0.72, 0.3}, 0.18, 5, 0.45, 20)), kPiece, Filled(RGB(255, 170, 60))),
                                  Draw(One(Star({0.66, 0.74}, 0.22, 5, 0.45, -12)), kPiece, Filled(RGB(250, 230, 140)))}));
    // Flowers
    pieces.push_back(MakeGrouped("White Daisy", "Flowers", "flower,daisy,white,spring,summer",
                                 Flower(kPiece, {0.5, 0.5}, 0.47, 12, RGB(255, 255, 255), RGB(250, 200, 40))));
    pieces.push_back(MakeGrouped("Pink Blossom", "Flowers", "flower,blossom,pink,spring",
                                 Flower(kPiece, {0.5, 0.5}, 0.47, 5, RGB(246, 160, 190), RGB(255, 230, 120))));
    // Calls Petals directly instead of Flower, because this flower has no edge line and a much
    // larger heart: a radius of 0.17, where Flower would give 0.22 * 0.48, about 0.11.
    pieces.push_back(MakeGrouped("Sunflower", "Flowers", "flower,sunflower,yellow,summer",
                                 {Draw(Petals({0.5, 0.5}, 0.48, 16, 0.07), kPiece, Filled(RGB(252, 196, 30))),
                                  Draw(One(Ellipse({0.5, 0.5}, 0.17, 0.17)), kPiece, Filled(RGB(110, 70, 30)))}));
    // Six petals stand 60 degrees apart, so a turn of 30 puts a gap at the top instead of a petal.
    pieces.push_back(MakeGrouped("Purple Violet", "Flowers", "flower,violet,purple,spring",
                                 Flower(kPiece, {0.5, 0.5}, 0.47, 6, RGB(160, 110, 210), RGB(255, 240, 150), 30)));
    {
        // One closed outline: the three points of the rim from left to right, then a curve down
        // the right side to the base and one up the left side, ending at the start point. The stem
        // begins at y 0.55, just above the base at 0.56, and is drawn first, so the flower hides
        // the join.
        Contour tulip;
        tulip.start = {0.3, 0.2};
        tulip.LineTo({0.4, 0.32}).LineTo({0.5, 0.16}).LineTo({0.6, 0.32}).LineTo({0.7, 0.2});
        tulip.CubicTo({0.74, 0.42}, {0.66, 0.56}, {0.5, 0.56}).CubicTo({0.34, 0.56}, {0.26, 0.42}, {0.3, 0.2});
        pieces.push_back(MakeGrouped("Red Tulip", "Flowers", "flower,tulip,red,spring,easter",
                                     {Draw(One(Line({{0.5, 0.55}, {0.5, 0.96}}, false)), kPiece, Lined(RGB(60, 140, 60), 3.0)),
                                      Draw(One(Petal({0.5, 0.9}, {0.74, 0.62}, 0.1)), kPiece, Filled(RGB(80, 160, 70))),
                                      Draw(One(tulip), kPiece, Filled(RGB(220, 50, 60)))}));
    }
    // Leaves
    pieces.push_back(MakeGrouped("Green Leaf", "Leaves", "leaf,green,nature,spring",
                                 {Draw(One(Petal({0.18, 0.82}, {0.86, 0.14}, 0.42)), kPiece, Gradient(RGB(150, 210, 100), RGB(50, 130, 60))),
                                  Draw(One(Line({{0.12, 0.88}, {0.5, 0.5}, {0.8, 0.2}}, true)), kPiece, Lined(RGB(40, 100, 40), 1.0))}));
    pieces.push_back(MakeGrouped("Autumn Leaf", "Leaves", "leaf,autumn,fall,orange,thanksgiving",
                                 {Draw(One(Star({0.5, 0.46}, 0.44, 5, 0.62)), kPiece, Gradient(RGB(250, 190, 60), RGB(200, 70, 30))),
                                  Draw(One(Line({{0.5, 0.5}, {0.52, 0.98}}, false)), kPiece, Lined(RGB(120, 60, 20), 2.0))}));
    {
        Shape sprig;
        // Makes four pairs of leaves at y 0.22, 0.40, 0.58 and 0.76. Both leaves of a pair start
        // on the stem at y + 0.04 and rise to y - 0.06 on either side, mirrored about x 0.5.
        for (int i = 0; i < 4; ++i) {
            const double y = 0.22 + i * 0.18;
            sprig.push_back(Petal({0.5, y + 0.04}, {0.2, y - 0.06}, 0.1));
            sprig.push_back(Petal({0.5, y + 0.04}, {0.8, y - 0.06}, 0.1));
        }
        // A single leaf finishes the top. It starts at 0.14, below the stem's end at 0.1, so that
        // no gap shows.
        sprig.push_back(Petal({0.5, 0.14}, {0.5, 0.02}, 0.1));
        pieces.push_back(MakeGrouped("Leafy Sprig", "Leaves", "leaf,sprig,green,wedding,nature",
                                     {Draw(One(Line({{0.5, 0.98}, {0.5, 0.1}}, false)), kPiece, Lined(RGB(70, 130, 70), 1.5)),
                                      Draw(sprig, kPiece, Filled(RGB(110, 180, 100)))}));
    }
    {
        // Each leaf its own shape: where they overlap they must not cancel out.
        std::vector<CPtr<CBaseDo>> leaves{Draw(One(Line({{0.5, 0.5}, {0.56, 0.76}, {0.66, 0.96}}, true)), kPiece,
                                               Lined(RGB(50, 130, 60), 2.0))};
        // The same heart is turned about the middle of the box, not about itself, which carries it
        // round to three places 120 degrees apart with the points facing inwards.
        for (double turn : {0.0, 120.0, 240.0})
            leaves.push_back(Draw(One(Turned(Heart({0.5, 0.29}, 0.4), {0.5, 0.5}, turn)), kPiece, Filled(RGB(60, 160, 80))));
        pieces.push_back(MakeGrouped("Lucky Clover", "Leaves", "clover,shamrock,lucky,green,st patrick", leaves));
    }
    // Balloons
    auto balloon = [&](const char* name, const char* tags, COLORREF light, COLORREF dark) {
        // The order hides the joins: the body ends at 0.38 + 0.33 = 0.71, the knot covers 0.70 to
        // 0.75, and the string starts at 0.72 but is drawn first. The white highlight comes last,
        // over the gradient.
        pieces.push_back(MakeGrouped(name, "Balloons", tags,
                                     {Draw(One(Line({{0.5, 0.72}, {0.56, 0.84}, {0.46, 0.92}, {0.52, 0.99}}, true)), kPiece,
                                           Lined(RGB(120, 120, 120), 0.75)),
                                      Draw(One(Ellipse({0.5, 0.38}, 0.27, 0.33)), kPiece, Gradient(light, dark, true)),
                                      Draw(One(Polygon({{0.5, 0.7}, {0.46, 0.75}, {0.54, 0.75}})), kPiece, Filled(dark)),
                                      Draw(One(Ellipse({0.41, 0.26}, 0.05, 0.08)), kPiece, Filled(RGB(255, 255, 255)))}));
    };
    balloon("Red Balloon", "balloon,party,birthday,red", RGB(255, 130, 130), RGB(200, 30, 40));
    balloon("Blue Balloon", "balloon,party,birthday,blue,boy", RGB(150, 200, 255), RGB(40, 90, 200));
    {
        std::vector<CPtr<CBaseDo>> parts;
        const struct {
            Pt at;
            COLORREF light, dark;
        } bunch[] = {{{0.3, 0.3}, RGB(255, 220, 110), RGB(230, 160, 20)},
                     {{0.7, 0.3}, RGB(150, 220, 160), RGB(40, 150, 80)},
                     {{0.5, 0.22}, RGB(255, 150, 190), RGB(220, 60, 120)}};
        // The strings get a loop of their own before the balloons, so that no string crosses the
        // front of a balloon. They start 0.2 below a balloon's centre, just inside its height of
        // 0.21, and meet at one point at the bottom.
        for (const auto& b : bunch)
            parts.push_back(Draw(One(Line({{b.at.x, b.at.y + 0.2}, {0.5, 0.96}}, false)), kPiece, Lined(RGB(120, 120, 120), 0.75)));
        // The balloons overlap: the left one reaches x 0.47 and the middle one starts at 0.33. The
        // middle one is last in the table, so it stands in front.
        for (const auto& b : bunch)
            parts.push_back(Draw(One(Ellipse(b.at, 0.17, 0.21)), kPiece, Gradient(b.light, b.dark, true)));
        pieces.push_back(MakeGrouped("Balloon Bunch", "Balloons", "balloons,bunch,party,birthday,colourful", parts));
    }
    // Ribbons and bows
    auto bow = [&](const char* name, const char* tags, COLORREF colour, COLORREF knot) {
        // Both loops start and end at the knot, at (0.5, 0.45). The right one has nearly mirrored
        // points taken in the opposite order, so the two outlines run round in the same direction.
        // The tails are drawn below the loops, and the round knot covers the place where they
        // meet.
        Contour left;
        left.start = {0.5, 0.45};
        left.CubicTo({0.3, 0.15}, {0.05, 0.2}, {0.08, 0.45}).CubicTo({0.1, 0.7}, {0.3, 0.72}, {0.5, 0.45});
        Contour right;
        right.start = {0.5, 0.45};
        right.CubicTo({0.7, 0.72}, {0.9, 0.7}, {0.92, 0.45}).CubicTo({0.95, 0.2}, {0.7, 0.15}, {0.5, 0.45});
        pieces.push_back(MakeGrouped(name, "Ribbons", tags,
                                     {Draw(Shape{Polygon({{0.48, 0.45}, {0.3, 0.92}, {0.38, 0.88}, {0.42, 0.96}, {0.5, 0.5}}),
                                                 Polygon({{0.52, 0.45}, {0.7, 0.92}, {0.62, 0.88}, {0.58, 0.96}, {0.5, 0.5}})},
                                           kPiece, Filled(knot)),
                                      Draw(Shape{left, right}, kPiece, FilledLined(colour, knot, 0.75)),
                                      Draw(One(Ellipse({0.5, 0.45}, 0.08, 0.08)), kPiece, Filled(knot))}));
    };
    bow("Pink Bow", "bow,ribbon,pink,gift,baby", RGB(250, 170, 200), RGB(220, 100, 150));
    bow("Red Bow", "bow,ribbon,red,gift,christmas", RGB(230, 60, 60), RGB(160, 20, 30));
    // The ribbon tails start at y 0.5 to 0.55, behind the scalloped disc, which is centred at 0.4
    // and drawn after them. Just their lower ends show.
    pieces.push_back(MakeGrouped("Award Rosette", "Ribbons", "rosette,ribbon,award,winner,blue",
                                 {Draw(Shape{Polygon({{0.38, 0.5}, {0.22, 0.96}, {0.32, 0.9}, {0.4, 0.98}, {0.5, 0.55}}),
                                             Polygon({{0.62, 0.5}, {0.78, 0.96}, {0.68, 0.9}, {0.6, 0.98}, {0.5, 0.55}})},
                                       kPiece, Filled(RGB(40, 90, 190))),
                                  Draw(One(Scallop({0.5, 0.4}, 0.34, 18, 0.04)), kPiece, Filled(RGB(70, 130, 220))),
                                  Draw(One(Ellipse({0.5, 0.4}, 0.22, 0.22)), kPiece, FilledLined(RGB(255, 220, 90), RGB(200, 150, 30), 1.0))}));
    // Banners and tags
    pieces.push_back(Make("Swallowtail Banner", "Banners", "banner,ribbon,title,label",
                          {Draw(One(Polygon({{0, 0.2}, {1, 0.2}, {0.92, 0.5}, {1, 0.8}, {0, 0.8}, {0.08, 0.5}})), kStrip,
                                FilledLined(RGB(230, 80, 90), RGB(160, 40, 50), 1.0))}));
    {
        std::vector<CPtr<CBaseDo>> flags{Draw(One(Line({{0, 0.12}, {0.25, 0.24}, {0.5, 0.28}, {0.75, 0.24}, {1, 0.12}}, true)),
                                              kStrip, Lined(RGB(110, 110, 110), 1.0))};
        const COLORREF colours[] = {RGB(240, 90, 90), RGB(250, 200, 60), RGB(90, 180, 120), RGB(90, 150, 230), RGB(200, 120, 210)};
        // The count must match the number of colours above. A sixth flag would need a sixth colour
        // and a smaller step, as the fifth already ends at 0.82 + 0.14 = 0.96.
        for (int i = 0; i < 5; ++i) {
            const double x = 0.06 + i * 0.19;
            // Follows the sag of the string by taking a sine at the middle of the flag. The first
            // flag, centred at 0.13, hangs from about 0.18, and the third, centred at 0.51, from
            // 0.28, which is the string's own lowest point. Change the string's points and this
            // formula together.
            const double y = 0.12 + 0.16 * std::sin((x + 0.07) * std::numbers::pi);
            flags.push_back(Draw(One(Polygon({{x, y}, {x + 0.14, y}, {x + 0.07, y + 0.7}})), kStrip, Filled(colours[i])));
        }
        pieces.push_back(MakeGrouped("Party Bunting", "Banners", "bunting,flags,party,birthday,garden", flags));
    }
    pieces.push_back(MakeGrouped("Gift Tag", "Banners", "tag,label,gift,christmas,kraft",
                                 {Draw(Shape{Polygon({{0.1, 0.3}, {0.7, 0.3}, {0.95, 0.5}, {0.7, 0.7}, {0.1, 0.7}}),
                                             Reversed(Ellipse({0.74, 0.5}, 0.04, 0.04))},
                                       kPiece, FilledLined(RGB(214, 180, 130), RGB(150, 110, 70), 1.0))}));
    pieces.push_back(Make("Ticket Label", "Banners", "label,ticket,title,frame",
                          {Draw(One(Scallop({0.5, 0.5}, 0.46, 26, 0.025)), kPiece, FilledLined(RGB(255, 250, 236), RGB(200, 170, 120), 1.0))}));
    // Corners
    pieces.push_back(Make("Dotted Corner", "Corners", "corner,dots,border,decoration",
                          {Draw([] {
                                    // The lambda is called at once, so the shape can be built with
                                    // a loop in the middle of the argument list.
                                    Shape dots;
                                    for (int i = 0; i < 7; ++i) {
                                        dots.push_back(Ellipse({0.08 + i * 0.13, 0.08}, 0.04, 0.04));
                                        // The first dot belongs to both arms. Skipping it here
                                        // stops the corner dot being added twice, leaving 7 dots
                                        // across and 6 more down, 13 in all.
                                        if (i)
                                            dots.push_back(Ellipse({0.08, 0.08 + i * 0.13}, 0.04, 0.04));
                                    }
                                    return dots;
                                }(),
                                kPiece, Filled(RGB(200, 90, 120)))}));
    pieces.push_back(MakeGrouped("Leafy Corner", "Corners", "corner,leaves,green,border,wedding",
                                 {Draw(One(Line({{0.04, 0.96}, {0.06, 0.3}, {0.3, 0.06}, {0.96, 0.04}}, true)), kPiece,
                                       Lined(RGB(70, 130, 70), 1.5)),
                                  Draw(Shape{Petal({0.08, 0.6}, {0.26, 0.5}, 0.08), Petal({0.1, 0.4}, {0.3, 0.32}, 0.08),
                                             Petal({0.4, 0.1}, {0.5, 0.28}, 0.08), Petal({0.6, 0.07}, {0.68, 0.26}, 0.08)},
                                       kPiece, Filled(RGB(110, 180, 100)))}));
    pieces.push_back(Make("Heart Corner", "Corners", "corner,hearts,love,border",
                          {Draw(Shape{Heart({0.12, 0.12}, 0.2), Heart({0.36, 0.1}, 0.14), Heart({0.1, 0.36}, 0.14),
                                      Heart({0.56, 0.08}, 0.1), Heart({0.08, 0.56}, 0.1)},
                                kPiece, Filled(RGB(230, 90, 120)))}));
    // Uses Make with three objects, so the strokes stay separate and aren't grouped. The two small
    // curls are mirror images, with x and y swapped.
    pieces.push_back(Make("Scroll Corner", "Corners", "corner,scroll,swirl,elegant,gold",
                          {Draw(One(Line({{0.96, 0.06}, {0.3, 0.08}, {0.08, 0.3}, {0.06, 0.96}}, true)), kPiece,
                                Lined(RGB(190, 150, 60), 2.0)),
                           Draw(One(Line({{0.7, 0.06}, {0.5, 0.16}, {0.5, 0.3}, {0.62, 0.3}}, true)), kPiece, Lined(RGB(190, 150, 60), 1.5)),
                           Draw(One(Line({{0.06, 0.7}, {0.16, 0.5}, {0.3, 0.5}, {0.3, 0.62}}, true)), kPiece, Lined(RGB(190, 150, 60), 1.5))}));
    // Borders
    {
        Contour scallop;
        scallop.start = {0, 0.8};
        const int bumps = 12;
        for (int i = 0; i < bumps; ++i) {
            // The casts keep the division from being done in whole numbers, which would give 0 for
            // these. One bump's x1 is worked out just as the next one's x0, so the bumps join
            // exactly.
            const double x0 = double(i) / bumps;
            const double x1 = double(i + 1) / bumps;
            // A cubic doesn't reach its control points. With ends at 0.8 and controls at 0.2, the
            // top of the bump is at 0.25 * 0.8 + 0.75 * 0.2 = 0.35.
            scallop.CubicTo({x0, 0.2}, {x1, 0.2}, {x1, 0.8});
        }
        scallop.LineTo({1, 1}).LineTo({0, 1});
        pieces.push_back(Make("Scalloped Border", "Borders", "border,scallop,edge,pink",
                              {Draw(One(scallop), kStrip, Filled(RGB(246, 170, 190)))}));
    }
    {
        Shape dots;
        // The radii differ because the strip is 6 by 1 inches: 0.018 * 6 and 0.11 * 1 are both
        // about 0.11 inch, so the dots look round. The last centre is at about 0.97, which leaves
        // nearly the same margin at both ends.
        for (int i = 0; i < 16; ++i)
            dots.push_back(Ellipse({0.03 + i * 0.0627, 0.5}, 0.018, 0.11));
        pieces.push_back(Make("Dotted Border", "Borders", "border,dots,edge,blue", {Draw(dots, kStrip, Filled(RGB(90, 140, 220)))}));
    }
    {
        std::vector<Pt> wave;
        // Gives 25 points that swing between 0.25 and 0.75. Both ends are even points, so the line
        // begins and ends at the same height.
        for (int i = 0; i <= 24; ++i)
            wave.push_back({i / 24.0, 0.5 + ((i % 2) ? 0.25 : -0.25)});
        pieces.push_back(Make("Wavy Border", "Borders", "border,wave,line,sea,summer",
                              {Draw(One(Line(wave, true)), kStrip, Lined(RGB(40, 150, 190), 3.0))}));
    }
    // Seasons and holidays
    {
        Shape flake;
        // One arm is described pointing up, a spoke and a V across it, and then turned about the
        // centre in steps of 60 degrees. The contours are open lines, so the look must be Lined
        // and not Filled.
        for (int arm = 0; arm < 6; ++arm) {
            const double turn = arm * 60.0;
            flake.push_back(Turned(Line({{0.5, 0.5}, {0.5, 0.04}}, false), {0.5, 0.5}, turn));
            flake.push_back(Turned(Line({{0.38, 0.14}, {0.5, 0.26}, {0.62, 0.14}}, false), {0.5, 0.5}, turn));
        }
        pieces.push_back(Make("Snowflake", "Seasons", "snowflake,snow,winter,christmas,blue",
                              {Draw(flake, kPiece, Lined(RGB(110, 170, 230), 3.0))}));
    }
    pieces.push_back(MakeGrouped("Christmas Tree", "Seasons", "christmas,tree,xmas,winter,green",
                                 {Draw(One(Rectangle(0.44, 0.8, 0.56, 0.96)), kPiece, Filled(RGB(130, 80, 40))),
                                  Draw(Shape{Polygon({{0.5, 0.1}, {0.72, 0.4}, {0.28, 0.4}}), Polygon({{0.5, 0.3}, {0.8, 0.62}, {0.2, 0.62}}),
                                             Polygon({{0.5, 0.5}, {0.88, 0.82}, {0.12, 0.82}})},
                                       kPiece, Filled(RGB(40, 140, 70))),
                                  Draw(One(Star({0.5, 0.1}, 0.09, 5, 0.45)), kPiece, Filled(RGB(255, 210, 60))),
                                  Draw(Shape{Ellipse({0.4, 0.56}, 0.03, 0.03), Ellipse({0.62, 0.7}, 0.03, 0.03),
                                             Ellipse({0.34, 0.76}, 0.03, 0.03), Ellipse({0.56, 0.42}, 0.03, 0.03)},
                                       kPiece, Filled(RGB(220, 40, 50)))}));
    // The lobes are separate objects because they overlap: the side ones cover x 0.12 to 0.56 and
    // 0.44 to 0.88. The middle one is drawn last, and its darker edge shows the ribs.
    pieces.push_back(MakeGrouped("Pumpkin", "Seasons", "pumpkin,halloween,autumn,fall,orange,thanksgiving",
                                 {Draw(One(Rectangle(0.46, 0.14, 0.54, 0.3)), kPiece, Filled(RGB(90, 120, 40))),
                                  Draw(One(Ellipse({0.34, 0.58}, 0.22, 0.32)), kPiece, Filled(RGB(230, 120, 30))),
                                  Draw(One(Ellipse({0.66, 0.58}, 0.22, 0.32)), kPiece, Filled(RGB(230, 120, 30))),
                                  Draw(One(Ellipse({0.5, 0.58}, 0.2, 0.34)), kPiece, FilledLined(RGB(245, 140, 40), RGB(200, 100, 20), 1.0))}));
    pieces.push_back(MakeGrouped("Easter Egg", "Seasons", "egg,easter,spring,pastel",
                                 {Draw(One(Ellipse({0.5, 0.52}, 0.32, 0.42)), kPiece, Filled(RGB(200, 230, 250))),
                                  Draw(Shape{Rectangle(0.2, 0.38, 0.8, 0.44), Rectangle(0.19, 0.6, 0.81, 0.66)}, kPiece, Filled(RGB(250, 170, 200))),
                                  Draw(Shape{Ellipse({0.36, 0.52}, 0.03, 0.03), Ellipse({0.5, 0.52}, 0.03, 0.03), Ellipse({0.64, 0.52}, 0.03, 0.03)},
                                       kPiece, Filled(RGB(250, 210, 90)))}));
    {
        Shape rays;
        // One ray at the top is turned in twelve steps of 30 degrees. Its base is 0.36 from the
        // centre and the disc's radius is 0.3, which leaves a thin ring of space between them.
        for (int i = 0; i < 12; ++i)
            rays.push_back(Turned(Polygon({{0.46, 0.14}, {0.5, 0.02}, {0.54, 0.14}}), {0.5, 0.5}, i * 30.0));
        pieces.push_back(MakeGrouped("Smiling Sun", "Seasons", "sun,summer,sunny,yellow,weather",
                                     {Draw(rays, kPiece, Filled(RGB(250, 170, 40))),
                                      Draw(One(Ellipse({0.5, 0.5}, 0.3, 0.3)), kPiece, Gradient(RGB(255, 240, 120), RGB(250, 190, 30), true)),
                                      Draw(One(Line({{0.38, 0.56}, {0.5, 0.64}, {0.62, 0.56}}, true)), kPiece, Lined(RGB(160, 90, 20), 2.0))}));
    }
    {
        // A single outline: the first two curves follow the outer edge from the upper tip to the
        // lower one, and the next two return along the inner edge to the start. The Crescent Moon
        // stencil repeats these points, so a change to the shape has to be made in both places.
        Contour moon;
        moon.start = {0.55, 0.08};
        moon.CubicTo({0.2, 0.12}, {0.08, 0.5}, {0.2, 0.72}).CubicTo({0.34, 0.94}, {0.7, 0.98}, {0.88, 0.76});
        moon.CubicTo({0.58, 0.8}, {0.36, 0.58}, {0.4, 0.36}).CubicTo({0.42, 0.22}, {0.48, 0.12}, {0.55, 0.08});
        pieces.push_back(Make("Crescent Moon", "Seasons", "moon,night,sleep,baby,ramadan,eid",
                              {Draw(One(moon), kPiece, Gradient(RGB(255, 244, 180), RGB(240, 200, 80)))}));
    }
    {
        Contour cloud;
        cloud.start = {0.14, 0.7};
        cloud.CubicTo({0.02, 0.7}, {0.04, 0.5}, {0.18, 0.52}).CubicTo({0.16, 0.34}, {0.38, 0.28}, {0.44, 0.4});
        cloud.CubicTo({0.5, 0.22}, {0.78, 0.24}, {0.76, 0.44}).CubicTo({0.96, 0.42}, {0.98, 0.7}, {0.84, 0.7});
        // The curves end at (0.84, 0.7), level with the start, so this line makes the flat base
        // and closes the outline.
        cloud.LineTo({0.14, 0.7});
        pieces.push_back(Make("Fluffy Cloud", "Seasons", "cloud,sky,weather,baby,white",
                              {Draw(One(cloud), kPiece, FilledLined(RGB(255, 255, 255), RGB(170, 200, 230), 1.5))}));
    }
    // The vertical ribbon runs from 0.3 to 0.92, over both lid and box, so it must come after
    // them. The two bow petals start where it meets the top of the lid.
    pieces.push_back(MakeGrouped("Gift Box", "Seasons", "gift,present,box,birthday,christmas",
                                 {Draw(One(Rectangle(0.16, 0.4, 0.84, 0.92)), kPiece, Filled(RGB(90, 150, 220))),
                                  Draw(One(Rectangle(0.1, 0.3, 0.9, 0.42)), kPiece, Filled(RGB(110, 170, 235))),
                                  Draw(Shape{Rectangle(0.45, 0.3, 0.55, 0.92)}, kPiece, Filled(RGB(240, 80, 100))),
                                  Draw(Shape{Petal({0.5, 0.3}, {0.28, 0.12}, 0.12), Petal({0.5, 0.3}, {0.72, 0.12}, 0.12)}, kPiece,
                                       Filled(RGB(240, 80, 100)))}));
    pieces.push_back(MakeGrouped("Birthday Candle", "Seasons", "candle,birthday,cake,flame,party",
                                 {Draw(One(Rectangle(0.42, 0.36, 0.58, 0.94)), kPiece, FilledLined(RGB(250, 200, 220), RGB(220, 120, 160), 1.0)),
                                  Draw(One(Line({{0.5, 0.36}, {0.5, 0.3}}, false)), kPiece, Lined(RGB(60, 60, 60), 1.0)),
                                  Draw(One(Petal({0.5, 0.3}, {0.5, 0.06}, 0.12)), kPiece, Gradient(RGB(255, 230, 100), RGB(250, 120, 30)))}));
    {
        Contour canopy;
        canopy.start = {0.06, 0.46};
        canopy.CubicTo({0.1, 0.16}, {0.9, 0.16}, {0.94, 0.46});
        // Scallops the lower edge from right to left in four steps of 0.22. The first goes from
        // 0.94 to 0.72 and the last ends at 0.06, which is where the canopy began, so the outline
        // closes.
        for (int i = 3; i >= 0; --i) {
            const double x1 = 0.06 + i * 0.22;
            canopy.CubicTo({x1 + 0.16, 0.38}, {x1 + 0.06, 0.38}, {x1, 0.46});
        }
        pieces.push_back(MakeGrouped("Umbrella", "Seasons", "umbrella,rain,weather,spring,shower",
                                     {Draw(One(Line({{0.5, 0.3}, {0.5, 0.84}, {0.56, 0.9}, {0.62, 0.84}}, true)), kPiece,
                                           Lined(RGB(80, 80, 80), 2.0)),
                                      Draw(One(canopy), kPiece, Filled(RGB(230, 90, 90)))}));
    }
    // The upper wings just meet, as 0.3 + 0.2 equals 0.7 - 0.2, and the body from 0.46 to 0.54
    // covers the place. Since neither pair overlaps, each pair can share one shape.
    pieces.push_back(MakeGrouped("Butterfly", "Seasons", "butterfly,spring,summer,garden,nature",
                                 {Draw(Shape{Ellipse({0.3, 0.36}, 0.2, 0.16), Ellipse({0.7, 0.36}, 0.2, 0.16)}, kPiece,
                                       Gradient(RGB(250, 200, 110), RGB(230, 110, 40))),
                                  Draw(Shape{Ellipse({0.34, 0.64}, 0.14, 0.12), Ellipse({0.66, 0.64}, 0.14, 0.12)}, kPiece,
                                       Filled(RGB(240, 150, 60))),
                                  Draw(One(Ellipse({0.5, 0.5}, 0.04, 0.24)), kPiece, Filled(RGB(70, 50, 40))),
                                  Draw(One(Line({{0.48, 0.28}, {0.42, 0.12}}, false)), kPiece, Lined(RGB(70, 50, 40), 1.0)),
                                  Draw(One(Line({{0.52, 0.28}, {0.58, 0.12}}, false)), kPiece, Lined(RGB(70, 50, 40), 1.0))}));
    pieces.push_back(MakeGrouped("Baby Rattle", "Seasons", "baby,rattle,shower,new baby,blue",
                                 {Draw(One(Rectangle(0.46, 0.5, 0.54, 0.86)), kPiece, Filled(RGB(250, 210, 120))),
                                  Draw(One(Ellipse({0.5, 0.88}, 0.08, 0.06)), kPiece, Filled(RGB(250, 180, 90))),
                                  Draw(One(Ellipse({0.5, 0.32}, 0.22, 0.22)), kPiece, FilledLined(RGB(160, 200, 250), RGB(90, 140, 220), 1.5))}));
    // The rings overlap between x 0.40 and 0.60, so each is an object of its own and the silver
    // one lies over the gold. The inner ellipse is 0.04 smaller than the outer and leaves the
    // band.
    pieces.push_back(MakeGrouped("Wedding Rings", "Seasons", "rings,wedding,engagement,gold,love",
                                 {Draw(Shape{Ellipse({0.38, 0.52}, 0.22, 0.22), Ellipse({0.38, 0.52}, 0.18, 0.18)}, kPiece,
                                       Gradient(RGB(255, 230, 140), RGB(200, 150, 40))),
                                  Draw(Shape{Ellipse({0.62, 0.52}, 0.22, 0.22), Ellipse({0.62, 0.52}, 0.18, 0.18)}, kPiece,
                                       Gradient(RGB(240, 240, 245), RGB(160, 160, 175)))}));
    return pieces;
}

// Returns the photo frames, each built by MakeFrame, directly or through SimpleFrame. A frame
// needs artwork with an opening and a hole of the same outline in the same box. Extra decoration
// belongs in the artwork list, after the band that it lies on.
std::vector<Piece> Frames()
{
    std::vector<Piece> pieces;
    // Fractions are taken separately across and down, so in a box that isn't square an even border
    // needs two different numbers.
    const CRect portrait(0, 0, 4 * kInch, 5 * kInch);
    const CRect square(0, 0, 4 * kInch, 4 * kInch);
    const CRect landscape(0, 0, 6 * kInch, 4 * kInch);
    const COLORREF white = RGB(255, 255, 255);
    // The border is even although the fractions differ: 0.07 * 4 and 0.056 * 5 are both 0.28 inch.
    // The same reckoning applies to the other portrait and landscape frames, for example 0.06 * 6
    // = 0.09 * 4 = 0.36 inch.
    pieces.push_back(SimpleFrame("Plain White Frame", "frame,plain,white,simple", portrait, Rectangle(0, 0, 1, 1),
                                 Rectangle(0.07, 0.056, 0.93, 0.944), FilledLined(white, RGB(200, 200, 200), 0.5)));
    pieces.push_back(SimpleFrame("Thin Black Frame", "frame,plain,black,simple,modern", portrait, Rectangle(0, 0, 1, 1),
                                 Rectangle(0.03, 0.024, 0.97, 0.976), Filled(RGB(30, 30, 30))));
    pieces.push_back(SimpleFrame("Wide Landscape Frame", "frame,plain,landscape,wide,cream", landscape, Rectangle(0, 0, 1, 1),
                                 Rectangle(0.06, 0.09, 0.94, 0.91), FilledLined(RGB(250, 244, 226), RGB(190, 170, 130), 0.75)));
    pieces.push_back(SimpleFrame("Rounded Pink Frame", "frame,rounded,pink,soft,baby", portrait,
                                 RoundedRectangle(0, 0, 1, 1, 0.12), RoundedRectangle(0.08, 0.064, 0.92, 0.936, 0.08),
                                 Filled(RGB(246, 176, 200))));
    pieces.push_back(SimpleFrame("Rounded Mint Frame", "frame,rounded,mint,green,soft", square, RoundedRectangle(0, 0, 1, 1, 0.16),
                                 RoundedRectangle(0.08, 0.08, 0.92, 0.92, 0.1), Filled(RGB(160, 220, 190))));
    pieces.push_back(SimpleFrame("Oval Gold Frame", "frame,oval,gold,elegant,wedding", portrait, Ellipse({0.5, 0.5}, 0.5, 0.5),
                                 Ellipse({0.5, 0.5}, 0.42, 0.43), Gradient(RGB(255, 230, 140), RGB(190, 140, 40))));
    pieces.push_back(SimpleFrame("Round Blue Frame", "frame,round,circle,blue", square, Ellipse({0.5, 0.5}, 0.5, 0.5),
                                 Ellipse({0.5, 0.5}, 0.42, 0.42), Filled(RGB(90, 140, 220))));
    pieces.push_back(SimpleFrame("Scalloped Frame", "frame,scallop,scalloped,round,yellow", square, Scallop({0.5, 0.5}, 0.47, 20, 0.03),
                                 Ellipse({0.5, 0.5}, 0.36, 0.36), Filled(RGB(250, 214, 110))));
    // The box is 3.5 by 4.2 inches. The sides and top are 0.21 inch wide and the bottom about
    // 0.92, which leaves an almost square opening of 3.08 by 3.07 inches above a deep lower
    // margin.
    pieces.push_back(SimpleFrame("Instant Photo Frame", "frame,polaroid,instant,snapshot,white", CRect(0, 0, 35 * kInch / 10, 42 * kInch / 10),
                                 Rectangle(0, 0, 1, 1), Rectangle(0.06, 0.05, 0.94, 0.78), FilledLined(white, RGB(210, 210, 210), 0.5)));
    // The box is 3 by 3.6 inches, so 10 and 12 keep the same proportion as its sides, 0.3 inch for
    // each unit. The border is even at 0.09 * 3 = 0.075 * 3.6 = 0.27 inch.
    pieces.push_back(SimpleFrame("Postage Stamp Frame", "frame,stamp,postage,travel,mail", CRect(0, 0, 3 * kInch, 36 * kInch / 10),
                                 Perforated(0, 0, 1, 1, 0.025, 10, 12), Rectangle(0.09, 0.075, 0.91, 0.925),
                                 FilledLined(white, RGB(200, 200, 200), 0.25)));
    {
        // Both contours are named because they are used more than once or read together: the hole
        // cuts the pale band here and is passed on unreversed as the frame's opening. The two navy
        // lines are thin rings drawn over that band, each 0.06 inch thick, and end at 0.34 inch,
        // inside the band's 0.4.
        const Contour outer = Rectangle(0, 0, 1, 1);
        const Contour hole = Rectangle(0.1, 0.08, 0.9, 0.92);
        pieces.push_back(MakeFrame("Double Line Frame", "frame,double,line,classic,navy", portrait,
                                   {Draw(Shape{outer, Reversed(hole)}, portrait, Filled(RGB(250, 250, 246))),
                                    Draw(Shape{Rectangle(0.02, 0.016, 0.98, 0.984), Reversed(Rectangle(0.035, 0.028, 0.965, 0.972))},
                                         portrait, Filled(RGB(36, 52, 92))),
                                    Draw(Shape{Rectangle(0.07, 0.056, 0.93, 0.944), Reversed(Rectangle(0.085, 0.068, 0.915, 0.932))},
                                         portrait, Filled(RGB(36, 52, 92)))},
                                   One(hole)));
    }
    pieces.push_back(SimpleFrame("Heart Frame", "frame,heart,love,valentine,red", square, Rectangle(0, 0, 1, 1),
                                 Heart({0.5, 0.52}, 0.82), Filled(RGB(230, 90, 110))));
    pieces.push_back(SimpleFrame("Star Frame", "frame,star,gold,award,christmas", square, Rectangle(0, 0, 1, 1),
                                 Star({0.5, 0.54}, 0.46, 5, 0.5), Filled(RGB(40, 60, 120))));
    {
        Contour arch;
        arch.start = {0.12, 0.92};
        arch.LineTo({0.12, 0.42});
        // The control points lie on the top edge, but the curve itself climbs just to 0.25 * 0.42
        // = 0.105, so the frame keeps some width above the arch.
        arch.CubicTo({0.12, 0.0}, {0.88, 0.0}, {0.88, 0.42});
        arch.LineTo({0.88, 0.92});
        arch.LineTo({0.12, 0.92});
        pieces.push_back(SimpleFrame("Arched Window Frame", "frame,arch,window,wedding,white", portrait, Rectangle(0, 0, 1, 1), arch,
                                     FilledLined(RGB(246, 240, 230), RGB(180, 160, 130), 0.75)));
    }
    // Both outlines list their corners in the same order. SimpleFrame reverses the inner one
    // itself, so a hole must be given to it unreversed.
    pieces.push_back(SimpleFrame("Octagon Frame", "frame,octagon,label,vintage,green", square,
                                 Polygon({{0.3, 0}, {0.7, 0}, {1, 0.3}, {1, 0.7}, {0.7, 1}, {0.3, 1}, {0, 0.7}, {0, 0.3}}),
                                 Polygon({{0.33, 0.08}, {0.67, 0.08}, {0.92, 0.33}, {0.92, 0.67}, {0.67, 0.92}, {0.33, 0.92},
                                          {0.08, 0.67}, {0.08, 0.33}}),
                                 Filled(RGB(90, 160, 110))));
    {
        std::vector<CPtr<CBaseDo>> art{Draw(Shape{Rectangle(0, 0, 1, 1), Reversed(Rectangle(0.06, 0.14, 0.94, 0.86))}, landscape,
                                            Filled(RGB(40, 40, 44)))};
        Shape holes;
        // Twelve perforations along each edge at steps of 0.08, the last ending at 0.95. Each is
        // 0.04 * 6 = 0.06 * 4 = 0.24 inch both ways, so they look square in the 6 by 4 inch box,
        // and they fit within the bands above 0.14 and below 0.86.
        for (int i = 0; i < 12; ++i) {
            holes.push_back(Reversed(RoundedRectangle(0.03 + i * 0.08, 0.035, 0.07 + i * 0.08, 0.095, 0.01)));
            holes.push_back(Reversed(RoundedRectangle(0.03 + i * 0.08, 0.905, 0.07 + i * 0.08, 0.965, 0.01)));
        }
        // In spite of the variable's name, these are pale shapes painted on the dark band. The
        // frame's real opening is just the middle rectangle passed to MakeFrame.
        art.push_back(Draw(holes, landscape, Filled(RGB(250, 250, 250))));
        pieces.push_back(MakeFrame("Film Strip Frame", "frame,film,movie,cinema,black", landscape, art,
                                   One(Rectangle(0.06, 0.14, 0.94, 0.86))));
    }
    {
        std::vector<CPtr<CBaseDo>> art{Draw(Shape{Rectangle(0, 0, 1, 1), Reversed(Ellipse({0.5, 0.5}, 0.36, 0.36))}, square,
                                            Filled(RGB(255, 244, 246)))};
        // Puts a flower in each corner, spanning 0.01 to 0.25 from the edges. A flower's centre is
        // about 0.52 from the middle, so its petals come no nearer than about 0.40 and stay clear
        // of the opening's radius of 0.36. The flowers are added after the band so that they lie
        // over it.
        for (const Pt corner : {Pt{0.13, 0.13}, Pt{0.87, 0.13}, Pt{0.13, 0.87}, Pt{0.87, 0.87}})
            for (const CPtr<CBaseDo>& part : Flower(square, corner, 0.12, 5, RGB(240, 140, 170), RGB(255, 220, 100)))
                art.push_back(part);
        pieces.push_back(MakeFrame("Blossom Frame", "frame,flowers,blossom,spring,pink", square, art,
                                   One(Ellipse({0.5, 0.5}, 0.36, 0.36))));
    }
    return pieces;
}

// Returns fabrics and papers, built just like the patterned backgrounds on the 12 inch page but in
// a category of their own. They differ mainly in using finer patterns.
std::vector<Piece> Materials()
{
    std::vector<Piece> pieces;
    // A material is one object: a pattern's sheet and its pattern joined in one group.
    auto sheet = [&](const char* name, const char* tags, COLORREF paper, const Shape& pattern, const Look& look) {
        // Patterned returns a piece holding a single group, which is what meets the one object
        // rule. Building a material with Make and two objects would break it.
        Piece piece = Patterned(name, "Materials", tags, paper, pattern, look);
        pieces.push_back(std::move(piece));
    };
    sheet("Denim", "fabric,denim,blue,jeans", RGB(70, 100, 150), Stripes(90, 0.3, 45.0), Filled(RGB(90, 124, 176)));
    sheet("Linen", "fabric,linen,cream,natural", RGB(236, 228, 210), Stripes(120, 0.25), Filled(RGB(222, 212, 190)));
    sheet("Corkboard", "cork,board,brown,natural", RGB(196, 150, 100), Dots(60, 0.003), Filled(RGB(150, 105, 60)));
    sheet("Gingham Fabric", "fabric,gingham,red,check,picnic", RGB(255, 255, 255), Checks(30), Filled(RGB(236, 150, 150)));
    sheet("Polka Dot Fabric", "fabric,polka,dots,navy", RGB(36, 52, 92), Dots(18, 0.012), Filled(RGB(255, 255, 255)));
    sheet("Ticking Stripe", "fabric,ticking,stripes,blue,white", RGB(250, 250, 250), Stripes(30, 0.15), Filled(RGB(70, 100, 170)));
    sheet("Watermelon Stripes", "paper,stripes,pink,green,summer", RGB(250, 150, 160), Stripes(16, 0.3), Filled(RGB(140, 200, 120)));
    sheet("Mint Chevron Paper", "paper,chevron,zigzag,mint", RGB(255, 255, 255), Chevrons(20, 16), Filled(RGB(150, 214, 190)));
    sheet("Starry Gift Wrap", "paper,gift wrap,stars,gold,christmas", RGB(170, 30, 40),
          [] {
              Shape stars;
              for (int row = 0; row < 12; ++row)
                  for (int column = 0; column < 12; ++column)
                      stars.push_back(Star({(column + 0.5 + (row % 2) * 0.5) / 12.0, (row + 0.5) / 12.0}, 0.025, 5, 0.45));
              return stars;
          }(),
          Filled(RGB(250, 210, 90)));
    sheet("Heart Gift Wrap", "paper,gift wrap,hearts,pink,valentine", RGB(255, 228, 236),
          [] {
              // The same staggered grid as the stars, with ten rows and columns, so the divisor is
              // 10.0 and must change along with the loop limits.
              Shape hearts;
              for (int row = 0; row < 10; ++row)
                  for (int column = 0; column < 10; ++column)
                      hearts.push_back(Heart({(column + 0.5 + (row % 2) * 0.5) / 10.0, (row + 0.5) / 10.0}, 0.05));
              return hearts;
          }(),
          Filled(RGB(230, 100, 140)));
    sheet("Plaid Flannel", "fabric,plaid,flannel,red,winter", RGB(180, 40, 40), Stripes(10, 0.2), Filled(RGB(40, 40, 40)));
    return pieces;
}

// Returns outlines 3 inches square for use as stencils. Each is one object filled with plain
// black, so the outline is what matters and there are no layers, colours or edge lines.
std::vector<Piece> StencilShapes()
{
    const CRect box(0, 0, 3 * kInch, 3 * kInch);
    // Puts the category, the box and the fill in one place, so the table below lists just names,
    // tags and shapes. It captures box by reference, which is fine as it is called before the
    // function returns.
    auto piece = [&](const char* name, const char* tags, const Shape& shape) {
        return Make(name, "Stencils", tags, {Draw(shape, box, Filled(RGB(0, 0, 0)))});
    };
    // Where a shape has several contours they must not overlap. In the butterfly the upper wings
    // end at y 0.36 + 0.16 = 0.52 and the lower ones begin at 0.64 - 0.12 = 0.52. The tree is a
    // single polygon for the same reason, stepping in and out where separate triangles would cover
    // one another.
    return {
        piece("Heart", "heart,love,valentine", One(Heart({0.5, 0.5}, 0.9))),
        piece("Star", "star,christmas,award", One(Star({0.5, 0.52}, 0.48, 5, 0.45))),
        piece("Circle", "circle,round,dot", One(Ellipse({0.5, 0.5}, 0.46, 0.46))),
        piece("Flower", "flower,blossom,spring", Shape{Scallop({0.5, 0.5}, 0.42, 6, 0.08)}),
        piece("Leaf", "leaf,nature,autumn", One(Petal({0.14, 0.86}, {0.86, 0.14}, 0.4))),
        piece("Butterfly", "butterfly,spring,garden",
              Shape{Ellipse({0.3, 0.36}, 0.2, 0.16), Ellipse({0.7, 0.36}, 0.2, 0.16), Ellipse({0.34, 0.64}, 0.14, 0.12),
                    Ellipse({0.66, 0.64}, 0.14, 0.12)}),
        piece("Crescent Moon", "moon,night,sleep",
              [] {
                  Contour moon;
                  moon.start = {0.55, 0.08};
                  moon.CubicTo({0.2, 0.12}, {0.08, 0.5}, {0.2, 0.72}).CubicTo({0.34, 0.94}, {0.7, 0.98}, {0.88, 0.76});
                  moon.CubicTo({0.58, 0.8}, {0.36, 0.58}, {0.4, 0.36}).CubicTo({0.42, 0.22}, {0.48, 0.12}, {0.55, 0.08});
                  return Shape{moon};
              }()),
        piece("Snowflake Star", "snowflake,winter,star", One(Star({0.5, 0.5}, 0.48, 6, 0.3))),
        piece("Tree", "tree,christmas,winter",
              Shape{Polygon({{0.5, 0.04}, {0.78, 0.36}, {0.64, 0.36}, {0.86, 0.62}, {0.7, 0.62}, {0.92, 0.86}, {0.56, 0.86}, {0.56, 0.98},
                             {0.44, 0.98}, {0.44, 0.86}, {0.08, 0.86}, {0.3, 0.62}, {0.14, 0.62}, {0.36, 0.36}, {0.22, 0.36}})}),
        piece("Scalloped Circle", "scallop,circle,label", One(Scallop({0.5, 0.5}, 0.46, 16, 0.03))),
        piece("Diamond", "diamond,shape,argyle", One(Polygon({{0.5, 0.02}, {0.9, 0.5}, {0.5, 0.98}, {0.1, 0.5}}))),
        piece("Speech Bubble", "speech,bubble,talk,comic",
              One(Polygon({{0.08, 0.1}, {0.92, 0.1}, {0.92, 0.68}, {0.4, 0.68}, {0.2, 0.9}, {0.24, 0.68}, {0.08, 0.68}}))),
    };
}

// Returns punch outlines 1 inch square, again one black object each. The shapes resemble the
// stencils but have fewer or bolder details, such as 12 scallops where the stencil circle has 16,
// to suit the smaller size.
std::vector<Piece> PunchShapes()
{
    const CRect box(0, 0, kInch, kInch);
    // Like the helper in StencilShapes, but with its own category and the smaller box. The
    // outlines are still given in fractions, so a stencil shape can be used here unchanged.
    auto piece = [&](const char* name, const char* tags, const Shape& shape) {
        return Make(name, "Punches", tags, {Draw(shape, box, Filled(RGB(0, 0, 0)))});
    };
    return {
        piece("Heart Punch", "heart,punch,love", One(Heart({0.5, 0.5}, 0.9))),
        piece("Star Punch", "star,punch", One(Star({0.5, 0.52}, 0.48, 5, 0.45))),
        piece("Circle Punch", "circle,punch,round", One(Ellipse({0.5, 0.5}, 0.46, 0.46))),
        piece("Square Punch", "square,punch", One(Rectangle(0.06, 0.06, 0.94, 0.94))),
        piece("Rounded Square Punch", "square,rounded,punch", One(RoundedRectangle(0.06, 0.06, 0.94, 0.94, 0.16))),
        piece("Scallop Punch", "scallop,punch,circle", One(Scallop({0.5, 0.5}, 0.46, 12, 0.04))),
        piece("Flower Punch", "flower,punch,blossom", One(Scallop({0.5, 0.5}, 0.42, 5, 0.1))),
        piece("Sparkle Punch", "sparkle,punch,star", One(Star({0.5, 0.5}, 0.48, 4, 0.2))),
        piece("Tag Punch", "tag,label,punch", One(Polygon({{0.04, 0.25}, {0.7, 0.25}, {0.96, 0.5}, {0.7, 0.75}, {0.04, 0.75}}))),
        piece("Oval Punch", "oval,punch", One(Ellipse({0.5, 0.5}, 0.46, 0.32))),
    };
}

} // namespace ContentPieces
