/*
 * Writes values into the user settings registry, lets a dialog load them, and compares its members
 * with the values the dialog should accept. Both tests take the registry from StoredSettings, so
 * they share one store, and each must write its keys before calling LoadSettings. The second test
 * also goes the other way, through SaveSettings and a second dialog.
 */
#include "dialogs/ReplicateDlg.h"
#include "dialogs/TransformDlg.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"

#include <gtest/gtest.h>

namespace {

OCRegistry& StoredSettings()
{
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

TEST(StoredDialogValues, ReplicateValuesOutsideTheDialogsRangesAreClamped)
{
    struct Case {
        int rows, columns, gapX, gapY;
        int wantRows, wantColumns, wantGapX, wantGapY;
    };
    // The first row meets four limits: 0 rows become 1, 101 columns become 100, and gaps of
    // 2000000 either way stop at 1656000 either way. The last row lies within the ranges and must
    // pass unchanged.
    const Case kCases[] = {
        {0, 101, 2000000, -2000000, 1, 100, 1656000, -1656000},
        {-5, 0, 0, 0, 1, 1, 0, 0},
        {3, 4, 72000, -36000, 3, 4, 72000, -36000},
    };
    OCRegistry& settings = StoredSettings();
    // Each row writes all four keys, so no value of the row before reaches this dialog.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.rows);
        settings.Set(QStringLiteral("Replicate"), QStringLiteral("Rows"), c.rows);
        settings.Set(QStringLiteral("Replicate"), QStringLiteral("Columns"), c.columns);
        settings.Set(QStringLiteral("Replicate"), QStringLiteral("Space_X"), c.gapX);
        settings.Set(QStringLiteral("Replicate"), QStringLiteral("Space_Y"), c.gapY);
        CReplicateDlg dialog;
        dialog.LoadSettings();
        EXPECT_EQ(dialog.m_rows, c.wantRows);
        EXPECT_EQ(dialog.m_columns, c.wantColumns);
        EXPECT_EQ(dialog.m_gapX, c.wantGapX);
        EXPECT_EQ(dialog.m_gapY, c.wantGapY);
    }
}

TEST(StoredDialogValues, TransformValuesOutsideTheDialogsRangesAreClamped)
{
    OCRegistry& settings = StoredSettings();
    settings.Set(QStringLiteral("UserTransform"), QStringLiteral("Scale"), 0);
    settings.Set(QStringLiteral("UserTransform"), QStringLiteral("Rotation"), 65535);
    settings.Set(QStringLiteral("UserTransform"), QStringLiteral("X"), 99999999);
    settings.Set(QStringLiteral("UserTransform"), QStringLiteral("Y"), -99999999);
    settings.Set(QStringLiteral("UserTransform"), QStringLiteral("Copies"), -3);
    settings.Set(QStringLiteral("UserTransform"), QStringLiteral("ApplyToCopies"), QStringLiteral("garbage"));
    CTransformDlg dialog;
    dialog.LoadSettings();
    // A zero scale would collapse every copy: back to full size.
    EXPECT_EQ(dialog.m_scale, 1.0f);
    // Rotation wraps instead of stopping at a limit: 65535 leaves 29535.
    EXPECT_EQ(dialog.m_rotation, 65535 % 36000);
    EXPECT_EQ(dialog.m_offsetX, CTransformDlg::kMaxOffset);
    EXPECT_EQ(dialog.m_offsetY, -CTransformDlg::kMaxOffset);
    EXPECT_EQ(dialog.m_copies, 0);
    // Unreadable: the default, on.
    EXPECT_EQ(dialog.m_applyToCopies, 1);

    // What is saved reads back as it was.
    dialog.m_scale = -1.5f;
    dialog.m_copies = 4;
    dialog.SaveSettings();
    // A second dialog has to get the values from the registry, not from the first one's members.
    CTransformDlg again;
    again.LoadSettings();
    EXPECT_EQ(again.m_scale, -1.5f);
    EXPECT_EQ(again.m_copies, 4);
}

} // namespace
