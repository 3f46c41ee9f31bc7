/*
 * Lays out an asset pack as pictures, one spread for each kind of asset the pack holds. For each
 * kind, Create finds or inserts a spread, shopObjectsOf clones or builds the objects and arranges
 * them in rough coordinates, shopFit scales them to the page area, and shopAdd puts them on the
 * spread's current layer as an undoable edit. The kind's number ties the steps together, as it
 * picks the asset type, the arrangement and the caption.
 */
#include "commands/ShopGraphics.h"

#include "assets/AssetBackground.h"
#include "assets/AssetBrush.h"
#include "assets/AssetFrame.h"
#include "assets/AssetLayout.h"
#include "assets/AssetLetter.h"
#include "assets/AssetMaterial.h"
#include "assets/AssetPack.h"
#include "assets/AssetScrap.h"
#include "commands/InsertPageCommand.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ArtTextDo.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "document/VnDocModel.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/gdi/Stroke_SprayBrush.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"
#include "view/UndoAdd.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Objects = std::vector<CPtr<CBaseDo>>;

constexpr int kInch = 72000;
const QString kShopCaptionFace = QStringLiteral("DejaVu Sans");   // the sans face every installation has

// The order is also the page order, and the values index the table in assetTypeOf and the list in
// Captions(), so all three must change together. KindCount has to stay last.
enum Kind { Backgrounds, Materials, Layouts, Embellishments, Letters, Frames, Brushes, KindCount };

AssetType assetTypeOf(int kind)
{
    static const AssetType types[KindCount] = {AssetType::Background, AssetType::Material, AssetType::Layout,
                                               AssetType::Scrap,      AssetType::Letter,   AssetType::Frame,
                                               AssetType::Brush};
    return types[kind];
}

void shopTranslate(CBaseDo& object, int dx, int dy)
{
    if (dx || dy)
        object.Transform(O2DLtTranslate(dx, dy));
}

// Moved so that its top-left corner lies at (0, 0).
void shopToOrigin(CBaseDo& object)
{
    // The cached geometry is refreshed first, since the shift is computed from the bounds read
    // next.
    object.UpdateCachedGeometry();
    const CRect bounds = object.GetBounds();
    shopTranslate(object, -bounds.left, -bounds.top);
}

CRect shopBounds(const Objects& objects)
{
    CRect all;
    bool first = true;
    for (const CPtr<CBaseDo>& object : objects) {
        object->UpdateCachedGeometry();
        const CRect bounds = object->GetBounds();
        // The first bounds replace the default rectangle instead of being united with it, so only
        // real objects count. An empty list returns the default rectangle.
        if (first)
            all = bounds;
        else
            all.UnionRect(all, bounds);
        first = false;
    }
    return all;
}

// Scaled uniformly to fit target and centred on it; bounds without extent are left where they are.
void shopFit(const Objects& objects, const CRect& target)
{
    const CRect bounds = shopBounds(objects);
    if (bounds.Width() <= 0 || bounds.Height() <= 0 || target.Width() <= 0 || target.Height() <= 0)
        return;
    // The smaller ratio wins so that both sides fit: content 20 by 10 in a target of 10 by 10
    // scales by 0.5 to 10 by 5.
    const double scale = std::min(double(target.Width()) / bounds.Width(), double(target.Height()) / bounds.Height());
    for (const CPtr<CBaseDo>& object : objects)
        object->Transform(O2DLtScale(scale));
    // Measured again because scaling also shifts the objects' positions. One common shift then
    // centres them all and keeps their places relative to each other.
    const CRect scaled = shopBounds(objects);
    const CPoint from((scaled.left + scaled.right) / 2, (scaled.top + scaled.bottom) / 2);
    const CPoint to((target.left + target.right) / 2, (target.top + target.bottom) / 2);
    for (const CPtr<CBaseDo>& object : objects)
        shopTranslate(*object, to.x - from.x, to.y - from.y);
}

// Null children and failed clones are skipped, and each copy is appended, which keeps the order. A
// group that would be empty is returned as null, so callers place nothing for it.
CPtr<CBaseDo> shopGroupOf(const Objects& children)
{
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    for (const CPtr<CBaseDo>& child : children)
        if (child)
            if (CPtr<CBaseDo> copy = child->Clone())
                group->InsertChildAt(copy, group->GetCount());
    if (group->GetCount() == 0)
        return nullptr;
    return CPtr<CBaseDo>(group.get());
}

// Placed row by row in a grid of columns cells, each at the cursor, rows as high as their highest.
void shopGrid(const Objects& objects, int columns)
{
    // With two columns and objects sized 3x2, 4x6 and 5x1, the corners land at (0, 0), (3, 0) and
    // (0, 6): the second row starts below the tallest object of the first.
    int x = 0, y = 0, rowHeight = 0, inRow = 0;
    for (const CPtr<CBaseDo>& object : objects) {
        shopToOrigin(*object);
        shopTranslate(*object, x, y);
        const CRect bounds = object->GetBounds();
        rowHeight = std::max(rowHeight, bounds.Height());
        x += bounds.Width();
        if (++inRow == columns) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
            inRow = 0;
        }
    }
}

// Returns new objects in an arrangement whose absolute size does not matter, because Create fits
// the whole list to the page afterwards. Only the spacing and proportions between the objects
// carry over.
Objects shopObjectsOf(AssetPack& pack, int kind, bool thumbnails)
{
    const AssetType type = assetTypeOf(kind);
    const unsigned count = pack.GetAssetCount(type);
    unsigned shown = thumbnails ? std::min(1u, count) : count;
    // Four is the number of cells in the layout grid below.
    if (kind == Layouts && !thumbnails)
        shown = std::min(4u, count);
    Objects placed;
    for (unsigned i = 0; i < shown; ++i) {
        const CPtr<CAsset> asset = pack.GetAsset(type, i, false);
        // A missing asset is skipped but its index is still used up, so in the arrangements based
        // on step its place stays empty.
        if (!asset)
            continue;
        const int step = int(i);
        // The asset's actual class chooses the arrangement; kind only decides how many are fetched
        // and whether they end in a grid.
        if (auto* background = dynamic_cast<CAssetBackground*>(asset.get())) {
            for (const CPtr<CBaseDo>& object : background->GetObjects(true)) {
                CPtr<CBaseDo> copy = object ? object->Clone() : nullptr;
                if (!copy)
                    continue;
                shopToOrigin(*copy);
                // Backgrounds form a diagonal cascade: asset 2 starts two inches right and two
                // inches down, overlapping the ones before it.
                shopTranslate(*copy, kInch * step, kInch * step);
                placed.push_back(copy);
            }
        } else if (auto* material = dynamic_cast<CAssetMaterial*>(asset.get())) {
            const CPtr<CBaseDo> object = material->GetObject(true);
            CPtr<CBaseDo> copy = object ? object->Clone() : nullptr;
            if (!copy)
                continue;
            shopToOrigin(*copy);
            copy->Transform(O2DLtRotate(1200 + 3300 * step));
            placed.push_back(copy);
        } else if (auto* layout = dynamic_cast<CAssetLayout*>(asset.get())) {
            // Cells are 13 inches apart and the squares drawn in them 12 inches wide, which leaves
            // an inch between neighbours.
            static const CPoint grid[4] = {{0, 0}, {13 * kInch, 0}, {0, 13 * kInch}, {13 * kInch, 13 * kInch}};
            const CPoint at = grid[std::min(step, 3)];
            CPtr<CPortholeDo> frame = MakePtr<CPortholeDo>();
            for (const CPtr<CSpread>& spread : layout->GetSpreads()) {
                // Layers and their objects are both walked from last to first, so the porthole's
                // children end up in the reverse of the layout's order. A null spread starts at -1
                // and skips the loop.
                for (int l = spread ? spread->GetLayerCount() - 1 : -1; l >= 0; --l) {
                    const CPtr<CLayer> layer = spread->GetLayer(l);
                    // The expression yields a temporary list, which the const reference keeps
                    // alive while the reverse iterators run over it.
                    const Objects& objects = layer ? layer->GetObjects() : Objects();
                    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
                        CPtr<CBaseDo> copy = *it ? (*it)->Clone() : nullptr;
                        if (!copy)
                            continue;
                        shopTranslate(*copy, at.x, at.y);
                        frame->InsertChildAt(copy, frame->GetCount());
                    }
                }
            }
            O2DCurve square;
            square.AddRect(CRect(at.x, at.y, at.x + 12 * kInch, at.y + 12 * kInch));
            // Appended after all the copies, so the square is the porthole's last child.
            frame->InsertChildAt(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(square).get()), frame->GetCount());
            placed.push_back(CPtr<CBaseDo>(frame.get()));
        } else if (auto* scrap = dynamic_cast<CAssetScrap*>(asset.get())) {
            // Grouping turns the whole asset into one object, so shopGrid gives it a single cell
            // and its parts stay together.
            if (CPtr<CBaseDo> group = shopGroupOf(scrap->GetObjects(true)))
                placed.push_back(group);
        } else if (auto* letter = dynamic_cast<CAssetLetter*>(asset.get())) {
            if (CPtr<CBaseDo> group = shopGroupOf(letter->GetObjects(true)))
                placed.push_back(group);
        } else if (auto* frameAsset = dynamic_cast<CAssetFrame*>(asset.get())) {
            const CPtr<CBaseDo> object = frameAsset->GetFrame(true);
            if (CPtr<CBaseDo> copy = object ? object->Clone() : nullptr)
                placed.push_back(copy);
        } else if (auto* brushAsset = dynamic_cast<CAssetBrush*>(asset.get())) {
            const CPtr<OrvexGDI::CStroke_Brush> brush = brushAsset->GetBrush();
            if (!brush)
                continue;
            // Each brush is shown on a wave 12 inches long, made of two curves that meet at (6
            // inches, 0) and swing to opposite sides.
            O2DCurve wave;
            wave.StartCurve(CPoint(0, 0));
            wave.AddCubicSimple(CPoint(0, 0), CPoint(3 * kInch, kInch), CPoint(6 * kInch, 0), 0, 0);
            wave.AddCubicSimple(CPoint(6 * kInch, 0), CPoint(9 * kInch, -kInch), CPoint(12 * kInch, 0), 0, 0);
            CPtr<CPolyCurveDo> curve = MakePtr<CPolyCurveDo>(wave);
            const bool spray = dynamic_cast<const OrvexGDI::CStroke_SprayBrush*>(brush.get()) != nullptr;
            OrvexGDI::CLineStyleStroke style(spray ? 28000.0 : 72000.0);
            style.GetStroke().SetBrush(brush);
            curve->SetLineStyle(&style, unsigned(OrvexGDI::CLineStyle::MaskAll));
            // An explicit empty fill leaves just the brush stroke visible.
            const OrvexGDI::CFillNone none;
            curve->SetBrushFill(&none, false, false);
            // Waves are stacked two inches apart, so brush 3 lies six inches below brush 0.
            shopTranslate(*curve, 0, 2 * kInch * step);
            placed.push_back(CPtr<CBaseDo>(curve.get()));
        }
    }
    if (kind == Embellishments || kind == Frames || (kind == Letters && !thumbnails)) {
        // The square root rounded up keeps the grid close to square: 10 assets give 4 columns and
        // rows of 4, 4 and 2. The inner max keeps the root above zero.
        const int columns = std::max(1, int(std::ceil(std::sqrt(double(std::max(1u, count))))));
        shopGrid(placed, columns);
    }
    return placed;
}

// A caption two inches high, centred six inches from the left and ten from the top.
CPtr<CBaseDo> shopCaption(const QString& text)
{
    CPtr<CArtTextDo> caption = MakePtr<CArtTextDo>();
    caption->SetText(text);
    if (CTextAtt* atts = caption->GetTextAtts()) {
        Lettrix::CStory& story = atts->GetStory();
        // Applied after SetText, because the range comes from the glyph count of the text just
        // set.
        story.ApplyGlyphDelta(0, story.GetClientGlyphCount() + 1,
                              *Lettrix::Delta(Lettrix::GlyphStringFace, kShopCaptionFace));
    }
    caption->UpdateCachedGeometry();
    const CRect bounds = caption->GetBounds();
    // Without a height there is no ratio to scale by, and the division below would fail, so the
    // caption is returned unfitted.
    if (bounds.Height() <= 0)
        return CPtr<CBaseDo>(caption.get());
    // Width follows the text's proportions: bounds of 300 by 100 give six inches, so the caption
    // runs from 3 to 9 inches across. The leading 2.0 makes the product a double, which a wide
    // caption would overflow as an int.
    const int width = int(2.0 * kInch * bounds.Width() / bounds.Height());
    caption->FitToRect(CRect(0, 0, width, 2 * kInch));
    shopTranslate(*caption, 6 * kInch - width / 2, 10 * kInch);
    return CPtr<CBaseDo>(caption.get());
}

void shopAdd(CVantilDoc& document, int spreadIndex, const Objects& objects)
{
    const CPtr<CSpread> spread = document.GetSpread(spreadIndex);
    CLayer* layer = spread ? spread->GetCurrentLayer() : nullptr;
    // Checked before DoEdit, so an empty kind leaves no undo event behind.
    if (!layer || objects.empty())
        return;
    document.DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            auto event = std::make_unique<CUndoAdd>(&document, spreadIndex);
            CSelection added(&document);
            for (const CPtr<CBaseDo>& object : objects) {
                // Each object goes to three places: the layer that shows it, the event that can
                // undo it and the selection the broadcast carries. The hint is sent once, after
                // the loop, so listeners find the complete set.
                layer->AddObject(object);
                event->RecordObject(object);
                added.AddObjectOnSpread(object, spreadIndex);
            }
            document.BroadcastHint(Broadcast::ObjectsAdded, &added);
            return event;
        },
        QString());
}

// Inserts the page (or facing pair) after the spread at spreadIndex; the new spread's index, -1 when refused.
int shopInsertPageAfter(CVantilDoc& document, int spreadIndex)
{
    const CPtr<CSpread> spread = document.GetSpread(spreadIndex);
    const CVnDocModel* model = document.GetDocModel();
    if (!spread || !model)
        return -1;
    // The id just past the spread's last page: a spread whose first page is 3 and which has two
    // pages gives 5. The inserted page takes that id, which is why the same number finds the new
    // spread at the end.
    const int after = model->GetFirstPageIdOfSpread(spreadIndex) + spread->GetPageCount();
    const int count = model->IsFacingPages() ? 2 : 1;
    if (!document.DoCommand(MakePtr<InsertPageCommand>(&document, count, after)))
        return -1;
    return model->GetSpreadIdForPageId(after);
}

} // namespace

namespace ShopGraphics {

const std::vector<QString>& Captions()
{
    // Listed in the order of Kind, as Create indexes this with the kind; the letters are captioned
    // "Alphabet".
    static const std::vector<QString> captions = {
        QStringLiteral("Backgrounds"), QStringLiteral("Materials"), QStringLiteral("Layouts"),
        QStringLiteral("Embellishments"), QStringLiteral("Alphabet"), QStringLiteral("Frames"),
        QStringLiteral("Brushes")};
    return captions;
}

std::vector<std::pair<QString, int>> LetterRows(AssetPack& pack)
{
    const CPtr<CAsset> first = pack.GetAsset(AssetType::Letter, 0, false);
    // A project's own pack keeps the key a letter had in the pack it came from as its origin.
    const QString key = !first ? QString() : !first->GetKey().isEmpty() ? first->GetKey() : first->GetOriginKey();
    // The rows sit three inches apart, evenly about the centre of the pages.
    return {{key.section(QLatin1Char('|'), 0, 0), -3 * kInch}, {QStringLiteral("123 !?&"), 0},
            {QStringLiteral("ABCDEF"), 3 * kInch}};
}

// Works through the kinds in order, carrying the last spread used in a local so that each new page
// follows the one before. The result counts what was done up to the point where it stopped.
Result Create(CVantilDoc& document, AssetPack& pack, int spreadIndex, bool thumbnails, const LetterRowPlacer& placeRow)
{
    Result result;
    const CPtr<CSpread> first = document.GetSpread(spreadIndex);
    if (!first)
        return result;
    bool any = false;
    for (int kind = 0; kind < KindCount; ++kind)
        any = any || pack.GetAssetCount(assetTypeOf(kind)) > 0;
    // Returning before the group scope opens means an empty pack opens no undo group, and
    // lastSpread stays -1.
    if (!any)
        return result;
    CRect target = first->GetPagesRect();
    target.left += kInch;
    target.top += kInch;
    target.right -= kInch;
    // Thumbnails give up a second inch at the bottom for the caption. On pages 12 inches high
    // starting at 0, the area ends at 10 inches, exactly where shopCaption places its text.
    target.bottom -= thumbnails ? 2 * kInch : kInch;

    // Held until the function returns, so the page insertions and object edits below fall into one
    // group, even when the loop breaks off early.
    const CCmdGroupScope group(&document, QStringLiteral("Create Shop Graphics"));
    int spread = spreadIndex;
    for (int kind = 0; kind < KindCount; ++kind) {
        if (pack.GetAssetCount(assetTypeOf(kind)) == 0)
            continue;
        // Backgrounds alone use the starting spread. In a pack without them that spread is left
        // untouched and the first kind found goes on a new page.
        if (kind != Backgrounds) {
            const int inserted = shopInsertPageAfter(document, spread);
            // A refused insertion ends the run; kinds already placed stay and remain counted in
            // the result.
            if (inserted < 0)
                break;
            spread = inserted;
            ++result.pagesInserted;
        }
        // The letters' page is already inserted here, and the callback fills it row by row, so
        // fitting and adding are skipped. Thumbnails, or a call without a callback, take the
        // ordinary path.
        if (kind == Letters && !thumbnails && placeRow) {
            for (const auto& [text, offset] : LetterRows(pack))
                placeRow(spread, text, offset);
            ++result.kinds;
            result.lastSpread = spread;
            continue;
        }
        Objects placed = shopObjectsOf(pack, kind, thumbnails);
        shopFit(placed, target);
        // The caption joins after shopFit, so it keeps its own size and place instead of being
        // scaled with the sample.
        if (thumbnails)
            placed.push_back(shopCaption(Captions()[size_t(kind)]));
        shopAdd(document, spread, placed);
        ++result.kinds;
        result.lastSpread = spread;
    }
    return result;
}

} // namespace ShopGraphics
