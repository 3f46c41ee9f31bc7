#pragma once
// ListPositionField: one position of a list page (where the bullet or number stands, where the tab after it
// stops, where the text starts). It measures the page's line edit in text units (1000 to the point), shows the
// value in the project's unit ("0.5 in"), takes typed values with or without a unit, and puts a spinner beside
// the edit that steps the value; the arrow keys and the wheel step it too. The page hears of each value taken.
#include "platform/common/OCUnit.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class CVantilDoc;
class OUIUnitCtrl;
class QLineEdit;
class QToolButton;
class QWidget;

namespace Lettrix {
class CListAtt;
class CParaAttsFlat;
} // namespace Lettrix

class ListPositionField {
public:
    // Text units, 1000 to the point.
    static constexpr OCUnit::UnitId kTextUnit{OCUnit::kPoints, 1000.0};
    static constexpr double kMaximum = 2147483647.0;

    // Works on edit (not owned); the spinner, a child of the edit's parent, carries spinId. changed runs after a
    // value typed or stepped is taken.
    ListPositionField(QLineEdit* edit, int spinId, std::function<void()> changed);
    ~ListPositionField();
    ListPositionField(const ListPositionField&) = delete;
    ListPositionField& operator=(const ListPositionField&) = delete;

    // The unit a project's list positions show in: its drawing scale's world unit when it is scaled, else its
    // display unit; points without a project.
    static OCUnit::UnitId ShownUnitFor(const CVantilDoc* document);
    void SetShownUnit(const OCUnit::UnitId& unit);

    // Shows the value (text units, held within 0 and kMaximum) without telling the page.
    void SetValue(int textUnits);
    // The value, in text units, after text typed and not yet taken is taken (without telling the page; text
    // that is no measurement is replaced by the last value); none while the field shows nothing.
    std::optional<int> GetValue();
    void SetEnabled(bool enabled);
    // One spinner step: +1 up, -1 down (a tenth of the unit shown, at least a point).
    void Step(int direction);

    QLineEdit* GetEdit() const { return m_edit; }
    QWidget* GetSpinner() const { return m_spinner; }

private:
    void placeSpinner();

    QPointer<QLineEdit> m_edit;
    QPointer<QWidget> m_spinner;
    std::unique_ptr<OUIUnitCtrl> m_unit;
    std::function<void()> m_changed;
    bool m_quiet = false;   // taking typed text for GetValue tells nobody
};

// ListPositions: the three positions a list page edits, in text units: where its label (the bullet or the
// number) stands, where the tab after it stops and where the text starts; with their fields once the page's
// window exists. The page names each field by its control id.
class ListPositions {
public:
    ListPositions(int labelId, int tabId, int textId);
    ~ListPositions();
    ListPositions(const ListPositions&) = delete;
    ListPositions& operator=(const ListPositions&) = delete;

    // Makes the fields on the edits the page gives for the three ids, with spinners carrying spinIds (in the same
    // order), in the unit shown; changed runs after a value typed or stepped is taken.
    void Create(const std::function<QLineEdit*(int id)>& editOf, const std::array<int, 3>& spinIds,
                const OCUnit::UnitId& shown, const std::function<void()>& changed);
    // The field of a control id; null for any other id or before Create.
    ListPositionField* GetField(int id) const;

    // The values into the fields, without telling the page; and what the fields hold into the values.
    void Show();
    void Take();
    void SetEnabled(bool enabled);

    // The label and text positions from a paragraph's indents; without a list its text starts at half an inch
    // at least. The label never stands left of 0.
    void LoadIndents(const Lettrix::CParaAttsFlat& flat, bool listed);
    // Makes the level, placed at the three positions, the paragraph's one list, its label and text positions
    // the paragraph's indents; without a level the paragraph gets no list.
    void SaveList(Lettrix::CParaAttsFlat& flat, Lettrix::CListAtt* level) const;

    int GetLabel() const { return m_values[0]; }
    int GetTab() const { return m_values[1]; }
    int GetText() const { return m_values[2]; }
    // The tab stop, a distance from where the text starts.
    void SetTabAfterText(int distance) { m_values[1] = m_values[2] + distance; }

private:
    std::array<int, 3> m_ids;
    std::array<int, 3> m_values {0, 36000, 36000};
    std::array<std::unique_ptr<ListPositionField>, 3> m_fields;
};
