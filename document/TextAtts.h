#pragma once
// CTextAtts: the text part of the object defaults for one kind of object: the glyph and paragraph attributes
// and the frame settings a new text object receives. Attributes are kept against a text root's style sheet
// and stored as differences from its defaults, so a saved default follows the style sheet of the document
// that reads it.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/textengine/AttsRange.h"

#include <memory>
#include <optional>

class CTextAttAtts;
namespace Lettrix {
class CRoot;
}

class CTextAtts : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // The object kinds whose defaults differ: artistic text, dimension lines and frame text; the others
    // (shapes holding text) centre their text in margins of a tenth of an inch.
    enum Kind { KindArtistic = 1, KindDimension = 3, KindFrame = 5 };
    static constexpr std::int32_t kShapeTextMargin = 7200;

    // Empty: no root, no attributes, default frame settings.
    CTextAtts();
    // The built-in defaults of kind on root's style sheet.
    CTextAtts(Lettrix::CRoot* root, int kind);
    ~CTextAtts() override;
    CTextAtts(const CTextAtts&) = delete;
    CTextAtts& operator=(const CTextAtts&) = delete;

    Lettrix::CRoot* GetRoot() const { return m_root; }
    const Lettrix::CGlyphAttsRange* GetGlyphAttsRange() const { return m_glyph ? &*m_glyph : nullptr; }
    const Lettrix::CParaAttsRange* GetParaAttsRange() const { return m_para ? &*m_para : nullptr; }
    CTextAttAtts& GetTextAttAtts() { return *m_frame; }
    const CTextAttAtts& GetTextAttAtts() const { return *m_frame; }

    // Takes another look: glyph and paragraph attributes on root's style sheet and frame settings.
    void Assign(Lettrix::CRoot* root, CPtr<Lettrix::CGlyphAtts> glyph, CPtr<Lettrix::CParaAtts> para,
                const CTextAttAtts& frame);
    // The differences from the root's defaults; null without a root or attributes.
    CPtr<Lettrix::CGlyphAttsDelta> GetGlyphDelta() const;
    CPtr<Lettrix::CParaAttsDelta> GetParaDelta() const;
    // Changes the glyph attributes by delta (nothing without them).
    void ApplyGlyphDelta(const Lettrix::CGlyphAttsDelta& delta);
    // Same differences from their roots' defaults and the same frame settings.
    bool IsEqual(const CTextAtts& other) const;

    // "TextAttGlyphDelta", "TextAttParaDelta" (differences from the root's defaults) and "TextAttAtts". Reading
    // takes the root from the session's context; without one nothing is read and the read still succeeds.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    Lettrix::CRoot* m_root = nullptr;
    std::optional<Lettrix::CGlyphAttsRange> m_glyph;
    std::optional<Lettrix::CParaAttsRange> m_para;
    std::unique_ptr<CTextAttAtts> m_frame;
};
