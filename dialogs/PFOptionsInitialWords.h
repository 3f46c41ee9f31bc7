#pragma once
// PFOptionsInitialWords: the Initial Words page of the Text Style dialog, under Paragraph. It gives the first
// words of a paragraph their own character formatting: five boxes (small capitals, all capitals, underline, bold,
// italic) and "Other" for whatever else the nested Font dialog set, applied to at most a number of words and no
// further than the first stop character. The page keeps the values it shows and builds the paragraph's
// initial-words attribute from them; with every box clear the paragraph has none.
#include "dialogs/TextStylesOptionsManagerPage.h"
#include "platform/kernel/Ptr.h"

namespace Lettrix {
class CGlyphAttsDelta;
class CInitialWordsAtt;
} // namespace Lettrix

class PFOptionsInitialWords : public TextStylesOptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 7103;
    static constexpr int kSmallCapsId = 5004;
    static constexpr int kAllCapsId = 5005;
    static constexpr int kUnderlineId = 5006;
    static constexpr int kBoldId = 4248;
    static constexpr int kItalicId = 4249;
    static constexpr int kOtherId = 5007;
    static constexpr int kFontId = 5008;
    static constexpr int kClearAllId = 5009;
    static constexpr int kWordCountId = 5010;
    static constexpr int kStopCharsId = 5011;
    static constexpr int kWordCountLabelId = 5027;
    static constexpr int kWordsLabelId = 5028;
    static constexpr int kStopCharsLabelId = 5029;
    static constexpr int kMinWords = 1;
    static constexpr int kMaxWords = 999;

    PFOptionsInitialWords(CVantilDoc* owner, TextStyleOptionsManager* manager);
    ~PFOptionsInitialWords() override;

    // The attribute the values make; null when no box is set, unless forced (the nested Font dialog edits one).
    CPtr<Lettrix::CInitialWordsAtt> BuildAtt(bool force) const;
    // Everything of the initial words' formatting the five boxes do not stand for.
    const Lettrix::CGlyphAttsDelta& GetOtherFormatting() const { return *m_other; }
    int GetWordCount() const { return m_words; }
    QString GetStopChars() const { return m_stops; }

    // ---- What the controls do (the controls call these; tests may too) ----
    void ClickBox(int id);
    void ClearAll();
    // Opens the Font dialog on the initial words' formatting; its OK takes what it set back into the page.
    void EditFont();
    // Takes the word count and the stop characters from their fields.
    void CommitFields();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void LoadParaAtts(const Lettrix::CParaAttsFlat& flat) override;
    void SaveParaAtts(Lettrix::CParaAttsFlat& flat) override;

protected:
    BOOL OnInitDialog() override;

private:
    // The five boxes' attributes out of delta into the flags, the rest into the other formatting.
    void split(const Lettrix::CGlyphAttsDelta* delta);
    void showValues();
    void refresh();

    bool m_smallCaps = false;
    bool m_allCaps = false;
    bool m_underline = false;
    bool m_bold = false;
    bool m_italic = false;
    bool m_hasOther = false;
    int m_words = 3;
    QString m_stops;
    CPtr<Lettrix::CGlyphAttsDelta> m_other;
};
