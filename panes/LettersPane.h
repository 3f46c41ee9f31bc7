#pragma once
// LettersPane: the studio pane "Letters": the letters of the project's own alphabet. A letter dragged onto the
// page is placed as copies of its objects (one group for a letter of several), as one undo step. Typed text is
// set from the letters as one line on one baseline, fitted to the pages and centred, also as one undo step.
// Page objects and picture files dropped onto the pane become letters once the person has said, in the letter
// picker, which character each stands for.
#include "panes/AssetPane.h"

#include <QString>

class CAssetLetter;
class QLineEdit;

class LettersPane : public AssetPane {
public:
    static constexpr int kPaneId = 30;
    static constexpr int kShowHideCommand = 2333;
    static constexpr UINT kInsertCommand = 33459;
    static constexpr int kTextFieldId = 4104;
    // Each blank between two letters adds this much (document units).
    static constexpr int kSpaceAdvance = 20000;

    // Asks which character a new letter stands for; false when the person cancels. The default runs the
    // letter picker dialog; tests install their own answers.
    using LetterPicker = std::function<bool(char16_t& character, const QImage& picture, QWidget* parent)>;
    static void SetLetterPicker(LetterPicker picker);

    LettersPane();
    ~LettersPane() override;

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);
    QLineEdit* GetTextField() const { return m_textField; }
    DockPaneButton* GetInsertButton() const { return m_insertButton; }

    // The Insert button: sets the text field's text with no vertical offset; the field keeps its text.
    void OnInsert();
    // Sets text from the pane's letters as one line centred on the current spread's pages, moved down by
    // verticalOffset (document units), as one undo step "Insert Letter Item". Characters without a letter are
    // skipped; with none found nothing changes.
    void InsertText(QString text, int verticalOffset);
    // The index of the first letter of the pane standing for the character: exactly, or (caseInsensitive) with
    // A to Z matching a to z; -1 for none.
    int FindLetter(char16_t character, bool caseInsensitive) const;

    bool DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF& grab) override;
    bool AddAssetsFromDrop(const QMimeData* data) override;

    DECLARE_MESSAGE_MAP()

protected:
    std::unique_ptr<QWidget> MakeDragWindow(int index, const QPointF& grab) override;
    // The letter's objects copied; several go into one group.
    std::vector<CPtr<CBaseDo>> CopyObjects(CAsset& asset) override;

private:
    // A new letter without a character holding a duplicate of the object, made for a page of paper.
    static CPtr<CAssetLetter> MakeLetter(const CPtr<CBaseDo>& object, const CSize& paper,
                                         const std::vector<QString>& tags);
    // The letter picker names the letter's character (its tag too); false when the person cancels.
    bool AskCharacter(CAssetLetter& letter);

    DockPaneButton* m_insertButton = nullptr;
    QLineEdit* m_textField = nullptr;
};

namespace LetterSetting {

// How one letter sits in a line: the space before and after its outline and how far its outline's bottom lies
// below the baseline (document units).
struct Spacing {
    int before = 0;
    int after = 0;
    int drop = 0;
};

// Puts the objects (one per non-blank character of text, in order) side by side on the first one's baseline:
// blanks add kSpaceAdvance each, a quote or apostrophe after a letter is turned to close. False, nothing
// moved further, when the objects run out before the text's letters do.
bool SetLine(const QString& text, const std::vector<CPtr<CBaseDo>>& objects, const std::vector<Spacing>& spacing);

} // namespace LetterSetting
