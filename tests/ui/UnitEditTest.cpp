#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPUnitEdit.h"

#include "platform/common/OCUnit.h"
#include "platform/uicore/CmdTarget.h"
#include "platform/uicore/CmdUI.h"
#include "support/QtPrinters.h"
#include "support/VerifyRecorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>

#include <vector>

namespace {

// An angle field as the context toolbar has it: degrees, wrapping at a full turn.
struct AngleField {
    AngleField() : ctrl(&edit)
    {
        ctrl.Initialise(1.0, 0.0, 359.0, 10.0, OCUnit::kDegrees);
        ctrl.SetNotifyHandler([this](int code) { told.push_back(code); });
    }
    double Value() const
    {
        OCUnit value;
        ctrl.GetValue(value);
        return value.GetValue(OCUnit::kDegrees);
    }
    bool Type(const QString& text)
    {
        edit.setText(text);
        return ctrl.Commit();
    }

    QLineEdit edit;
    OUIUnitCtrl ctrl;
    std::vector<int> told;
};

TEST(UnitEditTest, TypedAnglesAreReadWrappedOrRefused)
{
    struct Case {
        const char* typed;
        bool accepted;
        double degrees;
    };
    const Case cases[] = {
        {"45", true, 45.0},       {"45 \u00B0", true, 45.0}, {"405", true, 45.0},  {"-90", true, 270.0},
        {"360", true, 0.0},       {"12.5", true, 12.5},      {"abc", false, 10.0}, {"", false, 10.0},
        {"3 cm", false, 10.0},    {"4x5", false, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        AngleField field;
        EXPECT_EQ(field.Type(QString::fromUtf8(c.typed)), c.accepted);
        EXPECT_DOUBLE_EQ(field.Value(), c.degrees);
        // A commit tells the owner once; refused text tells nobody and shows the last value again.
        EXPECT_EQ(field.told.size(), c.accepted ? 1u : 0u);
        if (!c.accepted) {
            EXPECT_EQ(field.edit.text(), OCUnit(10.0, OCUnit::kDegrees).Format({OCUnit::kDegrees, 1.0}, 0, 2));
        }
    }
}

TEST(UnitEditTest, UnchangedTextCommitsSilentlyAndStepsTrack)
{
    AngleField field;
    EXPECT_TRUE(field.ctrl.Commit());
    EXPECT_TRUE(field.told.empty());
    field.ctrl.Step(-15);
    EXPECT_DOUBLE_EQ(field.Value(), 355.0);
    EXPECT_EQ(field.told, std::vector<int>{OUIUnitCtrl::kNotifyTracking});
    // The end of the steps is a commit, though the text is what the steps showed.
    EXPECT_TRUE(field.ctrl.Commit());
    EXPECT_EQ(field.told, (std::vector<int>{OUIUnitCtrl::kNotifyTracking, OUIUnitCtrl::kNotifyCommitted}));
}

TEST(UnitEditTest, RangedFieldsHoldTheValueInside)
{
    struct Case {
        const char* name;
        int unit;
        double minimum;
        double maximum;
        const char* typed;
        double value;
    };
    const Case cases[] = {
        {"count above", OCUnit::kWholeNumber, 1.0, 100.0, "250", 100.0},
        {"count below", OCUnit::kWholeNumber, 1.0, 100.0, "-3", 1.0},
        // An angle range short of a whole turn is a range, not a dial.
        {"shear angle", OCUnit::kDegrees, -89.0, 89.0, "120", 89.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit edit;
        OUIUnitCtrl ctrl(&edit);
        ctrl.Initialise(1.0, c.minimum, c.maximum, 5.0, c.unit);
        EXPECT_FALSE(ctrl.IsWrapping());
        edit.setText(QString::fromLatin1(c.typed));
        EXPECT_TRUE(ctrl.Commit());
        OCUnit value;
        ctrl.GetValue(value);
        EXPECT_DOUBLE_EQ(value.GetValue(), c.value);
    }
}

// Writes down the notifications that reach it under control 2600.
class UnitEditTarget : public CCmdTarget {
public:
    std::vector<UINT> codes;
    std::vector<double> values;

protected:
    void OnNotify(NMHDR* header, LRESULT*)
    {
        codes.push_back(header->code);
        auto* edit = dynamic_cast<CXTPUnitEdit*>(reinterpret_cast<NMXTPCONTROL*>(header)->pControl);
        OCUnit value;
        if (edit && edit->GetUnitCtrl()->GetValue(value))
            values.push_back(value.GetValue(OCUnit::kDegrees));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(UnitEditTarget, CCmdTarget)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, 2600, &UnitEditTarget::OnNotify)
    ON_NOTIFY(0, 2600, &UnitEditTarget::OnNotify)
END_MESSAGE_MAP()

TEST(UnitEditTest, BarFieldSendsExecuteAndTrackingToItsTarget)
{
    CXTPUnitEdit::RegisterClass();
    std::unique_ptr<CXTPControl> made = CXTPControlFactory::Create("CXTPUnitEdit");
    auto* edit = dynamic_cast<CXTPUnitEdit*>(made.get());
    ASSERT_NE(edit, nullptr);
    edit->SetID(2600);
    const int params[7] = {1, 1, 0, 359, OCUnit::kDegrees, 0, 0};
    edit->Init(RECT{0, 0, 0, 0}, params);
    UnitEditTarget target;
    edit->SetNotifyTarget(&target);

    // A quiet value tells nobody.
    edit->SetValue(OCUnit(10.0, OCUnit::kDegrees), true);
    EXPECT_TRUE(target.codes.empty());
    edit->GetUnitCtrl()->Step(1);
    edit->GetEdit()->setText(QStringLiteral("45"));
    edit->GetUnitCtrl()->Commit();
    EXPECT_EQ(target.codes, (std::vector<UINT>{CXTPUnitEdit::kNotifyTracking, CXTPUnitEdit::kNotifyExecute}));
    EXPECT_EQ(target.values, (std::vector<double>{11.0, 45.0}));
    EXPECT_FALSE(edit->GetDroppedState());
}

// Fills control 2600 from its update handler the way a context bar shows the selection's value, telling as a
// commit would (the echo a bar must never pass on).
class UnitEditFillingTarget : public UnitEditTarget {
public:
    double shown = 30.0;

protected:
    void OnUpdate(CCmdUI* ui)
    {
        ui->Enable(TRUE);
        if (auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(ui)))
            edit->SetValue(OCUnit(shown, OCUnit::kDegrees), false);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(UnitEditFillingTarget, UnitEditTarget)
    ON_UPDATE_COMMAND_UI(2600, &UnitEditFillingTarget::OnUpdate)
END_MESSAGE_MAP()

TEST(UnitEditTest, AValueItsUpdateHandlerShowsIsNeverCommittedBack)
{
    CXTPUnitEdit::RegisterClass();
    std::unique_ptr<CXTPControl> made = CXTPControlFactory::Create("CXTPUnitEdit");
    auto* edit = dynamic_cast<CXTPUnitEdit*>(made.get());
    ASSERT_NE(edit, nullptr);
    edit->SetID(2600);
    const int params[7] = {1, 1, 0, 359, OCUnit::kDegrees, 0, 0};
    edit->Init(RECT{0, 0, 0, 0}, params);
    UnitEditFillingTarget target;
    edit->SetNotifyTarget(&target);

    for (const double shown : {30.0, 0.0, 200.0}) {
        target.shown = shown;
        edit->UpdateThrough(&target, TRUE);
        EXPECT_EQ(edit->GetEdit()->text(), OCUnit(shown, OCUnit::kDegrees).Format({OCUnit::kDegrees, 1.0}, 0, 2));
    }
    EXPECT_TRUE(target.codes.empty()) << "an update pass filled the field and committed it";
    EXPECT_FALSE(edit->IsUpdating());

    // Outside its update the field tells as before: what the person types is committed.
    edit->GetEdit()->setText(QStringLiteral("45"));
    edit->GetUnitCtrl()->Commit();
    EXPECT_EQ(target.codes, (std::vector<UINT>{CXTPUnitEdit::kNotifyExecute}));
    EXPECT_EQ(target.values, (std::vector<double>{45.0}));
}

// Takes every control off its bar as a value is committed, as a tool rebuilds its context bar then.
class UnitEditRebuildingTarget : public CCmdTarget {
public:
    CXTPToolBar* bar = nullptr;
    int commits = 0;

protected:
    void OnExecute(NMHDR*, LRESULT*)
    {
        ++commits;
        bar->GetControls()->RemoveAll();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(UnitEditRebuildingTarget, CCmdTarget)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, 2600, &UnitEditRebuildingTarget::OnExecute)
END_MESSAGE_MAP()

void UnitEditPress(QWidget* widget, Qt::Key key, const QString& text = QString())
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &up);
}

TEST(UnitEditTest, AFieldWhoseEnterRebuildsItsBarOutlivesItsOwnKeyAndGoesOnceTheLoopIsBack)
{
    CXTPUnitEdit::RegisterClass();
    CXTPToolBar bar;
    std::unique_ptr<CXTPControl> made = CXTPControlFactory::Create("CXTPUnitEdit");
    auto* edit = dynamic_cast<CXTPUnitEdit*>(made.get());
    ASSERT_NE(edit, nullptr);
    edit->SetID(2600);
    const int params[7] = {1, 1, 1, 200, 0, 0, 0};
    edit->Init(RECT{0, 0, 0, 0}, params);
    UnitEditRebuildingTarget target;
    target.bar = &bar;
    edit->SetNotifyTarget(&target);
    bar.GetControls()->Add(std::move(made));
    bar.GetToolBar()->show();
    const QPointer<QLineEdit> field = edit->GetEdit();
    ASSERT_TRUE(field->isVisible());

    field->selectAll();
    UnitEditPress(field, Qt::Key_1, QStringLiteral("1"));
    UnitEditPress(field, Qt::Key_0, QStringLiteral("0"));
    UnitEditPress(field, Qt::Key_Return);
    EXPECT_EQ(target.commits, 1);
    EXPECT_EQ(bar.GetControls()->GetCount(), 0);
    ASSERT_FALSE(field.isNull()) << "the field was deleted inside its own key event";
    EXPECT_FALSE(field->isVisible());

    // Off its bar, what the field still sees before it goes is no commit.
    UnitEditPress(field, Qt::Key_2, QStringLiteral("2"));
    UnitEditPress(field, Qt::Key_Return);
    EXPECT_EQ(target.commits, 1);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(field.isNull()) << "the control taken off its bar stays";
}

TEST(UnitEditTest, BarRowWithAUnitTheUnitsModuleLacksShowsWholeNumbers)
{
    VerifyRecorder checks;
    CXTPUnitEdit edit;
    const int params[7] = {1, 1, 0, 360, 22, 0, 0};
    edit.Init(RECT{0, 0, 0, 0}, params);
    edit.GetEdit()->setText(QStringLiteral("42"));
    EXPECT_TRUE(edit.GetUnitCtrl()->Commit());
    OCUnit value;
    edit.GetUnitCtrl()->GetValue(value);
    EXPECT_EQ(value.GetType(), OCUnit::kWholeNumber);
    EXPECT_DOUBLE_EQ(value.GetValue(), 42.0);
    EXPECT_EQ(checks.Count(), 0);
}

} // namespace

TEST(UnitEditTest, ALengthFieldShowsAndReadsItsScaleWhileItsValueStaysInItsOwnUnit)
{
    // A bar row of unit kind 5 (the program's own length unit), as the coordinate fields have it.
    CXTPUnitEdit field;
    const int params[7] = {1, 0, -2147483647, 2147483647, OCUnit::kInternal, 1, 0};
    field.Init(RECT{0, 0, 80, 0}, params);
    QLineEdit* edit = field.GetUnitCtrl()->GetEdit();
    const double oneCentimetre = 72000.0 / 2.54;
    struct Case {
        OCUnit::UnitId scale;
        const char* shown;
    };
    // One centimetre on the page: unscaled, at 1 cm to 100 cm, and at one inch to ten feet.
    const Case cases[] = {{{OCUnit::kCentimetres, 1.0}, "1 cm"},
                          {{OCUnit::kCentimetres, 100.0}, "100 cm"},
                          {{OCUnit::kFeet, 120.0}, "3.94 ft"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(field.SetScale(c.scale));
        field.SetValue(OCUnit(oneCentimetre, OCUnit::kInternal), true);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        OCUnit value;
        ASSERT_TRUE(field.GetUnitCtrl()->GetValue(value));
        EXPECT_EQ(value.GetType(), OCUnit::kInternal);
        EXPECT_NEAR(value.GetValue(), oneCentimetre, 1e-6);
    }
    // Typed lengths are in the scale, with or without its unit's name.
    ASSERT_TRUE(field.SetScale({OCUnit::kCentimetres, 100.0}));
    edit->setText(QStringLiteral("50"));
    ASSERT_TRUE(field.GetUnitCtrl()->Commit());
    OCUnit typed;
    field.GetUnitCtrl()->GetValue(typed);
    EXPECT_NEAR(typed.GetValue(), oneCentimetre / 2.0, 1e-6);
    edit->setText(QStringLiteral("200 cm"));
    ASSERT_TRUE(field.GetUnitCtrl()->Commit());
    field.GetUnitCtrl()->GetValue(typed);
    EXPECT_NEAR(typed.GetValue(), oneCentimetre * 2.0, 1e-6);

    // A scale that is no length, or has no size, changes nothing.
    EXPECT_FALSE(field.SetScale({OCUnit::kDegrees, 1.0}));
    EXPECT_FALSE(field.SetScale({OCUnit::kCentimetres, 0.0}));
    EXPECT_EQ(field.GetUnitCtrl()->GetShownUnit(), (OCUnit::UnitId{OCUnit::kCentimetres, 100.0}));
    // An angle field takes no scale.
    CXTPUnitEdit angle;
    const int angleParams[7] = {1, 1, 0, 359, OCUnit::kDegrees, 0, 0};
    angle.Init(RECT{0, 0, 85, 0}, angleParams);
    EXPECT_FALSE(angle.SetScale({OCUnit::kCentimetres, 100.0}));
}
