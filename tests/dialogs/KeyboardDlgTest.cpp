// The letter picker: its five groups of characters, and what the person's choices return.
#include "dialogs/KeyboardDlg.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// Runs the picker with the person's doing in place of the user; the result of DoModal.
int RunPicker(KeyboardDlg& dialog, const std::function<void(KeyboardDlg&)>& person)
{
    // The person's steps get the dialog that was passed in, already of its own type, so the hook's
    // argument needs no cast.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) { person(dialog); });
    const int result = dialog.DoModal();
    // The hook refers to this call's parameters and would point at nothing after the return, so
    // the previous one goes back first.
    CDialog::SetModalHook(previous);
    return result;
}

} // namespace

TEST(KeyboardDlg, TheGridHoldsFiveGroupsOfDistinctCharacters)
{
    const std::vector<KeyboardDlg::Group>& groups = KeyboardDlg::Groups();
    ASSERT_EQ(groups.size(), 5u);
    const size_t counts[] = {26, 26, 17, 10, 66};
    std::set<char16_t> all;
    for (size_t i = 0; i < groups.size(); ++i) {
        // The titles are consecutive string numbers, from 3146 for the first group to 3150 for the
        // fifth.
        EXPECT_EQ(groups[i].title, 3146u + i);
        EXPECT_EQ(groups[i].characters.size(), counts[i]) << i;
        all.insert(groups[i].characters.begin(), groups[i].characters.end());
    }
    // A set keeps one of each character, so it reaches the full 145 only if none is repeated
    // within a group or between two.
    EXPECT_EQ(all.size(), 26u + 26 + 17 + 10 + 66) << "no character stands in two places";
    EXPECT_EQ(groups[4].characters.front(), u'\u00C0');
    EXPECT_EQ(groups[4].characters.back(), u'@');
    // The range of accented letters is not taken whole: the Eth at U+00D0 and the multiplication
    // sign at U+00D7 are left out.
    EXPECT_EQ(all.count(u'\u00D0'), 0u);
    EXPECT_EQ(all.count(u'\u00D7'), 0u);
}

TEST(KeyboardDlg, WhatThePersonDoesIsWhatComesBack)
{
    // Each row gives the starting character, the steps, the result of DoModal and the character
    // returned, where 0 means none. A grid notice of 0 only selects the cell, so OK must follow; a
    // notice of 2 also closes the dialog. No Letter ends with IDOK and 0, which sets it apart from
    // Cancel.
    const struct {
        const char* name;
        char16_t start;
        std::function<void(KeyboardDlg&)> person;
        int result;
        char16_t chosen;
    } cases[] = {
        {"OK without a choice", 0, [](KeyboardDlg& d) { d.OnOK(); }, IDOK, 0},
        {"a typed character", 0, [](KeyboardDlg& d) { d.GetField()->setText(QStringLiteral("Q")); d.OnOK(); }, IDOK, u'Q'},
        {"a second character is refused", 0,
         [](KeyboardDlg& d) {
             d.GetField()->setText(QStringLiteral("Q"));
             // insert() obeys the field's limit as typing does, so the R is dropped and the Q
             // stays.
             d.GetField()->insert(QStringLiteral("R"));
             EXPECT_EQ(d.GetField()->text(), QStringLiteral("Q"));
             d.OnOK();
         },
         IDOK, u'Q'},
        {"clearing the field keeps the last choice", u'K', [](KeyboardDlg& d) { d.GetField()->clear(); d.OnOK(); }, IDOK, u'K'},
        {"a cell selected", 0, [](KeyboardDlg& d) { d.OnGridNotify(0, d.FindCell(u'7')); d.OnOK(); }, IDOK, u'7'},
        {"a cell activated closes", 0, [](KeyboardDlg& d) { d.OnGridNotify(2, d.FindCell(u'\u00E9')); }, IDOK, u'\u00E9'},
        {"No Letter", u'A', [](KeyboardDlg& d) { d.OnNoLetter(); }, IDOK, 0},
        {"Cancel", 0, [](KeyboardDlg& d) { d.GetField()->setText(QStringLiteral("Z")); d.OnCancel(); }, IDCANCEL, u'Z'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardDlg dialog(c.start, QImage(), nullptr);
        EXPECT_EQ(RunPicker(dialog, [&](KeyboardDlg& d) {
                      ASSERT_NE(d.GetField(), nullptr);
                      // A start of 0 must show as an empty field, not as a null character.
                      EXPECT_EQ(d.GetField()->text(), c.start ? QString(QChar(c.start)) : QString());
                      c.person(d);
                  }),
                  c.result);
        // The character is part of the answer only after OK, so it is not compared for the
        // cancelled row.
        if (c.result == IDOK)
            EXPECT_EQ(dialog.GetChar(), c.chosen);
    }
}

TEST(KeyboardDlg, TheLettersPictureStandsInTheTopLeftCornerOnlyWhenThereIsOne)
{
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    for (const bool withPicture : {true, false}) {
        SCOPED_TRACE(withPicture);
        // An empty QImage is how a caller says that there is no picture.
        KeyboardDlg dialog(0, withPicture ? picture : QImage(), nullptr);
        RunPicker(dialog, [&](KeyboardDlg& d) {
            // findChild gives null when no label has that name, so the same lookup serves both
            // cases.
            auto* shown = d.GetDialogWindow()->findChild<QLabel*>(QStringLiteral("letterPicture"));
            EXPECT_EQ(shown != nullptr, withPicture);
            // The label has exactly the picture's 40x30 size, 10 pixels in from the left and the
            // top, so the picture is not scaled.
            if (shown)
                EXPECT_EQ(shown->geometry(), QRect(10, 10, 40, 30));
            d.OnCancel();
        });
    }
}
