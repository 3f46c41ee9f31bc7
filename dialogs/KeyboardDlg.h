#pragma once
// KeyboardDlg: the letter picker. It asks which character a letter picture stands for: a grid of characters in
// five groups, a one-character field and "No Letter". After OK the chosen character; 0 means no letter.
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/OUIResizeDlg.h"

#include <QImage>

#include <vector>

class QLabel;
class QLineEdit;

// A grid cell showing one character.
class CharacterCell : public OrvexUiGdi::CGridCategoryCell {
public:
    explicit CharacterCell(char16_t character) : m_character(character) {}
    char16_t GetCharacter() const { return m_character; }
    void Draw(QPainter& painter, const QRect& rect, int state) override;

private:
    char16_t m_character;
};

class KeyboardDlg : public OUIResizeDlg {
public:
    static constexpr UINT IDD = 7010;
    static constexpr int kGridId = 4720;
    static constexpr int kCharacterId = 4761;
    static constexpr int kNoLetterId = 5230;

    // One group of the grid: its title's string and its characters, in order.
    struct Group {
        UINT title;
        std::vector<char16_t> characters;
    };
    static const std::vector<Group>& Groups();

    KeyboardDlg(char16_t character, const QImage& picture, QWidget* parent);
    ~KeyboardDlg() override;

    char16_t GetChar() const { return m_character; }
    // Chooses the character and shows it in the field.
    void SetChar(char16_t character);
    OrvexUiGdi::CGridCategoryCtrl* GetGrid() const { return m_grid; }
    QLineEdit* GetField() const { return m_field; }
    // The cell of the character, for a person's click; null when the grid has none.
    CharacterCell* FindCell(char16_t character) const;
    // What the grid does for a selected (code 0) or activated (code 2) cell.
    void OnGridNotify(int code, OrvexUiGdi::CGridCategoryCell* cell);
    void OnNoLetter();

protected:
    BOOL OnInitDialog() override;

private:
    char16_t m_character;
    QImage m_picture;
    OrvexUiGdi::CGridCategoryCtrl* m_grid = nullptr;
    QLineEdit* m_field = nullptr;
    QLabel* m_pictureLabel = nullptr;
};
