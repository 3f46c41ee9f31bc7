// The flat combo box: its edit part comes from the subclass's factory and goes back to it with the window.
#include "platform/ui/OUIFlatComboBox.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Marks the field the base factory makes and counts its return, so a test can tell the combo uses
// and gives back that very field.
class MarkedFlatCombo : public OUIFlatComboBox {
public:
    QLineEdit* made = nullptr;
    int returned = 0;

protected:
    QLineEdit* CreateEditField(QComboBox& box) override
    {
        made = OUIFlatComboBox::CreateEditField(box);
        made->setObjectName(QStringLiteral("marked"));
        return made;
    }
    void DestroyEditField(QLineEdit* field) override
    {
        if (field == made)
            ++returned;
    }
};

} // namespace

TEST(FlatCombo, TheEditPartComesFromTheFactoryAndHasNoFrame)
{
    MarkedFlatCombo combo;
    ASSERT_TRUE(combo.Create(nullptr, QString(), 0, RECT{0, 0, 80, 20}, nullptr, 0));
    ASSERT_NE(combo.GetComboBox(), nullptr);
    EXPECT_EQ(combo.GetEditField(), combo.made);
    EXPECT_EQ(combo.GetEditField()->objectName(), QStringLiteral("marked"));
    EXPECT_FALSE(combo.GetComboBox()->hasFrame());
    EXPECT_TRUE(combo.GetComboBox()->isEditable());
    // The count is read while combo still exists. A return left to the base destructor would come
    // too late, as virtual calls there no longer reach this override.
    combo.DestroyWindow();
    EXPECT_EQ(combo.returned, 1);
}
