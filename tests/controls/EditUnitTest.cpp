// The unit edit field, offscreen: typing, stepping, wrapping and committing measurements.
#include "controls/EditUnit.h"

#include "platform/ui/CtrlId.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/OUISpinButtonBuddy.h"
#include "support/InchUnits.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

// m_window owns the edit, the spin button and both buttons, and m_field is only attached to the
// first two. Because m_field is declared after m_window it is destroyed first, while the widgets
// it is attached to still exist.
class EditUnitField : public InchUnitsFixture {
protected:
    void SetUp() override
    {
        InchUnitsFixture::SetUp();
        m_window.setLayout(new QVBoxLayout);
        m_lineEdit = new QLineEdit(&m_window);
        m_spin = new OUISpinButtonBuddy(&m_window);
        m_cancel = new QPushButton(QStringLiteral("Cancel"), &m_window);
        m_ok = new QPushButton(QStringLiteral("OK"), &m_window);
        // The ids set the two buttons apart for the focus tests: moving to the one with kCancelId
        // commits nothing, moving to the one with 1 commits.
        SetDlgCtrlID(m_cancel, CEditUnit::kCancelId);
        SetDlgCtrlID(m_ok, 1);
        for (QWidget* w : {static_cast<QWidget*>(m_lineEdit), static_cast<QWidget*>(m_spin),
                           static_cast<QWidget*>(m_cancel), static_cast<QWidget*>(m_ok)})
            m_window.layout()->addWidget(w);
        m_field.Attach(m_lineEdit);
        m_field.AttachSpin(m_spin);
        m_field.SetNotifyHandler([this](int code) { m_codes.push_back(code); });
    }

    // Replaces the whole text, then delivers press and release straight to the edit. sendEvent
    // returns after handling, so the caller can check text and codes at once, without showing the
    // window or giving it focus.
    void typeAndPress(const QString& text, int key)
    {
        m_lineEdit->setText(text);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(m_lineEdit, &press);
        QApplication::sendEvent(m_lineEdit, &release);
    }

    // Puts the focus in the edit first and lets the events run, because the edit can only lose a
    // focus it really had; only then does it move to the next widget.
    void focusThenMoveTo(QWidget* next)
    {
        // A window an earlier test left shown could take the activation, and with it the focus, mid-way.
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (other != &m_window && other->isVisible())
                other->hide();
        }
        QApplication::processEvents();
        m_window.show();
        m_window.activateWindow();
        // Focus events reach widgets of the active window only, so without this setFocus would
        // merely be remembered.
        QApplication::setActiveWindow(&m_window);
        m_lineEdit->setFocus();
        QApplication::processEvents();
        next->setFocus();
        QApplication::processEvents();
    }

    QWidget m_window;
    QLineEdit* m_lineEdit = nullptr;
    OUISpinButtonBuddy* m_spin = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_ok = nullptr;
    CEditUnit m_field;
    std::vector<int> m_codes;
};

TEST_F(EditUnitField, SpinStepsFollowUnitAndPrecision)
{
    struct Case {
        int unit;
        int precision;
        // In the field's internal units: 72000 to the inch, 1000 to the point, 100 to the degree.
        // A tenth of a centimetre is thus 72000 / 25.4, about 2834.65.
        double step;
    };
    const Case cases[] = {
        {0, 2, 72000.0 / 25.4},   // a tenth of a centimetre
        {2, 1, 72000.0 / 25.4},   // one millimetre
        {2, 2, 7200.0 / 25.4},    // a tenth of a millimetre
        {1, 3, 7200.0},           // a tenth of an inch
        {3, 0, 1000.0},           // one point
        {8, 0, 100.0},            // one degree
        {8, 2, 10.0},             // a tenth of a degree
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        m_field.SetUnit(c.unit, c.precision);
        EXPECT_NEAR(m_field.GetSpinStep(), c.step, 0.01);
    }
}

TEST_F(EditUnitField, TidyStepsRoundUpToAFriendlyDisplayValue)
{
    m_field.SetUnit(1, 2);   // inches
    // 0.3 in is 21600 and becomes 0.5 in, 36000. The negative step below is rounded by its size
    // and keeps its sign, so it grows away from zero too.
    m_field.SetStep(0.3 * 72000.0);
    EXPECT_NEAR(m_field.GetSpinStep(), 0.5 * 72000.0, 1e-6);
    m_field.SetStep(-0.3 * 72000.0);
    EXPECT_NEAR(m_field.GetSpinStep(), -0.5 * 72000.0, 1e-6);
    // 150 inches comes back as it went in, not raised to a rounder figure.
    m_field.SetStep(150 * 72000.0);
    EXPECT_NEAR(m_field.GetSpinStep(), 150 * 72000.0, 1e-6);
}

TEST_F(EditUnitField, DegreesWrapPastAFullTurn)
{
    m_field.SetUnit(8, 0);
    EXPECT_FALSE(m_field.IsWrapping());   // the default range stops short of a full turn
    CDataExchange loading(nullptr, FALSE);
    // At 100 to the degree a full turn is 36000, so 0 to 35999 covers it exactly once and turns
    // wrapping on.
    m_field.SetRange(&loading, 0, 35999);
    ASSERT_TRUE(m_field.IsWrapping());
    // One step below the turn: the next step of 100 makes 36000, which is the same angle as 0.
    m_field.SetValue(35900);
    EXPECT_EQ(m_lineEdit->text(), QStringLiteral("359 °"));

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 2), QPointF(4, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 2), QPointF(4, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // The window is not shown here, so the button gets its size by hand; with a height of 22 the
    // press at y = 2 lands in the upper half and steps up.
    m_spin->resize(16, 22);
    QApplication::sendEvent(m_spin, &press);
    EXPECT_TRUE(m_field.IsSpinning());
    double value = -1;
    // The stepped value can be read while the button is still down; reading it does not commit it,
    // as the last check of this test shows.
    EXPECT_TRUE(m_field.GetValue(value));
    EXPECT_EQ(m_lineEdit->text(), QStringLiteral("0 °"));
    QApplication::sendEvent(m_spin, &release);
    EXPECT_FALSE(m_field.IsSpinning());
    EXPECT_EQ(m_codes, (std::vector<int>{CEditUnit::kNotifyChanged, CEditUnit::kNotifyChanged,
                                         CEditUnit::kNotifyFinal}));
    // Spinning leaves the last committed value alone.
    EXPECT_EQ(m_field.GetLastValue(), 35900);
}

TEST_F(EditUnitField, DownStepWrapsAndAnUnwrappedFieldClamps)
{
    m_field.SetUnit(8, 0);
    CDataExchange loading(nullptr, FALSE);
    m_field.SetRange(&loading, 0, 35999);
    m_field.SetValue(0);
    // From 0 a step of 100 down passes the lower end and comes round to 35900.
    m_field.OnSpin(OUISpinButtonBuddy::kLineDown);
    EXPECT_EQ(m_lineEdit->text(), QStringLiteral("359 °"));

    // The same field turns from an angle into a length. Its range of one inch does not wrap, so a
    // step up from 72000 stays at 72000.
    m_field.SetUnit(1, 2);
    m_field.SetRange(&loading, 0, 72000);
    m_field.SetValue(72000);
    m_field.OnSpin(OUISpinButtonBuddy::kLineUp);
    EXPECT_EQ(m_lineEdit->text(), QStringLiteral("1.00 in"));
}

TEST_F(EditUnitField, CommittedTextReturnsAsTheFieldsUnitOrTheLastValidValue)
{
    m_field.SetUnit(0, 2);
    // 720000 is ten inches, so the 11 in typed below, 792000, falls outside.
    m_field.SetRange(nullptr, 0, 720000);
    m_field.SetValue(36000);
    struct Case {
        const char* typed;
        const char* shown;
    };
    // The order of the rows matters, since all share one field. "1 in" commits 72000, which the
    // three bad entries after it bring back as 2.54 cm; "1 cm" then becomes the value that the
    // long number falls back to.
    const Case cases[] = {
        {"1 in", "2.54 cm"},
        {"abc", "2.54 cm"},            // garbage: the last valid value returns
        {"11 in", "2.54 cm"},          // out of range
        {"5 °", "2.54 cm"},            // not a length
        {"1 cm", "1.00 cm"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890", "1.00 cm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_codes.clear();
        typeAndPress(QString::fromUtf8(c.typed), Qt::Key_Return);
        EXPECT_EQ(m_lineEdit->text(), QString::fromUtf8(c.shown));
        // Both codes come from the key, not from setText: FocusToCancelCommitsNothing also sets
        // the text and finds no codes.
        EXPECT_EQ(m_codes, (std::vector<int>{CEditUnit::kNotifyChanged, CEditUnit::kNotifyFinal}));
    }
}

TEST_F(EditUnitField, ValuesOutsideTheRangeShowNotApplicable)
{
    m_field.SetUnit(1, 2);
    m_field.SetRange(nullptr, 0, 72000);
    m_field.SetValue(36000);
    m_field.SetValue(90000);
    EXPECT_EQ(m_lineEdit->text(), QStringLiteral("N/A"));
    EXPECT_EQ(m_field.GetLastValue(), 36000);
    double value = 0;
    // A failed read still fills in the last valid value, so callers must look at the result to
    // tell the two apart.
    EXPECT_FALSE(m_field.GetValue(value));
    EXPECT_EQ(value, 36000);
}

TEST_F(EditUnitField, FocusToCancelCommitsNothing)
{
    m_field.SetUnit(1, 2);
    m_field.SetRange(nullptr, 0, 720000);
    m_field.SetValue(36000);
    m_lineEdit->setText(QStringLiteral("2 in"));
    focusThenMoveTo(m_cancel);
    // Without this the checks below would also pass if the focus had not moved at all.
    ASSERT_EQ(QApplication::focusWidget(), m_cancel);
    EXPECT_TRUE(m_codes.empty());
    EXPECT_EQ(m_lineEdit->text(), QStringLiteral("2 in"));
    EXPECT_EQ(m_field.GetLastValue(), 36000);
}

TEST_F(EditUnitField, FocusElsewhereCommits)
{
    m_field.SetUnit(1, 2);
    m_field.SetRange(nullptr, 0, 720000);
    m_field.SetValue(36000);
    // A bare number takes the field's own unit: 2 inches, or 2 * 72000 = 144000.
    m_lineEdit->setText(QStringLiteral("2"));
    focusThenMoveTo(m_ok);
    EXPECT_EQ(m_lineEdit->text(), QStringLiteral("2.00 in"));
    EXPECT_EQ(m_field.GetLastValue(), 144000);
}

TEST_F(EditUnitField, ArrowKeysSpinUntilReleased)
{
    m_field.SetUnit(3, 0);
    m_field.SetRange(nullptr, 0, 72000);
    m_field.SetValue(3000);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(m_lineEdit, &up);
    // A second press without a release between, as a held key repeats: 3000 goes to 4000 and then
    // 5000, and the spin goes on until the release.
    QApplication::sendEvent(m_lineEdit, &up);
    EXPECT_TRUE(m_field.IsSpinning());
    EXPECT_EQ(m_lineEdit->text(), QStringLiteral("5 pt"));
    QApplication::sendEvent(m_lineEdit, &release);
    EXPECT_FALSE(m_field.IsSpinning());
    EXPECT_EQ(m_codes.back(), CEditUnit::kNotifyFinal);
}

TEST_F(EditUnitField, SpinButtonFollowsTheEdit)
{
    // Qt counts a child that was not yet shown as hidden, so without this the last check would
    // pass by itself.
    m_window.show();
    m_lineEdit->setEnabled(false);
    EXPECT_FALSE(m_spin->isEnabled());
    m_lineEdit->setEnabled(true);
    EXPECT_TRUE(m_spin->isEnabled());
    m_lineEdit->hide();
    EXPECT_TRUE(m_spin->isHidden());
}

} // namespace
