#pragma once
// CCmdChangeCase: changes the case of the selected letters (ChangeCase::Type): upper, lower, toggled, each word's
// first letter upper and the rest lower (title), or each sentence's first letter upper and the rest lower
// (sentence). A caret changes the word it stands in. Every character keeps its own formatting.
#include "platform/textengine/Cmd.h"

namespace Lettrix {

class CCmdChangeCase : public CCmdEdit {
public:
    explicit CCmdChangeCase(int type);
    CPtr<OCCmd> Clone() const override { return MakePtr<CCmdChangeCase>(m_type); }
    bool CanClone() const override { return true; }
    // The text changed as type says, one character for one (a letter without a single-character form in the
    // other case keeps its own). Exposed for the tests of the rules.
    static QString ChangeText(const QString& text, int type);

protected:
    bool Span(const CSelection& sel, int& first, int& last) const override;
    bool Apply(CStory& story, CSelection& sel) override;

private:
    // The glyphs [begin, end) the command changes.
    static void RangeOf(const CSelection& sel, int& begin, int& end);
    int m_type;
};

} // namespace Lettrix
