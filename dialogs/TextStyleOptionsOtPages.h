#pragma once
// The font-feature pages of the Text Style dialog, under "OpenType": Details (every feature the font offers),
// Alternates (swashes, stylistic alternates and sets, character variants, ligatures), Capitals and Numeric.
// Each page offers what the text's font has for the text's language; labels of features the font lacks are in
// square brackets. A page writes only the features the user changed on it: showing a page leaves the text as it
// was.
#include "dialogs/TextStylesOptionsManagerPage.h"
#include "platform/fonts/OpenTypeFeature.h"
#include "platform/kernel/Ptr.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/win/LogFont.h"

#include <set>

class OtFeatureList;

namespace Lettrix {
class CGlyphSubstitutionRules;
class COpenTypeAtt;
} // namespace Lettrix

// What the four pages share: the page's feature list, the font's rules, the language and the preview.
class TextStyleOptionsOtPage : public TextStylesOptionsManagerPage {
public:
    static constexpr int kPreviewId = 5073;
    // The preview's sample size: 24 points.
    static constexpr int kPreviewSize = 24000;

    TextStyleOptionsOtPage(CVantilDoc* owner, UINT templateId, TextStyleOptionsManager* manager);
    ~TextStyleOptionsOtPage() override;

    void LoadGlyphAtts(const Lettrix::CGlyphAttsFlat& flat) override;
    // With a change made on the page: the features become the text's when any is on, else the text has none.
    void SaveGlyphAtts(Lettrix::CGlyphAttsFlat& flat) override;

    // ---- Inspect (tests too) ----
    const Lettrix::COpenTypeAtt& GetFeatures() const { return *m_features; }
    bool HasRules() const { return m_rules != nullptr; }
    bool IsAvailable(Lettrix::OpenTypeFeature::Type f) const;
    bool IsChanged() const { return m_changed; }
    QString GetPreviewText() const { return m_previewText; }

protected:
    BOOL OnInitDialog() override;
    // The common start of activation: the font's rules again.
    void StartActivation();
    // A control's label plain when available, else in square brackets.
    void MarkAvailability(int id, bool available);
    // Shows the text's attributes with the page's features in the preview.
    void UpdateGlyphPreview(const QString& text);
    void MarkChanged() { m_changed = true; }
    Lettrix::COpenTypeAtt& Features() { return *m_features; }
    const Lettrix::CGlyphSubstitutionRules* Rules() const { return m_rules.get(); }
    int Language() const { return m_language; }
    LOGFONTW& LogFont() { return m_logFont; }
    void SetFeatures(CPtr<Lettrix::COpenTypeAtt> features);

private:
    CPtr<Lettrix::COpenTypeAtt> m_features;
    CPtr<Lettrix::CGlyphSubstitutionRules> m_rules;
    int m_language = 0;
    LOGFONTW m_logFont {};
    StoryPreviewChar* m_preview = nullptr;   // a child of the page's window
    QString m_previewText;
    bool m_changed = false;
};

class TextStyleOptionsOtCapitals : public TextStyleOptionsOtPage {
public:
    static constexpr UINT kTemplateId = 7113;
    static constexpr int kFirstRadioId = 5120;
    static constexpr int kCaseBoxId = 5126;

    TextStyleOptionsOtCapitals(CVantilDoc* owner, TextStyleOptionsManager* manager);

    void LoadGlyphAtts(const Lettrix::CGlyphAttsFlat& flat) override;
    // Also: text that used the font's default features for its capitals, whose case forms the user switched
    // off, stops using the default features.
    void SaveGlyphAtts(Lettrix::CGlyphAttsFlat& flat) override;
    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void clicked(int id);

    int m_defaultCaseAtLoad = 0;
    int m_defaultCaseNow = 0;
    std::set<int> m_touched;   // the radio group (its first id) and the box, once the user changed them
};

class TextStyleOptionsOtNumeric : public TextStyleOptionsOtPage {
public:
    static constexpr UINT kTemplateId = 7114;
    static constexpr int kStyleRadioId = 5127;
    static constexpr int kWidthRadioId = 5130;
    static constexpr int kFractionsBoxId = 5133;
    static constexpr int kGreekBoxId = 5134;
    static constexpr int kPositionRadioId = 5135;

    TextStyleOptionsOtNumeric(CVantilDoc* owner, TextStyleOptionsManager* manager);
    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void clicked(int group);

    std::set<int> m_touched;   // the groups and boxes the user changed, by their first id
};

class TextStyleOptionsOpenType : public TextStyleOptionsOtPage {
public:
    static constexpr UINT kTemplateId = 7110;
    static constexpr int kListId = 5090;
    static constexpr int kDefaultsBoxId = 5088;
    static constexpr int kDisableAllId = 5091;
    // Affected characters listed per feature at most.
    static constexpr int kAffectsLength = 24;

    TextStyleOptionsOpenType(CVantilDoc* owner, TextStyleOptionsManager* manager);

    void LoadGlyphAtts(const Lettrix::CGlyphAttsFlat& flat) override;
    // Also the use of the font's default features, when the user changed it.
    void SaveGlyphAtts(Lettrix::CGlyphAttsFlat& flat) override;
    BOOL OnSetActive() override;

    // ---- What the controls do (tests call them too) ----
    void ClickDefaults();
    void DisableAll();
    OtFeatureList* GetList() const { return m_list; }
    bool UsesDefaults() const { return m_useDefaults != 0; }

protected:
    BOOL OnInitDialog() override;

private:
    void fillList();
    void rowToggled(int row);
    void chooseSample();

    OtFeatureList* m_list = nullptr;
    int m_useDefaults = 0;
    bool m_defaultsChanged = false;
    Lettrix::CGlyphAttsFlat m_loaded;
};

class TextStyleOptionsOtAlternates : public TextStyleOptionsOtPage {
public:
    static constexpr UINT kTemplateId = 7112;
    static constexpr int kListId = 5090;
    static constexpr int kStandardBoxId = 5112;
    static constexpr int kDiscretionaryBoxId = 5113;
    static constexpr int kSampleLength = 24;
    static constexpr int kRowHeight = 25;

    TextStyleOptionsOtAlternates(CVantilDoc* owner, TextStyleOptionsManager* manager);

    void LoadGlyphAtts(const Lettrix::CGlyphAttsFlat& flat) override;
    BOOL OnSetActive() override;

    OtFeatureList* GetList() const { return m_list; }
    // The sample for the control with the focus (the list, or one of the boxes), into the preview.
    void ChooseSample(int controlId);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void fillList();
    void addFeature(const QString& heading, Lettrix::OpenTypeFeature::Type f, bool alwaysShown);
    void clicked(int id);

    OtFeatureList* m_list = nullptr;
    std::set<int> m_touched;
};
