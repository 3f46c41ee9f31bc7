/*
 * Builds a window where a grid cell, a typed character or a button decides one UTF-16 code unit,
 * held in m_character. OnInitDialog fills the grid from Groups() and connects the field, the
 * button and the grid to their handlers. A grid pick goes through SetChar, which also writes the
 * field; typing goes the other way, from the field into m_character. A double click and the
 * no-letter button also end in OnOK.
 */
#include "dialogs/KeyboardDlg.h"

#include "platform/common/OCResString.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>

#include <memory>

namespace {

constexpr int kKeyboardCellSide = 32;
constexpr int kKeyboardCellStyle = 4;
constexpr int kKeyboardCategoryStyle = 16;
constexpr int kKeyboardPictureMargin = 10;

// Both ends are included. last must be below 0xFFFF, or the 16-bit counter would wrap round and
// the loop never end.
std::vector<char16_t> keyboardRange(char16_t first, char16_t last)
{
    std::vector<char16_t> characters;
    for (char16_t c = first; c <= last; ++c)
        characters.push_back(c);
    return characters;
}

std::vector<char16_t> keyboardOthers()
{
    std::vector<char16_t> others;
    // The ranges step over 0xD0, 0xD7, 0xF0 and 0xF7: the letter eth in both cases and the
    // multiplication and division signs.
    for (const auto& [first, last] : {std::pair<char16_t, char16_t>{0xC0, 0xCF}, {0xD1, 0xD6}, {0xD8, 0xEF},
                                      {0xF1, 0xF6}, {0xF8, 0xFF}})
        for (const char16_t c : keyboardRange(first, last))
            others.push_back(c);
    for (const char16_t c : {char16_t(0x178), char16_t(0x152), char16_t(0x153), char16_t(0xA9), char16_t(0xAE), char16_t(0x40)})
        others.push_back(c);
    return others;
}

} // namespace

void CharacterCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    const QPalette palette = QApplication::palette();
    // Selected wins over hot. A hot cell is filled twice, the second time 2 pixels further in, so
    // only a frame of the highlight colour stays visible.
    if (state & kStateSelected) {
        painter.fillRect(rect, palette.color(QPalette::Highlight));
    } else if (state & kStateHot) {
        painter.fillRect(rect, palette.color(QPalette::Highlight));
        painter.fillRect(rect.adjusted(2, 2, -2, -2), palette.color(QPalette::Base));
    }
    painter.setPen(palette.color((state & kStateSelected) ? QPalette::HighlightedText : QPalette::Text));
    painter.setFont(QApplication::font());
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, QString(QChar(m_character)));
}

const std::vector<KeyboardDlg::Group>& KeyboardDlg::Groups()
{
    // Built once, on the first call; the reference stays good for the rest of the program.
    static const std::vector<Group> groups = {
        {3146, keyboardRange(u'A', u'Z')},
        {3147, keyboardRange(u'a', u'z')},
        {3148, {0x21, 0xA1, 0x3F, 0xBF, 0x3A, 0x3B, 0x2E, 0x2C, 0x22, 0x28, 0x29, 0x5B, 0x5D, 0x7B, 0x7D, 0x26, 0x2D}},
        {3149, keyboardRange(u'0', u'9')},
        {3150, keyboardOthers()},
    };
    return groups;
}

KeyboardDlg::KeyboardDlg(char16_t character, const QImage& picture, QWidget* parent)
    : OUIResizeDlg(IDD, parent), m_character(character), m_picture(picture)
{
}

KeyboardDlg::~KeyboardDlg() = default;

void KeyboardDlg::SetChar(char16_t character)
{
    m_character = character;
    // Writing a new text fires the textChanged handler, which stores the same character again. For
    // 0 the text is empty and the handler ignores it, so m_character stays 0.
    if (m_field)
        m_field->setText(character ? QString(QChar(character)) : QString());
}

BOOL KeyboardDlg::OnInitDialog()
{
    OUIResizeDlg::OnInitDialog();
    QDialog* window = GetDialogWindow();
    m_grid = new OrvexUiGdi::CGridCategoryCtrl;
    m_grid->CreateFromStatic(window, kGridId);
    m_grid->setObjectName(QStringLiteral("keyboard"));
    for (const Group& group : Groups()) {
        auto category = std::make_unique<OrvexUiGdi::CGridCategoryInfo>(LoadResString(group.title));
        category->AddCategoryStyle(kKeyboardCategoryStyle, true);
        category->SetOpen(true);
        category->SetCellWidth(kKeyboardCellSide);
        category->SetCellHeight(kKeyboardCellSide);
        category->SetCellStyle(kKeyboardCellStyle);
        // The grid takes over the category, so the cells go in through the pointer it returns.
        OrvexUiGdi::CGridCategoryInfo* added = m_grid->AddCategory(std::move(category));
        for (const char16_t c : group.characters)
            m_grid->AddCell(std::make_unique<CharacterCell>(c), added);
    }
    m_grid->RecalcScrollbar();
    m_grid->SetNotifyHandler([this](int code, OrvexUiGdi::CGridCategoryCell* cell, QPoint) -> long {
        OnGridNotify(code, cell);
        return 0;
    });
    m_field = qobject_cast<QLineEdit*>(GetDlgItem(kCharacterId));
    if (m_field) {
        m_field->setMaxLength(1);
        // An emptied field keeps the last character.
        QObject::connect(m_field, &QLineEdit::textChanged, window, [this](const QString& text) {
            if (!text.isEmpty())
                m_character = text.at(0).unicode();
        });
    }
    if (auto* noLetter = qobject_cast<QAbstractButton*>(GetDlgItem(kNoLetterId)))
        QObject::connect(noLetter, &QAbstractButton::clicked, window, [this] { OnNoLetter(); });
    // The letter's picture stands on white in the top-left corner.
    if (!m_picture.isNull()) {
        m_pictureLabel = new QLabel(window);
        m_pictureLabel->setObjectName(QStringLiteral("letterPicture"));
        m_pictureLabel->setAutoFillBackground(true);
        QPalette white = m_pictureLabel->palette();
        white.setColor(QPalette::Window, Qt::white);
        m_pictureLabel->setPalette(white);
        m_pictureLabel->setPixmap(QPixmap::fromImage(m_picture));
        m_pictureLabel->setGeometry(kKeyboardPictureMargin, kKeyboardPictureMargin, m_picture.width(), m_picture.height());
        // At the bottom of the stack, the picture cannot cover the grid or the field.
        m_pictureLabel->lower();
        m_pictureLabel->show();
    }
    RzInit(window);
    RzAddWidget(m_grid, kWiden | kHeighten);
    RzAddControl(IDOK, kMoveRight | kMoveDown);
    RzAddControl(IDCANCEL, kMoveRight | kMoveDown);
    RzAddControl(kNoLetterId, kMoveRight | kMoveDown);
    RzAddControl(kCharacterId, kMoveDown);
    // The starting character goes in last, when m_field is set and can show it.
    SetChar(m_character);
    if (m_field)
        m_field->setFocus();
    // FALSE, by the Win32 convention, says that the focus has been set here.
    return FALSE;
}

CharacterCell* KeyboardDlg::FindCell(char16_t character) const
{
    if (!m_grid)
        return nullptr;
    for (int i = 0; i < m_grid->GetRoot().GetCount(); ++i) {
        const auto* group = dynamic_cast<const OrvexUiGdi::CGridCategoryInfo*>(m_grid->GetRoot().GetAt(i));
        // An entry that is no category leaves group null, and its inner loop does not run.
        for (int j = 0; group && j < group->GetCount(); ++j)
            if (auto* cell = dynamic_cast<CharacterCell*>(group->GetAt(j)); cell && cell->GetCharacter() == character)
                return cell;
    }
    return nullptr;
}

void KeyboardDlg::OnGridNotify(int code, OrvexUiGdi::CGridCategoryCell* cell)
{
    const auto* character = dynamic_cast<const CharacterCell*>(cell);
    // The cast also gives null for a null cell, so both a missing cell and one of another type are
    // ignored.
    if (!character)
        return;
    if (code == OrvexUiGdi::CGridCategoryCtrl::kNotifySelectionChanged) {
        SetChar(character->GetCharacter());
    } else if (code == OrvexUiGdi::CGridCategoryCtrl::kNotifyDoubleClick) {
        SetChar(character->GetCharacter());
        OnOK();
    }
}

void KeyboardDlg::OnNoLetter()
{
    // Set directly, so the field keeps its text while the dialog closes with 0.
    m_character = 0;
    OnOK();
}
