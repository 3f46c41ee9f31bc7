#pragma once
// TextStylesOptionsManagerPage: a page of the Text Style dialog. The dialog loads every page with the effective
// character and paragraph attributes (LoadGlyphAtts, LoadParaAtts) when the page is made and each time it is
// shown; when the page is left or OK is pressed, the page writes the values it shows into copies of those
// attributes (SaveGlyphAtts, SaveParaAtts) and the dialog keeps what differs as the edit. A page keeps its own
// copy of what it shows, so it can be left and shown again without losing an edit.
#include "platform/ui/PageDlg.h"

#include <QString>
#include <Qt>

#include <functional>
#include <utility>

class CVantilDoc;
class QWidget;
class StoryPreviewChar;
class StoryPreviewPara;
class TextStyleOptionsManager;

namespace Lettrix {
class CGlyphAttsFlat;
class CParaAttsFlat;
} // namespace Lettrix

class TextStylesOptionsManagerPage : public OUIPageDlg {
public:
    // The placeholder of the paragraph pages' preview.
    static constexpr int kParaPreviewId = 5000;

    TextStylesOptionsManagerPage(CVantilDoc* owner, UINT templateId, TextStyleOptionsManager* manager);

    void SetOwner(CVantilDoc* owner) { m_owner = owner; }
    CVantilDoc* GetOwner() const { return m_owner; }
    TextStyleOptionsManager* GetManager() const { return m_manager; }

    // The page's values into the given attributes; the given effective attributes into the page.
    virtual void SaveParaAtts(Lettrix::CParaAttsFlat&) {}
    virtual void LoadParaAtts(const Lettrix::CParaAttsFlat&) {}
    virtual void SaveGlyphAtts(Lettrix::CGlyphAttsFlat&) {}
    virtual void LoadGlyphAtts(const Lettrix::CGlyphAttsFlat&) {}

    // Puts a character preview in the place of the page's placeholder control; null when there is none.
    StoryPreviewChar* CreateCharPreview(int placeholderId);
    // Shows atts in the preview with text, or the font's name when text is empty.
    void UpdateFontPreview(StoryPreviewChar* preview, const Lettrix::CGlyphAttsFlat& atts,
                                  const QString& text = QString());
    // Puts a paragraph preview in the place of the page's placeholder control, refreshed after every edit the
    // page's controls take; null when there is none.
    StoryPreviewPara* CreateParaPreview(int placeholderId);
    StoryPreviewPara* GetParaPreview() const { return m_paraPreview; }
    // The paragraph preview (when the page has one) gets the document's text root the first time, then shows
    // the effective attributes overwritten by this page's values.
    void UpdateParaPreview();
    // Calls changed after every edit a person makes in the page's controls (after the control's own handler).
    void WatchEdits(const std::function<void()>& changed);

    // A control of the page's window as its widget class; null before the window exists or for another class.
    template <class Widget>
    Widget* Control(int id) const
    {
        return qobject_cast<Widget*>(GetDlgItem(id));
    }

private:
    CVantilDoc* m_owner;
    TextStyleOptionsManager* m_manager;
    StoryPreviewPara* m_paraPreview = nullptr;   // a child of the page's window
};

// Length fields of the pages show points and hold text units (1000 to the point); percent fields show a ratio
// times 100. The text of a line edit or of an editable combo's edit.
namespace TextStyleFields {

// What a field holds: nothing (the value is unknown or to be removed), a value, or text it refuses.
enum class Read { Empty, Value, Refused };

// Shows value (text units) in points, or nothing when not known.
void SetUnitInt(QWidget* control, int value, bool known);
// Shows a plain number with up to two decimals, or nothing when not known.
void SetNumber(QWidget* control, double value, bool known);
// Reads a number in the field's shown unit ("12", "12.5", "12 pt", "12%"): Refused for text that is no number
// or lies outside [minimum, maximum]; value is then unchanged.
Read GetNumber(const QWidget* control, double minimum, double maximum, double& value);
// Reads points into text units, rounded to the nearest unit.
Read GetUnitInt(const QWidget* control, double minimumPoints, double maximumPoints, int& value);
// The field's text.
QString FieldText(const QWidget* control);
// Ties a spin button of the page to its number field: each press steps the number by step, kept within the
// range that range gives at that moment (an empty or unreadable field steps from the range's end nearer 0), and
// then finishes the field's edit, so that the page takes the value as if it had been typed. Nothing happens
// when spin is no spin button or field no edit.
void AttachFieldSpin(QWidget* spin, QWidget* field, double step, std::function<std::pair<double, double>()> range);
void AttachFieldSpin(QWidget* spin, QWidget* field, double step, double minimum, double maximum);
// A three-state box: half-checked while the value is unknown.
Qt::CheckState CheckStateOf(bool known, bool on);
void EnableControl(QWidget* control, bool enabled);

} // namespace TextStyleFields
