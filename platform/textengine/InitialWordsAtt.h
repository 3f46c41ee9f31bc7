#pragma once
// CInitialWordsAtt: character formatting for the first words of a paragraph (paragraph attribute 5): at most a
// number of words, and no further than the first of a set of stop characters (that character included).
#include "platform/textengine/Att.h"
#include "platform/textengine/GlyphString.h"

namespace Lettrix {

class CGlyphAttsDelta;

class CInitialWordsAtt : public CAtt {
    OC_DECLARE_DYNCREATE()
public:
    CInitialWordsAtt();

    const CGlyphAttsDelta* GetGlyphAttsDelta() const { return m_delta.get(); }
    void SetGlyphAttsDelta(const CGlyphAttsDelta* delta);
    // 1..999 words.
    int GetWordCount() const { return m_words; }
    void SetWordCount(int count);
    const CGlyphString& GetEndAfter() const { return m_endAfter; }
    void SetEndAfter(const CGlyphString& stops);
    // No formatting to give: no delta or an empty one.
    bool IsNone() const;

    std::size_t Hash() const override;
    bool IsEqual(const CAtt& other, int flags = 0) const override;
    CPtr<CAtt> Clone() const override;
    bool IsScalable() const override { return true; }
    CPtr<CAtt> MakeScaled(double sx, double sy) const override;
    // "Words", "EndAfter" (text) and "Delta".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    CPtr<CGlyphAttsDelta> m_delta;
    int m_words = 3;
    CGlyphString m_endAfter {QStringLiteral(".?!:")};
};

} // namespace Lettrix
