#pragma once
// TextStyleOptionsLanguage: the Language page of the Text Style dialog, under Character. One editable box names
// the language the text is spell-checked in; it lists the languages with an installed dictionary. Text in a
// language without one shows "? " and the language's name, and keeps its language unless the user picks another.
// A name the user typed that no installed language has is refused when the page is left.
#include "dialogs/TextStylesOptionsManagerPage.h"


class TextStyleOptionsLanguage : public TextStylesOptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 7109;
    static constexpr int kLanguageBoxId = 5089;

    TextStyleOptionsLanguage(CVantilDoc* owner, TextStyleOptionsManager* manager);

    // What the box shows, and whether the user picked or typed it.
    QString GetLanguageName() const { return m_name; }
    bool IsChanged() const { return m_changed; }

    // ---- What the box does (the box calls these; tests may too) ----
    void ChooseLanguage(int index);
    void TypeLanguage(const QString& text);

    BOOL OnSetActive() override;
    // Refuses, with "Unsupported Language" and the focus on the box, a typed name no installed language has.
    BOOL OnKillActive() override;
    void LoadGlyphAtts(const Lettrix::CGlyphAttsFlat& flat) override;
    void SaveGlyphAtts(Lettrix::CGlyphAttsFlat& flat) override;

protected:
    BOOL OnInitDialog() override;

private:
    void showName();

    QString m_name;
    bool m_changed = false;
    bool m_showing = false;
};
