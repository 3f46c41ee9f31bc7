/*
 * Keeps one chosen preset index, which loading derives from the paragraph, a thumbnail click
 * changes and saving turns back into list, indents, restart flag and level. Index 0 stands for no
 * list and -1 for a list that equals no preset, in which case saving leaves the paragraph alone.
 * Such a list is held in m_currentList until a click decides whether it replaces a preset. Loading
 * can happen before the thumbnails exist: they are built on the first OnSetActive, and until then
 * only the members are updated.
 */
#include "dialogs/TextStyleBulletPresets.h"

#include "controls/StoryPreviewButton.h"
#include "dialogs/BulletPresetThumbnail.h"
#include "dialogs/TextStyleOptionsManager.h"
#include "document/VantilDoc.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/ParaAttsDelta.h"
#include "platform/textengine/ParaAttsFlat.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>

namespace {

// Null when the delta holds no list or an attribute of another type, so callers must test the
// result.
const Lettrix::CListAtts* presetListOf(const Lettrix::CParaAttsDelta& delta)
{
    return dynamic_cast<const Lettrix::CListAtts*>(delta.Get(Lettrix::ParaAttList, nullptr));
}

bool firstLevelIsNumber(const Lettrix::CListAtts* list)
{
    const CPtr<Lettrix::CListAtt> first = list ? list->GetAt(0) : nullptr;
    return first && first->GetType() == Lettrix::ParaList::Number;
}

} // namespace

// Passes a double click on a thumbnail to the page.
class TextStyleBulletPresets::DoubleClicks : public QObject {
public:
    DoubleClicks(TextStyleBulletPresets& page, int index, QObject* parent)
        : QObject(parent), m_page(page), m_index(index)
    {
    }
    // Returning true consumes the double click, so the button does not also handle it as another
    // press. Other events pass through.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_page.DoubleClickThumbnail(m_index);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TextStyleBulletPresets& m_page;
    int m_index;
};

TextStyleBulletPresets::TextStyleBulletPresets(TextStyleBulletOptions* container, int kind)
    : BulletOptionsPage(container, kTemplateId), m_set(kind)
{
}

TextStyleBulletPresets::~TextStyleBulletPresets() = default;

// ---- Thumbnails ----

void TextStyleBulletPresets::makeThumbnails()
{
    CVantilDoc* owner = GetOwner();
    QWidget* page = GetWidget();
    if (!owner || !owner->GetTextRoot() || !page)
        return;
    // The group's ids are the preset indexes, which lets showValues find the button to check by
    // comparing ids with m_index.
    m_group = new QButtonGroup(page);
    m_group->setExclusive(true);
    const bool bullets = GetKind() == 0;
    for (int i = 0; i < CListPresetSet::kPresetCount; ++i) {
        QWidget* cell = GetDlgItem(kCellIds[i]);
        if (!cell)
            continue;
        // The button takes over the geometry of the template's placeholder, which is then hidden.
        // A missing placeholder leaves a null entry in m_thumbnails, and drawThumbnail skips it.
        auto* button = new StoryPreviewButton(page);
        button->Build(owner->GetTextRoot());
        button->SetFlowBox(bullets ? QRectF(0, 0, 80000, 55000) : QRectF(0, 0, 110000, 75000));
        button->SetSampleText(QStringLiteral("\t\r\t"), 3, bullets ? 2 : 3);
        button->setGeometry(cell->geometry());
        button->setCheckable(true);
        // The filter is a child of the button and is deleted with it.
        button->installEventFilter(new DoubleClicks(*this, i, button));
        cell->hide();
        button->show();
        m_group->addButton(button, i);
        QObject::connect(button, &QAbstractButton::clicked, button, [this, i] { ClickThumbnail(i); });
        m_thumbnails[std::size_t(i)] = button;
        drawThumbnail(i);
    }
}

void TextStyleBulletPresets::drawThumbnail(int index)
{
    StoryPreviewButton* button = index >= 0 && index < CListPresetSet::kPresetCount ? m_thumbnails[std::size_t(index)]
                                                                                    : nullptr;
    // An index out of range, a thumbnail not built yet and a missing preset all end in a null
    // preset here, so callers need not check first.
    const CPtr<Lettrix::CParaAttsDelta> preset = button ? m_set.GetPreset(index) : nullptr;
    if (!preset)
        return;
    button->ApplyParaDeltaToAll(*BulletPresetThumbnail(*preset, GetKind(), m_leftIndent, m_firstOffset));
    button->update();
}

BOOL TextStyleBulletPresets::OnSetActive()
{
    // The connections must be made only once; a second round would run ClickRestart and Reset
    // twice for each click.
    if (!m_initialised) {
        makeThumbnails();
        if (auto* restart = Control<QAbstractButton>(kRestartId))
            QObject::connect(restart, &QAbstractButton::clicked, restart, [this] { ClickRestart(); });
        if (auto* reset = Control<QAbstractButton>(kResetId))
            QObject::connect(reset, &QAbstractButton::clicked, reset, [this] { Reset(); });
        m_initialised = true;
    }
    showValues();
    enableControls();
    return TRUE;
}

void TextStyleBulletPresets::showValues()
{
    if (m_group) {
        // An exclusive group cannot uncheck its last button: no match shows no thumbnail chosen.
        m_group->setExclusive(false);
        // With m_index -1 no id matches and every button ends up unchecked. This also undoes the
        // check mark Qt has already set on a clicked button when the user cancels the question in
        // ClickThumbnail.
        for (QAbstractButton* button : m_group->buttons())
            button->setChecked(m_group->id(button) == m_index);
        m_group->setExclusive(true);
    }
    if (auto* restart = Control<QCheckBox>(kRestartId))
        restart->setChecked(m_restart);
}

void TextStyleBulletPresets::enableControls()
{
    // "None" (0) and no match (-1) have nothing to reset, and without a preset the restart box is
    // disabled too.
    const bool chosen = m_index > 0;
    const CPtr<Lettrix::CParaAttsDelta> preset = chosen ? m_set.GetPreset(m_index) : nullptr;
    TextStyleFields::EnableControl(GetDlgItem(kResetId), chosen && !m_set.IsDefault(m_index));
    if (QWidget* restart = GetDlgItem(kRestartId)) {
        restart->setVisible(GetKind() == 1);
        restart->setEnabled(preset && firstLevelIsNumber(presetListOf(*preset)));
    }
    for (const int id : {kLevelLabelId, kLevelEditId, kLevelSpinId}) {
        if (QWidget* control = GetDlgItem(id))
            control->setVisible(false);
    }
}

// ---- Events ----

void TextStyleBulletPresets::ClickThumbnail(int index)
{
    if (index < 0 || index >= CListPresetSet::kPresetCount)
        return;
    const Lettrix::CListAtts* own = m_currentList ? presetListOf(*m_currentList) : nullptr;
    // The question comes up only while an unmatched list of this kind is pending, and not for
    // "None", which cannot be overwritten.
    if (m_currentList && index > 0 && m_set.AcceptsList(own)) {
        const int answer = OCMessageBox(QStringLiteral("Store current list in preset %1?").arg(index),
                                        MB_YESNOCANCEL | MB_ICONQUESTION);
        // Cancel keeps both the old choice and the pending list, so the next click on a preset
        // asks again.
        if (answer == IDCANCEL) {
            showValues();
            return;
        }
        if (answer == IDYES) {
            m_set.SetPreset(index, *m_currentList);
            drawThumbnail(index);
            m_set.Save();
        }
        // Yes and No both settle the question: later clicks just choose a preset until
        // LoadParaAtts finds another unmatched list.
        m_currentList = nullptr;
    }
    m_index = index;
    showValues();
    enableControls();
    UpdateListPreview();
}

void TextStyleBulletPresets::DoubleClickThumbnail(int index)
{
    ClickThumbnail(index);
    if (TextStyleOptionsManager* manager = GetManager())
        manager->OnOK();
}

void TextStyleBulletPresets::Reset()
{
    if (m_index <= 0)
        return;
    const int answer = OCMessageBox(
        QStringLiteral("Do you want to restore preset %1 to its default setting?").arg(m_index), MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES)
        return;
    // The choice itself stays on the same index; only the contents behind it change, so the
    // thumbnail, the reset button and the preview are all refreshed.
    m_set.ResetPreset(m_index);
    m_set.Save();
    drawThumbnail(m_index);
    enableControls();
    UpdateListPreview();
}

void TextStyleBulletPresets::ClickRestart()
{
    if (auto* restart = Control<QCheckBox>(kRestartId))
        m_restart = restart->isChecked();
    UpdateListPreview();
}

// ---- Attributes ----

void TextStyleBulletPresets::LoadParaAtts(const Lettrix::CParaAttsFlat& flat)
{
    const Lettrix::CListAtts* list = flat.GetListAtts();
    m_index = m_set.FindPreset(flat);
    m_restart = firstLevelIsNumber(list) && flat.Get(Lettrix::ParaBoolRestartNumbering);
    // The indents are remembered only from a paragraph that matches "None", because those of a
    // list belong to the list. If such a paragraph has start indent 300 and first indent -100,
    // choosing preset 2 and then "None" again writes 300 and -100 back.
    if (m_index == 0) {
        m_leftIndent = flat.Get(Lettrix::ParaIntStartIndent);
        m_firstOffset = flat.Get(Lettrix::ParaIntFirstIndent);
    }
    m_currentList = nullptr;
    if (m_index == -1 && m_set.AcceptsList(list)) {
        auto own = Lettrix::CParaAttsDelta::Make();
        own->Add(Lettrix::ParaAttList, flat.Get(Lettrix::ParaAttList));
        // For a list that is not multi-level, the indents and the level are kept beside the list;
        // a multi-level list is kept by itself.
        if (list && !list->IsMulti()) {
            own->Add(Lettrix::ParaIntFirstIndent, flat.Get(Lettrix::ParaIntFirstIndent));
            own->Add(Lettrix::ParaIntStartIndent, flat.Get(Lettrix::ParaIntStartIndent));
            own->Add(Lettrix::ParaIntListLevel, flat.Get(Lettrix::ParaIntListLevel));
        }
        m_currentList = own->GetShared();
    }
    if (m_initialised) {
        // Slot 0 is redrawn because the remembered indents may just have changed.
        drawThumbnail(0);
        showValues();
        enableControls();
    }
}

void TextStyleBulletPresets::SaveParaAtts(Lettrix::CParaAttsFlat& flat)
{
    // With no preset chosen the paragraph keeps its own list, indents and level.
    if (m_index < 0)
        return;
    const CPtr<Lettrix::CParaAttsDelta> preset = m_set.GetPreset(m_index);
    if (!preset)
        return;
    // The preset goes in first so that the indents, restart flag and level set below override
    // whatever it carries.
    preset->ApplyTo(flat);
    const Lettrix::CListAtts* list = m_index > 0 ? presetListOf(*preset) : nullptr;
    const CPtr<Lettrix::CListAtt> first = list ? list->GetAt(0) : nullptr;
    // A real first level brings its own indents. "None", or a preset whose first level has type
    // None, falls back to the remembered ones.
    if (first && first->GetType() != Lettrix::ParaList::None) {
        flat.Set(Lettrix::ParaIntStartIndent, first->GetStartIndent());
        flat.Set(Lettrix::ParaIntFirstIndent, first->GetFirstIndent());
    } else {
        flat.Set(Lettrix::ParaIntStartIndent, m_leftIndent);
        flat.Set(Lettrix::ParaIntFirstIndent, m_firstOffset);
    }
    flat.Set(Lettrix::ParaBoolRestartNumbering, m_restart);
    // A chosen preset always puts the paragraph on the first level, whatever level it had before.
    flat.Set(Lettrix::ParaIntListLevel, 0);
}

bool TextStyleBulletPresets::CanShowList(const Lettrix::CParaAttsFlat& flat) const
{
    // Both tests are needed: the list must be acceptable to this kind and equal a preset or
    // "None". If it fails, the container turns to the format subpage.
    return m_set.AcceptsList(flat.GetListAtts()) && m_set.FindPreset(flat) >= 0;
}
