/*
 * Gives the bullet and numbering subpages a common list preview and common handling of the label's
 * size and colour. Each preview update starts from the manager's attributes, lets the subpage
 * write its own values over them, and then sets level and indents on each of the three sample
 * paragraphs. The size and colour functions treat the font delta as shared: they edit a copy and
 * replace the caller's pointer at the end, so other holders of the old delta see no change.
 */
#include "dialogs/BulletOptionsPage.h"

#include "controls/StoryPreviewPara.h"
#include "dialogs/FillSwatchFlyout.h"
#include "dialogs/TextStyleBulletOptions.h"
#include "dialogs/TextStyleOptionsManager.h"
#include "document/VantilDoc.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/ParaAttsDelta.h"
#include "platform/textengine/ParaAttsFlat.h"
#include "platform/fonts/FontManager.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/ui/OUIColourButton.h"
#include "text/TextFillAtt.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

// A null container is allowed: document and manager are then null as well, and UpdateListPreview
// does nothing.
BulletOptionsPage::BulletOptionsPage(TextStyleBulletOptions* container, UINT templateId)
    : TextStylesOptionsManagerPage(container ? container->GetOwner() : nullptr, templateId,
                                   container ? container->GetManager() : nullptr),
      m_container(container)
{
}

BulletOptionsPage::~BulletOptionsPage() = default;

std::array<int, 3> BulletOptionsPage::SampleLevels(const Lettrix::CParaAttsFlat& flat)
{
    // One is taken off the stored level, but never below 0, so levels 0 and 1 both give index 0.
    const int base = std::max(0, int(flat.Get(Lettrix::ParaIntListLevel)) - 1);
    const Lettrix::CListAtts* list = flat.GetListAtts();
    // The paragraph's own level comes first, then the next two: a stored level of 3 gives 2, 3, 4.
    // Near the deepest level the last index repeats instead of running past kLevels - 1.
    if (list && list->IsMulti())
        return {base, std::min(base + 1, Lettrix::CListAtts::kLevels - 1), std::min(base + 2, Lettrix::CListAtts::kLevels - 1)};
    return {base, base, base};
}

void BulletOptionsPage::UpdateListPreview()
{
    // The sample is made when the page first shows, as every page's is.
    if (!m_container || !m_container->IsShowing())
        return;
    if (!m_listPreview) {
        QWidget* placeholder = GetDlgItem(kListPreviewId);
        CVantilDoc* owner = GetOwner();
        // Nothing is stored on this way out, so a later call tries again to make the preview.
        if (!placeholder || !owner || !owner->GetTextRoot())
            return;
        // The placeholder is the Qt parent and deletes the preview, so the page must not.
        m_listPreview = new StoryPreviewPara(placeholder);
        // One pixel in on each side, so that the placeholder's edge is not covered.
        m_listPreview->setGeometry(placeholder->rect().adjusted(1, 1, -1, -1));
        m_listPreview->SetListSample(true);
        m_listPreview->Attach(owner->GetTextRoot());
        auto font = Lettrix::CGlyphAttsDelta::Make();
        font->Add(Lettrix::GlyphStringFace, QStringLiteral("Arial"));
        font->Add(Lettrix::GlyphIntCharSet, 1);
        font->Add(Lettrix::GlyphIntSize, 10000);
        // Applied only when the preview is made; later updates go through SetGlyphAtts and
        // SetParaAtts.
        m_listPreview->ApplyGlyphDeltaToAll(*font);
        m_listPreview->show();
    }
    TextStyleOptionsManager* manager = GetManager();
    if (!manager)
        return;
    // The order matters: the effective attributes are built first and the subpage's values written
    // over them. The other way round, what the person has just changed would be lost.
    Lettrix::CGlyphAttsFlat glyphs = manager->BuildGlyphAtts();
    SaveGlyphAtts(glyphs);
    Lettrix::CParaAttsFlat paras = manager->BuildParaAtts();
    SaveParaAtts(paras);
    // Set before the loop below, whose deltas then adjust each paragraph on top of these
    // attributes.
    m_listPreview->SetParaAtts(paras);
    m_listPreview->SetGlyphAtts(glyphs, true);

    const Lettrix::CListAtts* list = paras.GetListAtts();
    const std::array<int, 3> levels = SampleLevels(paras);
    for (int i = 0; i < 3; ++i) {
        auto delta = Lettrix::CParaAttsDelta::Make();
        delta->Add(Lettrix::ParaIntListLevel, levels[std::size_t(i)]);
        // Without a list, or without an entry for the level, both indents are set to 0, so none
        // remain from the paragraph attributes.
        const CPtr<Lettrix::CListAtt> level = list ? list->GetAt(levels[std::size_t(i)]) : nullptr;
        delta->Add(Lettrix::ParaIntFirstIndent, level ? level->GetFirstIndent() : 0);
        delta->Add(Lettrix::ParaIntStartIndent, level ? level->GetStartIndent() : 0);
        // Paragraphs 1 to 3 are the samples; the tab-only ones before and after them are not
        // touched.
        m_listPreview->ApplyParaDelta(*delta, i + 1, i + 1);
    }
    m_listPreview->UpdatePreview();
}

// ---- Size and colour ----

void BulletOptionsPage::FillSizeCombo(QComboBox* combo)
{
    if (!combo)
        return;
    combo->clear();
    // The font manager gives sizes in tenths of a point, so 105 is listed as 10.5.
    for (int i = 0; i < OCFontManager::GetNumPtSizes(); ++i)
        combo->addItem(QString::number(OCFontManager::GetPtSize(i) / 10.0));
    // Qt selects the first item added to an empty combo, so the selection and text are cleared to
    // show no size yet.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

void BulletOptionsPage::TakeSizeInto(const QComboBox* combo, CPtr<Lettrix::CGlyphAttsDelta>& font)
{
    int size = 0;
    const TextStyleFields::Read read = TextStyleFields::GetUnitInt(combo, 1.0, 2000.0, size);
    // Leaving before the copy is made keeps the caller's pointer, and so its delta, exactly as it
    // was.
    if (read == TextStyleFields::Read::Refused)
        return;
    // A null font starts from an empty delta. When the field is empty too, the result is an empty
    // delta, no longer null.
    CPtr<Lettrix::CGlyphAttsDelta> copy = font ? font->GetMutable() : Lettrix::CGlyphAttsDelta::Make();
    if (read == TextStyleFields::Read::Value)
        copy->Add(Lettrix::GlyphIntSize, size);
    else
        copy->Remove(Lettrix::GlyphIntSize);
    font = copy->GetShared();
}

void BulletOptionsPage::ShowSize(QComboBox* combo, const Lettrix::CGlyphAttsDelta* font)
{
    if (!combo)
        return;
    // Asks whether the size is present instead of relying on the fallback 0, so that an unset size
    // shows as blank and not as a number.
    const bool known = font && font->Contains(Lettrix::GlyphIntSize);
    TextStyleFields::SetUnitInt(combo, known ? font->Get(Lettrix::GlyphIntSize, 0) : 0, known);
    if (!known && combo->lineEdit())
        combo->lineEdit()->clear();
}

std::optional<COLORREF> BulletOptionsPage::ColourOf(const Lettrix::CGlyphAttsDelta* font)
{
    // The fill attribute may be a text fill or a plain colour attribute, so both types are tried.
    // A text fill is represented by its last colour, and one without a colour counts as none
    // without trying the second type.
    const auto* fill = font ? dynamic_cast<const CTextFillAtt*>(font->Get(Lettrix::GlyphAttFill, {})) : nullptr;
    if (fill) {
        const OrvexGDI::CColour* last = fill->GetFill() ? fill->GetFill()->GetLastColour() : nullptr;
        return last ? std::optional<COLORREF>(last->GetRGB()) : std::nullopt;
    }
    if (const auto* colour = font ? dynamic_cast<const Lettrix::CColorAtt*>(font->Get(Lettrix::GlyphAttFill, {})) : nullptr)
        return colour->GetColour();
    return std::nullopt;
}

void BulletOptionsPage::ShowColour(OUIColourButton* button, const Lettrix::CGlyphAttsDelta* font)
{
    if (!button)
        return;
    if (const std::optional<COLORREF> colour = ColourOf(font))
        button->SetColour(*colour);
    else
        button->SetColourNone();
}

bool BulletOptionsPage::PickColour(QWidget* button, CPtr<Lettrix::CGlyphAttsDelta>& font)
{
    if (!button)
        return false;
    FillSwatchFlyout flyout(true, true);
    flyout.SetDocument(GetOwner());
    const std::optional<COLORREF> current = ColourOf(font.get());
    // The flyout gets the current colour as a new object, or null when the label has none.
    flyout.SetOwner(this, current ? std::make_unique<OrvexGDI::CRGBColour>(*current, QString(), 0, 255) : nullptr);
    // Under the button, its right part.
    const QPoint corner = button->mapToGlobal(QPoint(button->width() - 136, button->height()));
    // The left edge is 136 pixels in from the button's right edge: for a button 150 wide, at x =
    // 14. A button narrower than 136 puts it to the left of the button.
    flyout.TrackFlyout(CPoint(corner.x(), corner.y()), this);
    // Must be asked before the colour: a dismissed flyout changes nothing, whereas a null colour
    // below is a real choice that removes the fill.
    if (flyout.GetLBPressed())
        return false;
    CPtr<Lettrix::CGlyphAttsDelta> copy = font ? font->GetMutable() : Lettrix::CGlyphAttsDelta::Make();
    if (const OrvexGDI::CColour* colour = flyout.GetColour())
        copy->Add(Lettrix::GlyphAttFill, MakePtr<CTextFillAtt>(OrvexGDI::CFillSolid(*colour)).get());
    else
        copy->Remove(Lettrix::GlyphAttFill);
    font = copy->GetShared();
    // True means that a choice was made, even if it is the colour the label already had.
    return true;
}
