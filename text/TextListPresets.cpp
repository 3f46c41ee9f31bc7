/*
 * Fills the list of presets from the user's stored settings or, when that fails, from built-in
 * tables. Load tries Read, which passes the stored bytes to ReadBytes; that opens them as an
 * archive, loads the property tree and hands its document node to SetProperties. Any failure on
 * the way comes back as false, and LoadDefaults then starts from an empty list. Presets are frozen
 * before they can be handed out, and a preset is known by its position, so the order counts.
 */
#include "text/TextListPresets.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/ListAtts.h"

namespace {

struct DefaultListBullet {
    char32_t ch;
    const char* face;
};

const DefaultListBullet kDefaultListBullets[] = {
    {0xF0B7, "Symbol"}, {0xF071, "Wingdings"}, {0xF06E, "Wingdings"}, {0xF0FC, "Wingdings"}};
const int kDefaultListNumberFormats[] = {0, 2, 1, 4, 3, 7, 8};
constexpr std::int32_t kDefaultListIndent = 36000;
constexpr int kSymbolCharSet = 2;

// Makes the indents cancel out: a start indent of 36000 and a first indent of -36000 put the label
// at 0 and the text at 36000. It freezes the attribute at the end, so every other setting has to
// be made before this call.
CPtr<Lettrix::CListAtt> hangingPreset(CPtr<Lettrix::CListAtt> att)
{
    att->SetStartIndent(kDefaultListIndent);
    att->SetTabStopPosition(0);
    att->SetFirstIndent(-att->GetStartIndent());
    att->MakeImmutable();
    return att;
}

} // namespace

void CTextListPresets::Load()
{
    // A read that failed part of the way may leave some presets behind; LoadDefaults clears them
    // before it adds its own.
    if (!Read())
        LoadDefaults();
}

bool CTextListPresets::Read()
{
    const OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    QByteArray bytes;
    if (!registry || !registry->Get(QStringLiteral("Preferences"), QStringLiteral("Text List Presets"), bytes))
        return false;
    return ReadBytes(bytes);
}

bool CTextListPresets::ReadBytes(const QByteArray& bytes)
{
    // Only our archives are read: bytes of an older program's own format are no list presets of ours.
    if (!OCCompressionArchive::IsArchiveData(bytes))
        return false;
    try {
        // Declared before the marshall and the session, so it is destroyed after them; the
        // marshall is given its address.
        OCCompressionArchive archive;
        if (!archive.OpenArchive(bytes))
            return false;
        const CPtr<OCBinaryMarshall> marshall = MakePtr<OCBinaryMarshall>(&archive);
        const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        session->SetMarshall(marshall);
        // The forks are loaded in phase 1, and the objects are made from them in phase 2, so the
        // order of these steps matters.
        session->SetPhase(1);
        if (XMLLoadAllForksFromArchive(session, &archive) < 0)
            return false;
        session->SetPhase(2);
        IClassProperty* node = session->GetFork("document", false);
        return node && SetProperties(node);
    } catch (const std::exception& error) {
        // A damaged archive may throw from the loading code. Answering false here lets Load fall
        // back to the built-in set.
        qWarning("The list presets cannot be read: %s", error.what());
        return false;
    } catch (...) {
        qWarning("The list presets cannot be read: an exception of unknown kind");   // nothing of ours throws one
        return false;
    }
}

void CTextListPresets::LoadDefaults()
{
    // One entry for no list, four bullets and seven number formats make 12, the value of
    // kDefaultCount; a change to either table must change that constant too.
    m_presets.clear();
    auto none = MakePtr<Lettrix::CListAtt>(Lettrix::ParaList::None);
    // This entry does not pass through hangingPreset, so it gets no indents and has to be frozen
    // here.
    none->MakeImmutable();
    m_presets.push_back(none);
    for (const DefaultListBullet& bullet : kDefaultListBullets) {
        auto att = MakePtr<Lettrix::CListAtt>(Lettrix::ParaList::Bullet);
        Lettrix::CGlyphString string;
        string.Add(bullet.ch);
        att->SetString(string);
        // The bullet codes lie in Unicode's private use area and have a shape only in their own
        // face, so each bullet carries its face and character set with it.
        auto font = Lettrix::CGlyphAttsDelta::Make();
        font->Add(Lettrix::GlyphStringFace, QString::fromLatin1(bullet.face));
        font->Add(Lettrix::GlyphIntCharSet, kSymbolCharSet);
        font->Add(Lettrix::GlyphIntPitchAndFamily, 0);
        att->SetGlyphAttsDelta(font.get());
        m_presets.push_back(hangingPreset(att));
    }
    for (const int format : kDefaultListNumberFormats) {
        auto att = MakePtr<Lettrix::CListAtt>(Lettrix::ParaList::Number);
        Lettrix::CGlyphString string;
        // The label is a number glyph followed by a closing parenthesis; the seven presets differ
        // in the format alone.
        string.Add(Lettrix::CGlyphListNum(0));
        string.Add(U')');
        att->SetString(string);
        att->SetFormat(format);
        m_presets.push_back(hangingPreset(att));
    }
}

const Lettrix::CListAtt* CTextListPresets::GetPreset(int index) const
{
    // An index out of range gives null, as an empty place does, so a caller has to test the
    // pointer in either case.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_presets[std::size_t(index)].get();
}

const Lettrix::CListAtt* CTextListPresets::FindFirstOfType(int type) const
{
    for (const auto& preset : m_presets) {
        if (preset && preset->GetType() == type)
            return preset.get();
    }
    return nullptr;
}

bool CTextListPresets::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    IClassProperty* list = node->PutChild("AttributeValuePairs");
    for (const auto& preset : m_presets) {
        // An empty preset still writes an item, so those after it keep their positions when read
        // back.
        IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
        if (preset)
            item->PutObject(preset.get(), preset->GetOutputRuntimeClassName());
    }
    return true;
}

bool CTextListPresets::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // The former presets are gone from here on, whatever the result. A caller that gets false
    // needs to fill the list again, as Load does.
    m_presets.clear();
    const IClassProperty* list = node->GetChild("AttributeValuePairs");
    if (!list)
        return false;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    bool all = true;
    const QString listClass = MakePtr<Lettrix::CListAtt>()->GetOutputRuntimeClassName();
    for (IClassProperty* item : items) {
        CPtr<Lettrix::CListAtt> att;
        QString className;
        // The class is checked before anything is made: a stored item never creates an object of another kind.
        if (item && item->ReadClass(className) && className == listClass) {
            IPropHandler* handler = nullptr;
            int error = 0;
            if (item->CreateObject(handler, error))
                att = CPtr<Lettrix::CListAtt>(dynamic_cast<Lettrix::CListAtt*>(handler));
            else if (handler)
                item->ReportLoadError(error, handler);
        }
        if (att)
            att->MakeImmutable();
        // A failed item does not end the loop: its null is stored too, so the fifth item is at
        // index 4 even when the third failed.
        all = all && att;
        m_presets.push_back(std::move(att));
    }
    return all;
}
