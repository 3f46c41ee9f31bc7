/*
 * Turns a decoupage sheet into loose pieces, packs them inside the page margins and inserts them
 * as ordinary objects. Do builds the pieces, refuses if one is larger than the margins, tops up
 * the last spread and then takes page after page until the list of pieces is empty. Page and
 * object insertions that succeed are kept in m_subCommands, which Undo walks backwards and Redo
 * forwards. Do refuses to run while that list is filled, and a layout that stops halfway is rolled
 * back before failure is reported.
 */
#include "decor/DecoupagePrintLayoutCommand.h"

#include "commands/CmdObjectInsert.h"
#include "commands/InsertPageCommand.h"
#include "decor/DecoupageDrawObject.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/geom/O2DRectanglePacker.h"

namespace {

constexpr unsigned kLayoutForPrintText = 2263;

// Pages a spread can hold: facing spreads two, except a first spread that stands alone on the right.
int LayoutMaxPagesOfSpread(const CVnDocModel& model, int spreadId)
{
    if (!model.IsFacingPages())
        return 1;
    // The && binds before the ?:, so facing spreads hold at most 1, 2, 2 pages without a left
    // start and 2, 2, 2 with one.
    return spreadId == 0 && !model.IsLeftStart() ? 1 : 2;
}

} // namespace

DecoupagePrintLayoutCommand::DecoupagePrintLayoutCommand(DecoupageDrawObject* sheet, bool excludeBase,
                                                         CVantilDoc* document)
    : DocumentCommand(document), m_sheet(sheet), m_excludeBase(excludeBase)
{
}

// The copy shares the insertions already made, so a copy of a command that has run refuses Do but
// can still undo.
DecoupagePrintLayoutCommand::DecoupagePrintLayoutCommand(const DecoupagePrintLayoutCommand& other)
    : Kernel::CRefCount(), DocumentCommand(other), m_sheet(other.m_sheet), m_excludeBase(other.m_excludeBase),
      m_subCommands(other.m_subCommands)
{
}

DecoupagePrintLayoutCommand::~DecoupagePrintLayoutCommand() = default;

QString DecoupagePrintLayoutCommand::GetDescription(int) const { return LoadResString(kLayoutForPrintText); }

CPtr<OCCmd> DecoupagePrintLayoutCommand::Clone() const { return MakePtr<DecoupagePrintLayoutCommand>(*this); }

bool DecoupagePrintLayoutCommand::CanDo(IOCCmdTarget*) const
{
    const CVantilDoc* document = GetDocument();
    const CVnDocModel* model = document ? document->GetDocModel() : nullptr;
    return model && model->CanAddPages();
}

bool DecoupagePrintLayoutCommand::documentInUse() const
{
    const CVantilDoc* document = GetDocument();
    int objects = 0;
    for (const CPtr<CSpread>& spread : document->GetSpreads())
        objects += spread ? spread->GetObjectCount() : 0;
    // In a keyframe animation a single object still counts as unused; it takes a second one to
    // make the document in use.
    return objects >= (document->IsKeyframeAnimation() ? 2 : 1);
}

int DecoupagePrintLayoutCommand::insertPages(int count)
{
    CVantilDoc* document = GetDocument();
    const CPtr<InsertPageCommand> insert = MakePtr<InsertPageCommand>(document, count);
    if (!insert->BaseDo(nullptr))
        return -1;
    m_subCommands.push_back(CPtr<OCCmd>(insert.get()));
    // The new pages are the last ones: 4 pages plus 2 new give 6 - 2 = 4, the zero-based id of the
    // first new page.
    return document->GetPageCount() - count;
}

CRect DecoupagePrintLayoutCommand::marginRectOf(int pageId) const
{
    const CVantilDoc* document = GetDocument();
    const CVnDocModel* model = document->GetDocModel();
    const int spreadId = model->GetSpreadIdForPageId(pageId);
    const CPtr<CSpread> spread = spreadId >= 0 && spreadId < document->GetSpreadCount()
                                     ? document->GetSpread(spreadId)
                                     : nullptr;
    // Page ids count through the whole document, GetPage through one spread: with page 0 alone on
    // spread 0, page 2 is index 2 - 1 = 1 of spread 1.
    const CPtr<CPage> page = spread ? spread->GetPage(pageId - model->GetFirstPageIdOfSpread(spreadId)) : nullptr;
    return page ? page->GetMarginRect() : CRect();
}

void DecoupagePrintLayoutCommand::fillLastSpread()
{
    const CVantilDoc* document = GetDocument();
    const CVnDocModel* model = document->GetDocModel();
    const int lastSpread = document->GetSpreadCount() - 1;
    // An unused document gets no filler pages, since its page 0 takes the first pieces.
    if (lastSpread < 0 || !documentInUse())
        return;
    const int missing = LayoutMaxPagesOfSpread(*model, lastSpread) -
                        document->GetSpread(lastSpread)->GetPageCount();
    if (missing > 0)
        insertPages(missing);
}

bool DecoupagePrintLayoutCommand::placeOnPage(int pageId, std::vector<CPtr<CBaseDo>>& pieces)
{
    CVantilDoc* document = GetDocument();
    const int spreadId = document->GetDocModel()->GetSpreadIdForPageId(pageId);
    const CPtr<CSpread> spread = document->GetSpread(spreadId);
    if (!spread)
        return false;
    Orvex2D::RectanglePacker packer(marginRectOf(pageId), kPieceGap);
    bool placed = false;
    // A piece that finds no room stays in the list for the next page, while later, smaller ones
    // may still fill the gaps. erase already gives the next piece, so only the skipping branch
    // steps on.
    for (auto it = pieces.begin(); it != pieces.end();) {
        const CRect bounds = (*it)->GetRenderBounds();
        // The packer is given only a size. The piece is then moved by the difference of the two
        // corners, such as 250 - 100 = 150 to the right.
        const std::optional<CRect> place = packer.Insert(bounds.Size());
        if (!place) {
            ++it;
            continue;
        }
        (*it)->Transform(O2DLtGeneral(O2DLtTranslate(place->left - bounds.left, place->top - bounds.top)));
        const CPtr<CCmdObjectInsert> insert =
            MakePtr<CCmdObjectInsert>(document, spread.get(), nullptr, nullptr, -1, 0, QString());
        insert->AddObject(*it);
        if (insert->BaseDo(nullptr)) {
            m_subCommands.push_back(CPtr<OCCmd>(insert.get()));
            placed = true;
        }
        it = pieces.erase(it);
    }
    return placed;
}

bool DecoupagePrintLayoutCommand::Do(IOCCmdTarget* target)
{
    m_oversized.clear();
    // CanDo makes sure of the document and its model, which the helpers use unchecked. A filled
    // m_subCommands means the layout was already made.
    if (!CanDo(target) || !m_sheet || !m_subCommands.empty())
        return false;
    std::vector<CPtr<CBaseDo>> pieces = m_sheet->BuildLayerPieces(m_excludeBase, true);
    if (pieces.empty())
        return false;
    // New pages take the last page's layout: a piece that does not fit its margins fits no page.
    CVantilDoc* document = GetDocument();
    const CSize room = marginRectOf(std::max(document->GetPageCount() - 1, 0)).Size();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const CSize size = pieces[i]->GetRenderBounds().Size();
        // A piece exactly as large as the margins passes. Without the base, index 0 is the first
        // layer above it and is reported as 2.
        if (size.cx > room.cx || size.cy > room.cy)
            m_oversized.push_back(int(i) + (m_excludeBase ? 2 : 1));
    }
    if (!m_oversized.empty())
        return false;

    fillLastSpread();
    while (!pieces.empty()) {
        // Asked anew in every round: once the pieces on page 0 make the document count as in use,
        // the rest go to added pages.
        const int pageId = documentInUse() ? insertPages(1) : 0;
        // Stopping when a page took nothing keeps the loop from adding pages without end.
        if (pageId < 0 || !placeOnPage(pageId, pieces))
            break;
    }
    // Half a layout is no layout: take back what was done.
    if (!pieces.empty()) {
        Undo();
        // Undo leaves the list filled for Redo, so it has to be emptied here; otherwise a later Do
        // would be refused.
        m_subCommands.clear();
        return false;
    }
    return true;
}

bool DecoupagePrintLayoutCommand::Undo()
{
    bool done = true;
    // The last insertion goes first, so that objects leave before the pages they stand on. The
    // call stands before "&& done" so that one failure does not skip the remaining commands.
    for (auto it = m_subCommands.rbegin(); it != m_subCommands.rend(); ++it)
        done = (*it)->Undo() && done;
    return done;
}

bool DecoupagePrintLayoutCommand::Redo()
{
    bool done = true;
    // Forward order brings each added page back before the objects on it.
    for (const CPtr<OCCmd>& command : m_subCommands)
        done = command->Redo() && done;
    return done;
}
