// Insert Symbol on the text tools: the chosen character (or bare glyph) goes in place of the edited text's
// selection, drawn in the symbol's own face, as one undo step.
#include "tools/TextMt.h"

#include "controls/InsertSymbol.h"
#include "dialogs/InsertSymbolDlg.h"
#include "platform/common/OCResString.h"
#include "platform/textengine/Cmd.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/uicore/CmdUI.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

namespace {

constexpr unsigned kInsertSymbolText = 12156;   // "Insert Symbol"
// A bare glyph has no character of its own; it stands for the replacement character in plain text.
constexpr char32_t kBareGlyphChar = 0xFFFD;

class CCmdInsertSymbol : public Lettrix::CCmdEdit {
public:
    explicit CCmdInsertSymbol(const InsertSymbol& symbol)
        : CCmdEdit(LoadResString(kInsertSymbolText)), m_symbol(symbol)
    {
    }

protected:
    bool Apply(Lettrix::CStory& story, Lettrix::CSelection& sel) override
    {
        const CPtr<Lettrix::CGlyphAtts> typing = sel.GetGlyphAtts();
        if (!typing)
            return false;
        CPtr<Lettrix::CGlyphAttsDelta> delta = m_symbol.MakeFontDelta();
        delta->Add(Lettrix::GlyphIntSpellStatus, 0);
        Lettrix::CGlyph glyph = m_symbol.character
                                    ? Lettrix::CGlyph::FromChar(m_symbol.character)
                                    : Lettrix::CGlyph(Lettrix::CGlyph::GlyphIndex, kBareGlyphChar,
                                                      std::uint32_t(m_symbol.glyphIndex));
        glyph.SetAtts(typing->ApplyToCopy(*delta));
        const int begin = sel.gbegin().GetIndex();
        story.Delete(begin, sel.gend().GetIndex());
        const int after = story.Insert(begin, {glyph}, {});
        sel.SetCaret(story.gpos(after));
        return true;
    }

private:
    InsertSymbol m_symbol;
};

} // namespace

bool CTextMt::InsertSymbolText(const InsertSymbol& symbol)
{
    if (!symbol.IsValid() || symbol.faceName.isEmpty() || !GetTextSelection() || hasLockedSelection())
        return false;
    return ApplyTextCommand(MakePtr<CCmdInsertSymbol>(symbol));
}

void CTextMt::OnInsertSymbol()
{
    if (!GetTextSelection() || hasLockedSelection())
        return;
    CWnd* main = AfxGetMainWnd();
    InsertSymbolDlg dialog(main ? main->GetWidget() : nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    InsertSymbolText(dialog.GetResult());
}

void CTextMt::OnUpdateInsertSymbol(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetTextSelection() && !hasLockedSelection() ? TRUE : FALSE);
}
