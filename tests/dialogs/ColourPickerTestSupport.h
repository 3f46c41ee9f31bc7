#pragma once
// Runs colour selectors under a script in place of the user, with a small document palette.
#include "attributes/FillTable.h"
#include "controls/ColourPaletteCtrl.h"
#include "dialogs/ColourPickerDlg.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/Dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>

#include <functional>

namespace ColourPickerTest {

// Ends a dialog that the script left running, so that a failed script never hangs the test.
constexpr int kScriptDidNotEnd = -2;

class ScriptedColourPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_documentPalette.AddFill(std::make_unique<CFillSolid>(RGB(0, 0, 128), QStringLiteral("Navy")),
                                  QStringLiteral("Navy"));
        m_documentPalette.AddFill(std::make_unique<CFillSolid>(RGB(255, 128, 0), QStringLiteral("Amber")),
                                  QStringLiteral("Amber"));
        m_previousSource = CColourPaletteCtrl::SetDocumentPaletteSource([this] { return &m_documentPalette; });
    }

    void TearDown() override
    {
        CColourPaletteCtrl::SetDocumentPaletteSource(m_previousSource);
        CDialog::SetModalHook(m_previousHook);
    }

    // Every dialog run from now on is handed to script after its OnInitDialog.
    void Script(std::function<void(CColourPickerDlg&)> script)
    {
        CDialog::SetModalHook([script = std::move(script)](CDialog& dialog) {
            auto* picker = dynamic_cast<CColourPickerDlg*>(&dialog);
            ASSERT_TRUE(picker);
            script(*picker);
            if (dialog.GetDialogWindow() && dialog.GetDialogWindow()->result() == 0)
                dialog.EndDialog(kScriptDidNotEnd);
        });
    }

    static void Click(CDialog& dialog, int id)
    {
        auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
        ASSERT_TRUE(button) << id;
        button->click();
    }

    static void ChooseModel(CColourPickerDlg& dialog, int index)
    {
        auto* list = qobject_cast<QComboBox*>(dialog.GetDlgItem(CColourPickerDlg::kModelListId));
        ASSERT_TRUE(list);
        list->setCurrentIndex(index);
    }

    CFillTable m_documentPalette;
    CColourPaletteCtrl::DocumentPaletteSource m_previousSource;
    CDialog::ModalHook m_previousHook = CDialog::SetModalHook({});
};

} // namespace ColourPickerTest
