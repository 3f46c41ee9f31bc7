/*
 * Drives two pages of a text style dialog, one for face, style, size, caps, script and fills, the
 * other for letter spacing, position, kerning, width and slant. Each page keeps its values in a
 * glyph delta, m_delta, where an absent kind means the value is not known; handlers write to the
 * delta and the show methods fill the controls from it. Load calls build the delta from flat
 * character or paragraph attributes, Save calls lay it back over them, and the page's mode decides
 * which pair acts. m_showing is raised while code fills controls, so that their signals are not
 * taken for user edits. In drop cap mode LoadParaAtts must run before OnSetActive, which turns the
 * page down while the cap type is 0.
 */
#include "dialogs/TextStyleCharPages.h"

#include "controls/StoryPreviewChar.h"
#include "controls/XtpFontFaceComboBox.h"
#include "dialogs/FillSwatchFlyout.h"
#include "dialogs/TextStyleOptionsManager.h"
#include "platform/fonts/Font.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/DropCapAtts.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/InitialWordsAtt.h"
#include "platform/textengine/ParaAttsFlat.h"
#include "text/TextFillAtt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace TextStyleFields;

namespace {

// The sizes the size boxes offer, in points.

void tsSetBox(QCheckBox* box, Qt::CheckState state)
{
    if (!box)
        return;
    // The third state stands for a value the delta does not hold. A click on a tristate box steps
    // through that state too, so the click handlers take the next value from the delta and never
    // from the box itself.
    box->setTristate(true);
    box->setCheckState(state);
}

// A drop cap's own character delta as a new paragraph attribute: what the paragraph had, then the page's.
CPtr<Lettrix::CDropCapAtts> tsDropCapWith(const Lettrix::CParaAttsFlat& flat, const Lettrix::CGlyphAttsDelta& page)
{
    // Both pages of this unit can write the drop cap attribute. Starting from the cap delta
    // already in the paragraph keeps the kinds the other page saved; starting empty would drop
    // them.
    CPtr<Lettrix::CGlyphAttsDelta> delta = Lettrix::CGlyphAttsDelta::Make();
    if (const Lettrix::CGlyphAttsDelta* cap = flat.GetDropCapGlyphDelta())
        cap->AddTo(*delta);
    // Must come second, so that the page's values win where both deltas hold the same kind.
    page.AddTo(*delta);
    return MakePtr<Lettrix::CDropCapAtts>(delta->GetShared().get());
}

// Tenths of a degree brought into 0..3590, with the upright-breaking 90 and 270 degrees kept one degree off.
int tsNormalisedSlant(int tenths)
{
    // Integer division drops part degrees, so 127 tenths become 12 degrees and come back as 120.
    int degrees = tenths / 10;
    // Only one turn is added or taken off, so the input has to lie between -3600 and 7199 tenths.
    // For example -50 gives -5 degrees, then 355, and returns 3550.
    if (degrees < 0)
        degrees += 360;
    if (degrees >= 360)
        degrees -= 360;
    // 900 comes back as 890 and 2700 as 2710. Both tests need the angle already inside one turn,
    // so they follow the two corrections above.
    if (degrees == 90)
        degrees = 89;
    if (degrees == 270)
        degrees = 271;
    return degrees * 10;
}

} // namespace

// ---- Font styles ----

std::vector<TextStyleFontStyle> TextStyleFontStyles(const std::vector<TextStyleFontStyle>& natives)
{
    // Searches the natives and not the growing result, so a synthetic italic added earlier never
    // counts as a real one.
    const auto hasNative = [&natives](int weight, bool italic) {
        return std::any_of(natives.begin(), natives.end(),
                           [&](const TextStyleFontStyle& n) { return n.weight == weight && n.italic == italic; });
    };
    std::vector<TextStyleFontStyle> styles;
    bool heavy = false;
    bool lightUpright = false;
    for (const TextStyleFontStyle& native : natives) {
        styles.push_back({native.weight, native.italic, false});
        heavy = heavy || native.weight >= 600;
        // Remembers whether there is an upright face from which a bold upright can be made. A
        // family with only 400 italic gets a synthetic 700 italic but no synthetic 700 upright.
        lightUpright = lightUpright || (!native.italic && native.weight < 600);
        if (!native.italic && !hasNative(native.weight, true))
            styles.push_back({native.weight, true, true});
    }
    if (!heavy) {
        if (lightUpright)
            styles.push_back({700, false, true});
        styles.push_back({700, true, true});
    }
    // Orders by weight, with upright before italic inside a weight. The order matters to callers
    // that address styles by position, as the style list does with its rows.
    std::stable_sort(styles.begin(), styles.end(), [](const TextStyleFontStyle& a, const TextStyleFontStyle& b) {
        return a.weight != b.weight ? a.weight < b.weight : (!a.italic && b.italic);
    });
    return styles;
}

// Returns no value when the family is missing or has no usable face, which is different from an
// empty vector. ChooseFace relies on this difference to decide whether a name may be stored at
// all.
std::optional<std::vector<TextStyleFontStyle>> TextStyleNativeFaces(const QString& family)
{
    const OCFont font(OCMakeLogFont(family));
    if (font.IsMissing() || !font.GetFace())
        return std::nullopt;
    std::vector<TextStyleFontStyle> natives;
    int weight = 400;
    bool italic = false;
    // The index runs until GetNativeWeight returns 0; weight and italic are overwritten for each
    // face found, so the starting values of 400 and upright are never stored by themselves.
    for (int i = 0; font.GetNativeWeight(i, weight, italic) != 0; ++i)
        natives.push_back({weight, italic, false});
    return natives;
}

// Builds names such as "Bold Italic (synth)" for a synthetic 700 italic. Regular is left out
// before Italic, so 400 italic reads just "Italic". A weight that is not a round hundred from 100
// to 900 gets no word: 450 upright gives an empty text.
QString TextStyleFontStyleText(const TextStyleFontStyle& style)
{
    static const char* const kWords[] = {"Thin", "Extra Light", "Light", "Regular", "Medium",
                                         "SemiBold", "Bold", "Extra Bold", "Heavy"};
    QString text;
    // The range and round-hundred tests also protect the table index below: 100 maps to entry 0
    // and 900 to entry 8, the last one.
    if (style.weight % 100 == 0 && style.weight >= 100 && style.weight <= 900
        && !(style.weight == 400 && style.italic))
        text = QString::fromLatin1(kWords[style.weight / 100 - 1]);
    if (style.italic)
        text += text.isEmpty() ? QStringLiteral("Italic") : QStringLiteral(" Italic");
    if (style.synthetic)
        text += QStringLiteral(" (synth)");
    // Without a weight word or Italic, the synthetic mark would start with a blank.
    return text.trimmed();
}

// ---- Font page ----

TextStyleOptionsFont::TextStyleOptionsFont(CVantilDoc* owner, TextStyleOptionsManager* manager, int fontMode)
    : TextStylesOptionsManagerPage(owner, kTemplateId, manager),
      m_fontMode(fontMode),
      m_delta(Lettrix::CGlyphAttsDelta::Make())
{
}

TextStyleOptionsFont::~TextStyleOptionsFont() = default;

BOOL TextStyleOptionsFont::OnInitDialog()
{
    TextStylesOptionsManagerPage::OnInitDialog();
    if (auto* faces = Control<QComboBox>(kFaceId)) {
        faces->setEditable(true);
        // Typed text must not become a new list entry, because TypeFace and showValues look names
        // up in this list as the set of known families.
        faces->setInsertPolicy(QComboBox::NoInsert);
        faces->addItems(XtpFontFaceComboBox::ListFamilies());
        QObject::connect(faces, &QComboBox::activated, faces, [this, faces](int index) {
            if (!m_showing)
                ChooseFace(faces->itemText(index));
        });
        QObject::connect(faces->lineEdit(), &QLineEdit::textEdited, faces, [this](const QString& text) {
            if (!m_showing)
                TypeFace(text);
        });
    }
    if (auto* sizes = Control<QComboBox>(kSizeId)) {
        sizes->setEditable(true);
        sizes->setInsertPolicy(QComboBox::NoInsert);
        // The font manager gives sizes in tenths of a point, so 105 appears as "10.5".
        for (int i = 0; i < OCFontManager::GetNumPtSizes(); ++i)
            sizes->addItem(QString::number(OCFontManager::GetPtSize(i) / 10.0));
        QObject::connect(sizes, &QComboBox::activated, sizes, [this] {
            if (!m_showing)
                CommitSize();
        });
        // Typing and choosing from the list end in the same handler, which reads the box's text.
        // If both signals arrive for one action, the second commit just stores the same size
        // again.
        QObject::connect(sizes->lineEdit(), &QLineEdit::editingFinished, sizes, [this] {
            if (!m_showing)
                CommitSize();
        });
    }
    if (auto* list = Control<QListWidget>(kStyleListId)) {
        // This signal also fires when code clears the list or sets its row, so the m_showing test
        // is essential here: without it, refilling the list would overwrite the weight and italic
        // in the delta.
        QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int row) {
            if (!m_showing)
                ChooseStyle(row);
        });
    }
    for (const int id : {kAllCapsId, kSmallCapsId, kSuperscriptId, kSubscriptId, kUnderlineId, kStrikeoutId,
                         kLigaturesId, kFractionsId, kDefaultFeaturesId}) {
        // clicked is raised by the user and not by setCheckState, so showBoxes can set the boxes
        // without the m_showing test in this handler.
        if (auto* box = Control<QCheckBox>(id))
            QObject::connect(box, &QCheckBox::clicked, box, [this, id] { ClickBox(id); });
    }
    for (const int id : {kTextFillId, kHighlightFillId}) {
        if (auto* button = Control<QPushButton>(id))
            QObject::connect(button, &QPushButton::clicked, button, [this, id] { ChooseFill(id); });
    }
    m_preview = CreateCharPreview(kPreviewId);
    // The box, size, face and style handlers do not refresh the preview themselves, so this
    // callback is what ties edits to it. ChooseFill is the exception and calls updatePreview
    // directly.
    WatchEdits([this] { updatePreview(); });
    return TRUE;
}

// The text's attributes with the page's values over them, whichever attributes the page edits.
void TextStyleOptionsFont::updatePreview()
{
    if (!m_preview || !GetManager())
        return;
    Lettrix::CGlyphAttsFlat atts = GetManager()->BuildGlyphAtts();
    m_delta->ApplyTo(atts);
    UpdateFontPreview(m_preview, atts);
}

// Fills the delta in character mode only. The flat set has a value for each of the int, string and
// bool kinds copied here, so afterwards those kinds count as known, and SaveGlyphAtts writes them
// all back, including kinds without a control on this page, such as GlyphBoolOutlined.
void TextStyleOptionsFont::LoadGlyphAtts(const Lettrix::CGlyphAttsFlat& flat)
{
    if (m_fontMode != kModeCharacter)
        return;
    m_delta = Lettrix::CGlyphAttsDelta::Make();
    using namespace Lettrix;
    for (const GlyphInt kind : {GlyphIntCharSet, GlyphIntPitchAndFamily, GlyphIntSize, GlyphIntWeight,
                                GlyphIntUnderline, GlyphIntScript})
        m_delta->Add(kind, flat.Get(kind));
    m_delta->Add(GlyphStringFace, flat.Get(GlyphStringFace));
    for (const GlyphBool kind : {GlyphBoolItalic, GlyphBoolStrikeout, GlyphBoolAllCaps, GlyphBoolSmallCaps,
                                 GlyphBoolOutlined, GlyphBoolLigatures, GlyphBoolFractions, GlyphBoolDefaultFeatures})
        m_delta->Add(kind, flat.Get(kind));
    // Fills are pointers and may be null. A null one is left out of the delta, and GetFillColour
    // then reports no colour for it.
    for (const GlyphAtt kind : {GlyphAttFill, GlyphAttHighlight}) {
        if (CAtt* att = flat.Get(kind))
            m_delta->Add(kind, att);
    }
    // Attributes can be loaded before the window exists. There are no controls to fill then, and
    // OnSetActive shows the values later.
    if (GetSafeHwnd())
        showValues();
}

// The paragraph modes store their values through SaveParaAtts, so the character attributes are
// left alone there.
void TextStyleOptionsFont::SaveGlyphAtts(Lettrix::CGlyphAttsFlat& flat)
{
    if (m_fontMode == kModeCharacter)
        m_delta->ApplyTo(flat);
}

void TextStyleOptionsFont::LoadParaAtts(const Lettrix::CParaAttsFlat& flat)
{
    if (m_fontMode == kModeDropCap) {
        // The cap's values are copied into a new delta, so edits on the page stay away from the
        // paragraph's own attribute until SaveParaAtts.
        m_delta = Lettrix::CGlyphAttsDelta::Make();
        if (const Lettrix::CGlyphAttsDelta* cap = flat.GetDropCapGlyphDelta())
            cap->AddTo(*m_delta);
        // The type is read even without cap formatting: a cap chosen on the Drop Cap page has none yet.
        m_dropCapType = flat.Get(Lettrix::ParaIntDropCap);
    } else if (m_fontMode == kModeInitialWords) {
        const Lettrix::CInitialWordsAtt* words = flat.GetInitialWordsAtt();
        // Either the attribute or its delta may be missing; both cases start the page with an
        // empty delta, in which no value is known.
        const Lettrix::CGlyphAttsDelta* delta = words ? words->GetGlyphAttsDelta() : nullptr;
        m_delta = delta ? delta->GetMutable() : Lettrix::CGlyphAttsDelta::Make();
    } else {
        return;
    }
    if (GetSafeHwnd())
        showValues();
}

void TextStyleOptionsFont::SaveParaAtts(Lettrix::CParaAttsFlat& flat)
{
    if (m_fontMode == kModeDropCap) {
        const CPtr<Lettrix::CDropCapAtts> cap = tsDropCapWith(flat, *m_delta);
        flat.Set(Lettrix::ParaAttDropCap, cap.get());
    } else if (m_fontMode == kModeInitialWords) {
        const Lettrix::CInitialWordsAtt* words = flat.GetInitialWordsAtt();
        // Working on a clone keeps the other settings of the initial words attribute, since only
        // its glyph delta is replaced. When the paragraph has no such attribute, a default one is
        // made to carry the delta.
        const CPtr<Lettrix::CAtt> copy = words ? words->Clone() : CPtr<Lettrix::CAtt>(MakePtr<Lettrix::CInitialWordsAtt>());
        // Clone hands back the base type, so the cast is needed to reach SetGlyphAttsDelta.
        if (auto* edited = dynamic_cast<Lettrix::CInitialWordsAtt*>(copy.get())) {
            edited->SetGlyphAttsDelta(m_delta->GetShared().get());
            flat.Set(Lettrix::ParaAttInitialWords, edited);
        }
    }
}

// Returning FALSE refuses activation, as usual for a property page. Otherwise the controls are
// filled again, which covers loads that came before the window was created.
BOOL TextStyleOptionsFont::OnSetActive()
{
    // The cap's font only means something while the paragraph has a cap.
    if (m_fontMode == kModeDropCap && m_dropCapType == 0)
        return FALSE;
    showValues();
    updatePreview();
    return TRUE;
}

// Only a face that is known and not empty goes into the list of recent fonts; with a mixed
// selection there is no single name to remember.
void TextStyleOptionsFont::OnOK()
{
    TextStylesOptionsManagerPage::OnOK();
    if (m_delta->Contains(Lettrix::GlyphStringFace) && !m_delta->Get(Lettrix::GlyphStringFace, QString()).isEmpty())
        OCMRUFonts::Add(m_delta->Get(Lettrix::GlyphStringFace, QString()));
}

void TextStyleOptionsFont::showValues()
{
    m_showing = true;
    if (auto* faces = Control<QComboBox>(kFaceId)) {
        const QString face = m_delta->Get(Lettrix::GlyphStringFace, QString());
        const int index = face.isEmpty() ? -1 : faces->findText(face);
        // The index is set first because it rewrites the edit line, and -1 empties it. The text
        // follows, so a face that is not in the list, perhaps one not installed, still shows its
        // name.
        faces->setCurrentIndex(index);
        faces->setEditText(index >= 0 ? faces->itemText(index) : face);
    }
    if (auto* sizes = Control<QComboBox>(kSizeId))
        SetUnitInt(sizes, m_delta->Get(Lettrix::GlyphIntSize, 0), m_delta->Contains(Lettrix::GlyphIntSize));
    // Lowered before fillStyles, which raises and lowers the flag by itself. The flag is a plain
    // bool and does not nest, so a helper that lowers it ends the protection for its caller too.
    m_showing = false;
    fillStyles();
    showBoxes();
    showFills();
}

namespace {

// Any id other than the highlight button's maps to the text fill, so callers should pass only the
// two fill button ids.
Lettrix::GlyphAtt tsFillKindOf(int id)
{
    return id == TextStyleOptionsFont::kHighlightFillId ? Lettrix::GlyphAttHighlight : Lettrix::GlyphAttFill;
}

// The colour an attribute shows: a text fill's last colour, a plain colour's value; none for an empty fill.
std::unique_ptr<OrvexGDI::CColour> tsColourOf(const Lettrix::CAtt* att)
{
    if (const auto* fill = dynamic_cast<const CTextFillAtt*>(att)) {
        const OrvexGDI::CColour* last = fill->GetFill() ? fill->GetFill()->GetLastColour() : nullptr;
        return last ? last->Clone() : nullptr;
    }
    if (const auto* colour = dynamic_cast<const Lettrix::CColorAtt*>(att))
        return std::make_unique<OrvexGDI::CRGBColour>(colour->GetColour(), QString(), 0, 255);
    return nullptr;
}

} // namespace

// An absent attribute and a fill without a colour both give no value; showFills writes "none" for
// either.
std::optional<COLORREF> TextStyleOptionsFont::GetFillColour(int id) const
{
    const std::unique_ptr<OrvexGDI::CColour> colour = tsColourOf(m_delta->Get(tsFillKindOf(id), {}));
    if (!colour)
        return std::nullopt;
    return colour->GetRGB();
}

void TextStyleOptionsFont::showFills()
{
    for (const int id : {kTextFillId, kHighlightFillId}) {
        auto* button = Control<QPushButton>(id);
        if (!button)
            continue;
        const std::optional<COLORREF> colour = GetFillColour(id);
        if (!colour) {
            button->setIcon(QIcon());
            button->setText(QStringLiteral("none"));
            continue;
        }
        // The swatch leaves a margin inside the button: 100 by 30 pixels gives a swatch of 84 by
        // 18. The height never drops below 4, so a very low button still shows a strip of colour.
        QPixmap swatch(button->width() - 16, std::max(4, button->height() - 12));
        swatch.fill(QColor(GetRValue(*colour), GetGValue(*colour), GetBValue(*colour)));
        button->setText(QString());
        button->setIconSize(swatch.size());
        button->setIcon(QIcon(swatch));
    }
}

// Opens the colour flyout with the current colour preset and stores the choice as a fill, for text
// and highlight alike. When GetLBPressed reports true after tracking, the delta stays as it was.
void TextStyleOptionsFont::ChooseFill(int id)
{
    QWidget* button = GetDlgItem(id);
    if (!button)
        return;
    FillSwatchFlyout flyout(true, true);
    flyout.SetDocument(GetOwner());
    // The flyout gets its own clone of the colour, so nothing it does can alter the attribute in
    // the delta.
    flyout.SetOwner(this, tsColourOf(m_delta->Get(tsFillKindOf(id), {})));
    // Under the button, its right part.
    const QPoint corner = button->mapToGlobal(QPoint(button->width() - 136, button->height()));
    flyout.TrackFlyout(CPoint(corner.x(), corner.y()), this);
    if (flyout.GetLBPressed())
        return;
    const OrvexGDI::CColour* colour = flyout.GetColour();
    // No colour is stored as an explicit null fill and not by removing the kind. An absent kind
    // would leave the text's present fill untouched on saving, while the null fill replaces it.
    const std::unique_ptr<OrvexGDI::CFill> fill =
        colour ? std::unique_ptr<OrvexGDI::CFill>(std::make_unique<OrvexGDI::CFillSolid>(*colour))
               : OrvexGDI::CFill::GetNull()->Clone();
    m_delta->Add(tsFillKindOf(id), MakePtr<CTextFillAtt>(*fill).get());
    showFills();
    updatePreview();
}

// Each box gets two facts, whether the delta holds the kind and whether it is on. The false and 0
// fallbacks matter only to the second, so an absent kind is still told apart from one switched
// off.
void TextStyleOptionsFont::showBoxes()
{
    using namespace Lettrix;
    const auto flag = [this](GlyphBool kind) { return CheckStateOf(m_delta->Contains(kind), m_delta->Get(kind, false)); };
    const bool script = m_delta->Contains(GlyphIntScript);
    const int position = m_delta->Get(GlyphIntScript, 0);
    const bool underline = m_delta->Contains(GlyphIntUnderline);
    tsSetBox(Control<QCheckBox>(kAllCapsId), flag(GlyphBoolAllCaps));
    tsSetBox(Control<QCheckBox>(kSmallCapsId), flag(GlyphBoolSmallCaps));
    // Superscript (2) and subscript (1) are two values of one kind, so the two boxes can never
    // both be checked.
    tsSetBox(Control<QCheckBox>(kSuperscriptId), CheckStateOf(script, position == 2));
    tsSetBox(Control<QCheckBox>(kSubscriptId), CheckStateOf(script, position == 1));
    // Only the value 1 counts as on; any other underline value leaves the box unchecked.
    tsSetBox(Control<QCheckBox>(kUnderlineId), CheckStateOf(underline, m_delta->Get(GlyphIntUnderline, 0) == 1));
    tsSetBox(Control<QCheckBox>(kStrikeoutId), flag(GlyphBoolStrikeout));
    tsSetBox(Control<QCheckBox>(kLigaturesId), flag(GlyphBoolLigatures));
    tsSetBox(Control<QCheckBox>(kFractionsId), flag(GlyphBoolFractions));
    tsSetBox(Control<QCheckBox>(kDefaultFeaturesId), flag(GlyphBoolDefaultFeatures));
}

// Rebuilds the style list for the current face and selects the row that matches the delta's weight
// and italic. It must run after each change of face, because m_styles belongs to one family.
void TextStyleOptionsFont::fillStyles()
{
    QString face = m_delta->Get(Lettrix::GlyphStringFace, QString());
    // With no known face the list still needs a family to offer styles from, but the name stays
    // local and is not written to the delta.
    if (face.isEmpty())
        face = QStringLiteral("Arial");
    const std::optional<std::vector<TextStyleFontStyle>> natives = TextStyleNativeFaces(face);
    // m_styles and the list rows must match one to one, since ChooseStyle uses the row as an
    // index. A family that cannot be found leaves both empty.
    m_styles = natives ? TextStyleFontStyles(*natives) : std::vector<TextStyleFontStyle>();
    auto* list = Control<QListWidget>(kStyleListId);
    if (!list)
        return;
    m_showing = true;
    list->clear();
    for (const TextStyleFontStyle& style : m_styles) {
        // Passing the list to the constructor appends the item and gives the list ownership of it.
        auto* item = new QListWidgetItem(TextStyleFontStyleText(style), list);
        // Weight and slope share one number: 700 upright is stored as 700, 700 italic as -700.
        item->setData(Qt::UserRole, style.italic ? -style.weight : style.weight);
    }
    int selected = -1;
    // One known half is enough to look for a row; the missing half counts as weight 400 or
    // upright. With neither known, or no matching style, the row stays -1 and the delta keeps what
    // it had.
    if (m_delta->Contains(Lettrix::GlyphIntWeight) || m_delta->Contains(Lettrix::GlyphBoolItalic)) {
        const int weight = m_delta->Get(Lettrix::GlyphIntWeight, 400);
        const bool italic = m_delta->Get(Lettrix::GlyphBoolItalic, false);
        for (int i = 0; i < int(m_styles.size()); ++i) {
            if (m_styles[i].weight == weight && m_styles[i].italic == italic)
                selected = i;
        }
    }
    list->setCurrentRow(selected);
    m_showing = false;
}

// Stores a face chosen from the list together with the character set, pitch and clip precision
// that go with it. A family that cannot be found changes nothing, and showValues then puts the
// previous name back in the box.
void TextStyleOptionsFont::ChooseFace(const QString& face)
{
    if (face.isEmpty())
        return;
    if (TextStyleNativeFaces(face)) {
        const LOGFONTW font = OCMakeLogFont(face);
        m_delta->Add(Lettrix::GlyphStringFace, face);
        m_delta->Add(Lettrix::GlyphIntCharSet, int(font.lfCharSet));
        m_delta->Add(Lettrix::GlyphIntPitchAndFamily, int(font.lfPitchAndFamily));
        m_delta->Add(Lettrix::GlyphIntClipPrecision, int(font.lfClipPrecision));
    }
    // Weight and italic survive the change of face; the refilled list selects them again if the
    // new family offers that style.
    showValues();
}

// Runs for each typed change and acts only when the whole text is a listed family. The match
// ignores case, so "arial" finds "Arial" while "Ari" does nothing, and the name is stored in the
// list's spelling.
void TextStyleOptionsFont::TypeFace(const QString& text)
{
    auto* faces = Control<QComboBox>(kFaceId);
    const int index = faces ? faces->findText(text, Qt::MatchFixedString) : -1;
    if (index < 0)
        return;
    m_delta->Add(Lettrix::GlyphStringFace, faces->itemText(index));
    m_showing = true;
    faces->setCurrentIndex(index);
    faces->lineEdit()->selectAll();
    m_showing = false;
    // Only the styles depend on the face here, so the other controls are not refilled while the
    // user is typing.
    fillStyles();
}

// Stores a size from 1 to 2000, takes an empty box as "not known" and ignores refused input. In
// all three cases the box is rewritten from the delta, so a refused text gives way to the last
// good size.
void TextStyleOptionsFont::CommitSize()
{
    auto* sizes = Control<QComboBox>(kSizeId);
    int size = 0;
    switch (GetUnitInt(sizes, 1.0, 2000.0, size)) {
    case Read::Value:
        m_delta->Add(Lettrix::GlyphIntSize, size);
        break;
    case Read::Empty:
        m_delta->Remove(Lettrix::GlyphIntSize);
        break;
    case Read::Refused:
        break;
    }
    m_showing = true;
    SetUnitInt(sizes, m_delta->Get(Lettrix::GlyphIntSize, 0), m_delta->Contains(Lettrix::GlyphIntSize));
    m_showing = false;
}

void TextStyleOptionsFont::ChooseStyle(int row)
{
    // The list reports row -1 when nothing is selected.
    if (row < 0 || row >= int(m_styles.size()))
        return;
    m_delta->Add(Lettrix::GlyphIntWeight, m_styles[row].weight);
    // Weight and italic are set as a pair, since a row stands for both. The synthetic mark is not
    // stored; it only affects the row's text.
    m_delta->Add(Lettrix::GlyphBoolItalic, m_styles[row].italic);
}

void TextStyleOptionsFont::ClickBox(int id)
{
    using namespace Lettrix;
    // An absent value counts as off, so the first click on a box in the mixed state switches the
    // attribute on.
    const auto toggle = [this](GlyphBool kind) { m_delta->Add(kind, !m_delta->Get(kind, false)); };
    // Clicking the active value returns to 0, any other click sets the value. With script at 1, a
    // click on Superscript gives 2 and so replaces subscript; a second click gives 0.
    const auto cycle = [this](GlyphInt kind, int value) {
        m_delta->Add(kind, m_delta->Get(kind, 0) == value ? 0 : value);
    };
    switch (id) {
    case kAllCapsId:
        toggle(GlyphBoolAllCaps);
        break;
    case kSmallCapsId:
        toggle(GlyphBoolSmallCaps);
        break;
    case kSuperscriptId:
        cycle(GlyphIntScript, 2);
        break;
    case kSubscriptId:
        cycle(GlyphIntScript, 1);
        break;
    case kUnderlineId:
        cycle(GlyphIntUnderline, 1);
        break;
    case kStrikeoutId:
        toggle(GlyphBoolStrikeout);
        break;
    case kLigaturesId:
        toggle(GlyphBoolLigatures);
        break;
    case kFractionsId:
        toggle(GlyphBoolFractions);
        break;
    case kDefaultFeaturesId:
        toggle(GlyphBoolDefaultFeatures);
        break;
    default:
        return;
    }
    // Redraws every box, because a click can change its neighbour too, as with the two script
    // boxes.
    showBoxes();
}

// ---- Spacing page ----

TextStyleOptionsCharSpacing::TextStyleOptionsCharSpacing(CVantilDoc* owner, TextStyleOptionsManager* manager, int mode)
    : TextStylesOptionsManagerPage(owner, kTemplateId, manager), m_mode(mode), m_delta(Lettrix::CGlyphAttsDelta::Make())
{
}

TextStyleOptionsCharSpacing::~TextStyleOptionsCharSpacing() = default;

// Turns a stored angle of 0 to 359 degrees into the signed number shown to the user, with the sign
// reversed: 10 shows as -10, and 350 shows as 10.
int TextStyleOptionsCharSpacing::SlantShown(int degrees)
{
    return degrees <= 180 ? -degrees : 360 - degrees;
}

// The reverse of SlantShown, but it returns tenths. Typing 10 gives 350 degrees and 3500, typing
// -10 gives 100, and 120 is first clamped to 89, which ends as 2710.
int TextStyleOptionsCharSpacing::SlantStored(int typed)
{
    const int s = std::clamp(typed, -89, 89);
    int degrees = s < 0 ? -s : 360 - s;
    // Zero takes the 360 - s path, and a full turn has to be stored as 0.
    if (degrees == 360)
        degrees = 0;
    return tsNormalisedSlant(degrees * 10);
}

BOOL TextStyleOptionsCharSpacing::OnInitDialog()
{
    TextStylesOptionsManagerPage::OnInitDialog();
    for (const int id : {kSpacingComboId, kPositionComboId}) {
        auto* combo = Control<QComboBox>(id);
        if (!combo)
            continue;
        // The positions of these entries are used as numbers elsewhere: 1 and 2 mean Expanded and
        // Condensed for spacing, Raised and Lowered for position. Reordering them would change the
        // sign of what is stored.
        const QStringList items = id == kSpacingComboId
                                      ? QStringList{QStringLiteral("Normal"), QStringLiteral("Expanded"), QStringLiteral("Condensed")}
                                      : QStringList{QStringLiteral("Normal"), QStringLiteral("Raised"), QStringLiteral("Lowered")};
        combo->addItems(items);
        QObject::connect(combo, &QComboBox::activated, combo, [this, id](int index) {
            if (m_showing)
                return;
            if (id == kSpacingComboId)
                ChooseSpacing(index);
            else
                ChoosePosition(index);
        });
    }
    const auto onFinished = [this](int id, void (TextStyleOptionsCharSpacing::*commit)()) {
        if (auto* edit = Control<QLineEdit>(id))
            QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, commit] {
                if (!m_showing)
                    (this->*commit)();
            });
    };
    // Relative spacing goes up to 300 per cent, absolute spacing and the other lengths to 999 points.
    AttachFieldSpin(GetDlgItem(kSpacingSpinId), GetDlgItem(kSpacingEditId), 1.0, [this] {
        return std::pair {0.0, m_delta->Get(Lettrix::GlyphBoolRelLetterSpace, false) ? 300.0 : 999.0};
    });
    AttachFieldSpin(GetDlgItem(kPositionSpinId), GetDlgItem(kPositionEditId), 1.0, 0.0, 999.0);
    AttachFieldSpin(GetDlgItem(kKernSpinId), GetDlgItem(kKernEditId), 1.0, 1.0, 999.0);
    onFinished(kSpacingEditId, &TextStyleOptionsCharSpacing::CommitSpacing);
    onFinished(kPositionEditId, &TextStyleOptionsCharSpacing::CommitPosition);
    onFinished(kKernEditId, &TextStyleOptionsCharSpacing::CommitKern);
    onFinished(kSlantEditId, &TextStyleOptionsCharSpacing::CommitSlant);
    // No entries are added here; showWidth fills the list, as its contents depend on whether the
    // width is relative or absolute.
    if (auto* width = Control<QComboBox>(kWidthComboId)) {
        width->setEditable(true);
        width->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(width, &QComboBox::activated, width, [this] {
            if (!m_showing)
                CommitWidth();
        });
        QObject::connect(width->lineEdit(), &QLineEdit::editingFinished, width, [this] {
            if (!m_showing)
                CommitWidth();
        });
    }
    const auto onClick = [this](int id, void (TextStyleOptionsCharSpacing::*toggle)()) {
        if (auto* box = Control<QCheckBox>(id))
            QObject::connect(box, &QCheckBox::clicked, box, [this, toggle] { (this->*toggle)(); });
    };
    onClick(kSpacingAbsoluteId, &TextStyleOptionsCharSpacing::ToggleSpacingAbsolute);
    onClick(kWidthAbsoluteId, &TextStyleOptionsCharSpacing::ToggleWidthAbsolute);
    onClick(kAutoKernId, &TextStyleOptionsCharSpacing::ToggleAutoKern);
    m_preview = CreateCharPreview(kPreviewId);
    WatchEdits([this] { updatePreview(); });
    return TRUE;
}

void TextStyleOptionsCharSpacing::updatePreview()
{
    if (!m_preview || !GetManager())
        return;
    Lettrix::CGlyphAttsFlat atts = GetManager()->BuildGlyphAtts();
    m_delta->ApplyTo(atts);
    UpdateFontPreview(m_preview, atts);
}

// What the page edits, from a delta: every kind, or (for a drop cap's own delta) only those it holds.
void TextStyleOptionsCharSpacing::takeValues(const Lettrix::CGlyphAttsDelta& from, bool onlyContained)
{
    using namespace Lettrix;
    // Works for kinds of any value type: KindSlot supplies the type, and its default value stands
    // in when the source lacks the kind and onlyContained is false.
    const auto take = [&](auto kind) {
        if (!onlyContained || from.Contains(kind))
            m_delta->Add(kind, from.Get(kind, typename KindSlot<decltype(kind)>::ValueType{}));
    };
    // Only the amount that belongs to the active mode is copied, so the delta does not carry a
    // relative and an absolute spacing side by side.
    if (!onlyContained || from.Contains(GlyphBoolRelLetterSpace)) {
        take(GlyphBoolRelLetterSpace);
        if (from.Get(GlyphBoolRelLetterSpace, false))
            take(GlyphFloatRelLetterSpace);
        else
            take(GlyphIntLetterSpace);
    }
    take(GlyphIntBaselineShift);
    take(GlyphIntKernFrom);
    if (!onlyContained || from.Contains(GlyphIntWidthMode)) {
        const bool absolute = from.Get(GlyphIntWidthMode, 0) != 0;
        // Any mode other than 0 is reduced to 1, which the comparisons with 1 in showWidth and
        // ToggleWidthAbsolute depend on.
        m_delta->Add(GlyphIntWidthMode, absolute ? 1 : 0);
        if (absolute)
            take(GlyphIntAbsWidth);
        else
            take(GlyphFloatRelWidth);
    }
    // Loaded slants go through the same adjustment as typed ones, so a loaded 900 enters the delta
    // as 890.
    if (!onlyContained || from.Contains(GlyphIntSlant))
        m_delta->Add(GlyphIntSlant, tsNormalisedSlant(from.Get(GlyphIntSlant, 0)));
}

void TextStyleOptionsCharSpacing::LoadGlyphAtts(const Lettrix::CGlyphAttsFlat& flat)
{
    // Read before the mode test on purpose: the drop cap page needs a font size too, for changing
    // between relative and absolute amounts.
    m_fontSize = flat.Get(Lettrix::GlyphIntSize);
    if (m_mode != kModeCharacter)
        return;
    m_delta = Lettrix::CGlyphAttsDelta::Make();
    // A temporary delta with everything in it lets takeValues serve both the flat attributes and a
    // cap's delta.
    CPtr<Lettrix::CGlyphAttsDelta> all = Lettrix::CGlyphAttsDelta::Make();
    all->AddAll(flat);
    takeValues(*all, false);
    if (GetSafeHwnd())
        showValues();
}

void TextStyleOptionsCharSpacing::SaveGlyphAtts(Lettrix::CGlyphAttsFlat& flat)
{
    if (m_mode == kModeCharacter)
        m_delta->ApplyTo(flat);
}

void TextStyleOptionsCharSpacing::LoadParaAtts(const Lettrix::CParaAttsFlat& flat)
{
    if (m_mode != kModeDropCap)
        return;
    m_delta = Lettrix::CGlyphAttsDelta::Make();
    // Only the kinds the cap really sets are taken. Filling in defaults would make the page show
    // them as known and write them into the cap on saving.
    if (const Lettrix::CGlyphAttsDelta* cap = flat.GetDropCapGlyphDelta())
        takeValues(*cap, true);
    m_dropCapType = flat.Get(Lettrix::ParaIntDropCap);
    if (GetSafeHwnd())
        showValues();
}

void TextStyleOptionsCharSpacing::SaveParaAtts(Lettrix::CParaAttsFlat& flat)
{
    if (m_mode != kModeDropCap)
        return;
    const CPtr<Lettrix::CDropCapAtts> cap = tsDropCapWith(flat, *m_delta);
    flat.Set(Lettrix::ParaAttDropCap, cap.get());
}

BOOL TextStyleOptionsCharSpacing::OnSetActive()
{
    if (m_mode == kModeDropCap && m_dropCapType == 0)
        return FALSE;
    showValues();
    updatePreview();
    return TRUE;
}

void TextStyleOptionsCharSpacing::showValues()
{
    showSpacing();
    showPosition();
    showKerning();
    showWidth();
    showSlant();
}

// Splits the stored amount into a direction for the combo and a size for the field: a relative
// -0.05 shows as Condensed and 5. The relative flag decides which amount is read, and without it
// the spacing counts as unknown and the controls are disabled.
void TextStyleOptionsCharSpacing::showSpacing()
{
    using namespace Lettrix;
    m_showing = true;
    auto* combo = Control<QComboBox>(kSpacingComboId);
    QWidget* edit = Control<QLineEdit>(kSpacingEditId);
    auto* absolute = Control<QCheckBox>(kSpacingAbsoluteId);
    const bool known = m_delta->Contains(GlyphBoolRelLetterSpace);
    if (known) {
        const bool relative = m_delta->Get(GlyphBoolRelLetterSpace, false);
        const double value = relative ? m_delta->Get(GlyphFloatRelLetterSpace, 0.0)
                                      : double(m_delta->Get(GlyphIntLetterSpace, 0));
        const bool amountKnown = relative ? m_delta->Contains(GlyphFloatRelLetterSpace)
                                          : m_delta->Contains(GlyphIntLetterSpace);
        if (relative)
            SetNumber(edit, std::abs(value) * 100.0, amountKnown);
        else
            SetUnitInt(edit, int(std::abs(value)), amountKnown);
        // Zero has no sign, so the last chosen entry is kept. Otherwise choosing Expanded with an
        // amount of 0 would jump back to Normal and close the field before a number could be
        // typed.
        if (combo && amountKnown)
            combo->setCurrentIndex(value < 0 ? 2 : value > 0 ? 1 : m_lastSpacingIndex);
        tsSetBox(absolute, relative ? Qt::Unchecked : Qt::Checked);
    } else {
        tsSetBox(absolute, Qt::PartiallyChecked);
    }
    // Reads the combo after it has been set above; the amount can be edited only for Expanded or
    // Condensed.
    const bool open = known && combo && combo->currentIndex() != 0;
    EnableControl(absolute, open);
    EnableControl(edit, open);
    m_showing = false;
}

// Joins the typed size with the combo's direction and stores it in the current mode. Condensed
// with 20 per cent gives -0.2, and Expanded with 1.5 points gives 1500, as lengths are held in
// thousandths of a point. Normal multiplies by 0, whatever the field says.
void TextStyleOptionsCharSpacing::CommitSpacing()
{
    using namespace Lettrix;
    const bool relative = m_delta->Get(GlyphBoolRelLetterSpace, false);
    const auto* combo = Control<QComboBox>(kSpacingComboId);
    const int index = combo ? combo->currentIndex() : 0;
    double amount = 0.0;
    const Read read = GetNumber(Control<QLineEdit>(kSpacingEditId), 0.0, relative ? 300.0 : 999.0, amount);
    if (read == Read::Refused) {
        showSpacing();
        return;
    }
    const double sign = index == 2 ? -1.0 : index == 1 ? 1.0 : 0.0;
    // Set even when the amount is empty, so the mode stays known while the amount is not. A delta
    // without a mode becomes absolute here.
    m_delta->Add(GlyphBoolRelLetterSpace, relative);
    if (read == Read::Empty) {
        if (relative)
            m_delta->Remove(GlyphFloatRelLetterSpace);
        else
            m_delta->Remove(GlyphIntLetterSpace);
    } else if (relative) {
        m_delta->Add(GlyphFloatRelLetterSpace, sign * amount / 100.0);
    } else {
        m_delta->Add(GlyphIntLetterSpace, int(std::lround(sign * amount * 1000.0)));
    }
    showSpacing();
}

void TextStyleOptionsCharSpacing::ChooseSpacing(int index)
{
    using namespace Lettrix;
    // Has to be recorded before CommitSpacing, whose redraw falls back on it for an amount of 0.
    m_lastSpacingIndex = index;
    if (m_delta->Contains(GlyphBoolRelLetterSpace)) {
        CommitSpacing();
        return;
    }
    // With unknown spacing there is no amount to carry over, so it starts as absolute with a tenth
    // of a point: 100 for Expanded, -100 for Condensed.
    m_delta->Add(GlyphBoolRelLetterSpace, false);
    m_delta->Add(GlyphIntLetterSpace, index == 1 ? 100 : index == 2 ? -100 : 0);
    showSpacing();
}

// Converts the amount by the font size so that the spacing looks the same in either mode: 0.05 at
// size 12000 becomes 600, and 600 / 12000 gives 0.05 again. The amount of the mode left behind is
// removed. Unknown spacing is only redrawn.
void TextStyleOptionsCharSpacing::ToggleSpacingAbsolute()
{
    using namespace Lettrix;
    if (m_delta->Get(GlyphBoolRelLetterSpace, false)) {
        m_delta->Add(GlyphIntLetterSpace, int(std::lround(m_delta->Get(GlyphFloatRelLetterSpace, 0.0) * m_fontSize)));
        m_delta->Remove(GlyphFloatRelLetterSpace);
        m_delta->Add(GlyphBoolRelLetterSpace, false);
    } else if (m_delta->Contains(GlyphBoolRelLetterSpace)) {
        // Avoids a division by zero while no font size is known, using 12 points instead. Being a
        // double, it also keeps the division below from dropping the fraction.
        const double size = m_fontSize > 0 ? m_fontSize : 12000.0;
        m_delta->Add(GlyphFloatRelLetterSpace, m_delta->Get(GlyphIntLetterSpace, 0) / size);
        m_delta->Remove(GlyphIntLetterSpace);
        m_delta->Add(GlyphBoolRelLetterSpace, true);
    }
    showSpacing();
}

// A negative shift means Raised and a positive one Lowered; the field shows the size without the
// sign. An unknown shift leaves the combo alone and disables the field.
void TextStyleOptionsCharSpacing::showPosition()
{
    m_showing = true;
    const bool known = m_delta->Contains(Lettrix::GlyphIntBaselineShift);
    const int shift = m_delta->Get(Lettrix::GlyphIntBaselineShift, 0);
    if (auto* combo = Control<QComboBox>(kPositionComboId); combo && known)
        combo->setCurrentIndex(shift < 0 ? 1 : shift > 0 ? 2 : 0);
    auto* edit = Control<QLineEdit>(kPositionEditId);
    SetUnitInt(edit, std::abs(shift), known);
    EnableControl(edit, known && shift != 0);
    m_showing = false;
}

void TextStyleOptionsCharSpacing::CommitPosition()
{
    const auto* combo = Control<QComboBox>(kPositionComboId);
    int shift = 0;
    switch (GetUnitInt(Control<QLineEdit>(kPositionEditId), 0.0, 999.0, shift)) {
    case Read::Value:
        // The field holds no sign, so the combo supplies it: 3 points with Raised is stored as
        // -3000, with Lowered as 3000.
        m_delta->Add(Lettrix::GlyphIntBaselineShift, combo && combo->currentIndex() == 1 ? -shift : shift);
        break;
    case Read::Empty:
        m_delta->Remove(Lettrix::GlyphIntBaselineShift);
        break;
    case Read::Refused:
        break;
    }
    showPosition();
}

void TextStyleOptionsCharSpacing::ChoosePosition(int index)
{
    if (index < 0)
        return;
    auto* edit = Control<QLineEdit>(kPositionEditId);
    EnableControl(edit, index != 0);
    // CommitPosition reads the field and not the entry, so Normal has to put 0 there first.
    // Otherwise the old amount would be stored as a positive shift, which means Lowered.
    if (index == 0 && edit)
        edit->setText(QStringLiteral("0"));
    CommitPosition();
}

// One number carries both the switch and the size: 0 means automatic kerning is off, a positive
// value is the size it starts from. The box shows the first, the field the second.
void TextStyleOptionsCharSpacing::showKerning()
{
    m_showing = true;
    const bool known = m_delta->Contains(Lettrix::GlyphIntKernFrom);
    const int from = m_delta->Get(Lettrix::GlyphIntKernFrom, 0);
    auto* edit = Control<QLineEdit>(kKernEditId);
    if (known)
        SetUnitInt(edit, from, true);
    EnableControl(edit, known && from > 0);
    tsSetBox(Control<QCheckBox>(kAutoKernId), CheckStateOf(known, from > 0));
    m_showing = false;
}

void TextStyleOptionsCharSpacing::CommitKern()
{
    int from = 0;
    switch (GetUnitInt(Control<QLineEdit>(kKernEditId), 1.0, 999.0, from)) {
    case Read::Value:
        m_delta->Add(Lettrix::GlyphIntKernFrom, from);
        break;
    case Read::Empty:
        m_delta->Remove(Lettrix::GlyphIntKernFrom);
        break;
    case Read::Refused:
        break;
    }
    showKerning();
}

void TextStyleOptionsCharSpacing::ToggleAutoKern()
{
    // Off and unknown are treated alike, so the first click switches kerning on. The size comes
    // from the field if it holds a value from 1 to 999 points, otherwise from the text's font
    // size.
    if (m_delta->Get(Lettrix::GlyphIntKernFrom, 0) <= 0) {
        int typed = 0;
        const bool hasTyped = GetUnitInt(Control<QLineEdit>(kKernEditId), 1.0, 999.0, typed) == Read::Value;
        m_delta->Add(Lettrix::GlyphIntKernFrom, hasTyped && typed > 0 ? typed : m_fontSize);
    } else {
        m_delta->Add(Lettrix::GlyphIntKernFrom, 0);
    }
    showKerning();
}

// Rebuilds the list for the current mode, with point sizes for an absolute width and 80 to 150 per
// cent in steps of 10 for a relative or unknown one.
void TextStyleOptionsCharSpacing::showWidth()
{
    using namespace Lettrix;
    m_showing = true;
    auto* combo = Control<QComboBox>(kWidthComboId);
    const bool known = m_delta->Contains(GlyphIntWidthMode);
    const bool absolute = m_delta->Get(GlyphIntWidthMode, 0) == 1;
    if (combo) {
        combo->clear();
        if (known && absolute) {
            for (int i = 0; i < OCFontManager::GetNumPtSizes(); ++i)
                combo->addItem(QString::number(OCFontManager::GetPtSize(i) / 10.0));
        } else {
            for (int percent = 80; percent <= 150; percent += 10)
                combo->addItem(QString::number(percent));
        }
        // The text is set after the list is filled, because the first entry added to an empty
        // combo box becomes current and would replace it. A relative width is shown as a whole
        // percentage, so 1.2 reads 120.
        if (!known)
            combo->setEditText(QString());
        else if (absolute)
            SetUnitInt(combo, m_delta->Get(GlyphIntAbsWidth, 0), true);
        else
            combo->setEditText(QString::number(std::lround(m_delta->Get(GlyphFloatRelWidth, 1.0) * 100.0)));
    }
    auto* box = Control<QCheckBox>(kWidthAbsoluteId);
    tsSetBox(box, CheckStateOf(known, absolute));
    EnableControl(box, known);
    m_showing = false;
}

// Stores the number as a fraction or a length, depending on the mode: 120 becomes 1.2 when
// relative, 14.5 becomes 14500 when absolute. Refused input only causes a redraw.
void TextStyleOptionsCharSpacing::CommitWidth()
{
    using namespace Lettrix;
    double value = 0.0;
    const Read read = GetNumber(Control<QComboBox>(kWidthComboId), 1.0, 2000.0, value);
    if (read == Read::Empty) {
        m_delta->Remove(GlyphIntWidthMode);
        m_delta->Remove(GlyphIntAbsWidth);
    } else if (read == Read::Value && m_delta->Get(GlyphIntWidthMode, 1) == 0) {
        m_delta->Add(GlyphIntWidthMode, 0);
        m_delta->Add(GlyphFloatRelWidth, value / 100.0);
    } else if (read == Read::Value) {
        m_delta->Add(GlyphIntWidthMode, 1);
        m_delta->Add(GlyphIntAbsWidth, int(std::lround(value * 1000.0)));
    }
    showWidth();
}

// Converts the width by the font size, as ToggleSpacingAbsolute does for spacing: 14400 at size
// 12000 gives 1.2, and 1.2 gives 14400 again. An unknown mode has nothing to convert.
void TextStyleOptionsCharSpacing::ToggleWidthAbsolute()
{
    using namespace Lettrix;
    if (!m_delta->Contains(GlyphIntWidthMode))
        return;
    if (m_delta->Get(GlyphIntWidthMode, 0) == 1) {
        const double size = m_fontSize > 0 ? m_fontSize : 12000.0;
        m_delta->Add(GlyphFloatRelWidth, m_delta->Get(GlyphIntAbsWidth, 0) / size);
        m_delta->Add(GlyphIntWidthMode, 0);
        m_delta->Remove(GlyphIntAbsWidth);
    } else {
        m_delta->Add(GlyphIntAbsWidth, int(std::lround(m_delta->Get(GlyphFloatRelWidth, 1.0) * m_fontSize)));
        m_delta->Add(GlyphIntWidthMode, 1);
        m_delta->Remove(GlyphFloatRelWidth);
    }
    showWidth();
}

void TextStyleOptionsCharSpacing::showSlant()
{
    auto* edit = Control<QLineEdit>(kSlantEditId);
    if (!edit)
        return;
    m_showing = true;
    // Stored tenths are cut to degrees before the sign change, so 3500 becomes 350 and shows as
    // 10.
    if (m_delta->Contains(Lettrix::GlyphIntSlant))
        edit->setText(QString::number(SlantShown(m_delta->Get(Lettrix::GlyphIntSlant, 0) / 10)));
    else
        edit->clear();
    m_showing = false;
}

// Accepts whole degrees only, so "12.5" is refused. Unlike the other fields here, an empty one
// does not remove the value but brings the stored slant back.
void TextStyleOptionsCharSpacing::CommitSlant()
{
    const auto* edit = Control<QLineEdit>(kSlantEditId);
    const QString text = edit ? edit->text().trimmed() : QString();
    bool ok = false;
    const int typed = text.toInt(&ok);
    if (text.isEmpty() || !ok) {
        showSlant();
        return;
    }
    m_delta->Add(Lettrix::GlyphIntSlant, SlantStored(typed));
    // Shows what was really stored: after typing 120 the field reads 89.
    showSlant();
}
