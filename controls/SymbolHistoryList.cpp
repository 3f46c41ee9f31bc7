/*
 * Keeps the recent symbols as a vector with the newest in front and stores it in the settings as
 * one block of text. Load and Save work on the registry they are given, while LoadFromSettings and
 * SaveToSettings pass them the user's. Encode writes the line that Decode reads, so the two must
 * change together. Add and Load both keep equal symbols out and the count within kMaxItems.
 */
#include "controls/SymbolHistoryList.h"

#include "controls/SymbolFontList.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/fonts/FontConfig.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Settings");
const QString kValue = QStringLiteral("Recent Symbols");
constexpr int kLastCode = 0xFFFF;

// The font list answers once it has entries. While it is empty OCFontConfig is asked instead, so a
// load that comes before the list is filled does not drop the symbols.
bool FaceInstalled(const QString& face)
{
    const FontList& installed = FontList::Installed();
    if (!installed.IsEmpty())
        return installed.Find(face) != nullptr;
    return OCFontConfig::IsInstalled(face);
}

} // namespace

void SymbolHistoryList::Add(const InsertSymbol& symbol)
{
    const auto same = std::find(m_items.begin(), m_items.end(), symbol);
    if (same != m_items.end())
        m_items.erase(same);
    m_items.insert(m_items.begin(), symbol);
    // One symbol went in, so taking one out is enough to get back to the limit.
    if (int(m_items.size()) > kMaxItems)
        m_items.pop_back();
}

QString SymbolHistoryList::Encode(const InsertSymbol& symbol)
{
    // Character 0x3B1 with glyph 5 becomes "03B1", a tab, "5", a tab and the face name.
    const QString code = QStringLiteral("%1").arg(int(symbol.character), 4, 16, QLatin1Char('0')).toUpper();
    return code + QLatin1Char('\t') + QString::number(symbol.glyphIndex) + QLatin1Char('\t') + symbol.faceName;
}

bool SymbolHistoryList::Decode(const QString& line, InsertSymbol& symbol)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    // A face name holding a tab would split into a fourth field and be refused.
    if (fields.size() != 3 || fields[2].isEmpty())
        return false;
    bool okChar = false;
    bool okGlyph = false;
    const int character = fields[0].toInt(&okChar, 16);
    const int glyph = fields[1].toInt(&okGlyph);
    if (!okChar || !okGlyph || character < 0 || character > kLastCode || glyph < -1)
        return false;
    // Character 0 is accepted only with a glyph index, which then identifies the symbol within its
    // face.
    if (character == 0 && glyph < 0)
        return false;
    symbol = {char16_t(character), glyph, fields[2]};
    return true;
}

void SymbolHistoryList::Load(const OCRegistry& registry)
{
    m_items.clear();
    QString text;
    if (!registry.Get(kSection, kValue, text))
        return;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        InsertSymbol symbol;
        if (!Decode(line, symbol) || !FaceInstalled(symbol.faceName))
            continue;
        if (std::find(m_items.begin(), m_items.end(), symbol) != m_items.end())
            continue;
        // Appending keeps the saved order, newest first.
        m_items.push_back(symbol);
        if (int(m_items.size()) == kMaxItems)
            break;
    }
}

bool SymbolHistoryList::Save(OCRegistry& registry) const
{
    QStringList lines;
    for (const InsertSymbol& symbol : m_items)
        lines << Encode(symbol);
    return registry.Set(kSection, kValue, lines.join(QLatin1Char('\n')));
}

void SymbolHistoryList::LoadFromSettings()
{
    const OCAppRegistry* app = OCAppRegistry::Instance();
    if (const OCRegistry* settings = app ? app->GetRegistry(OCAppRegistry::kUserSettings) : nullptr)
        Load(*settings);
}

void SymbolHistoryList::SaveToSettings() const
{
    const OCAppRegistry* app = OCAppRegistry::Instance();
    if (OCRegistry* settings = app ? app->GetRegistry(OCAppRegistry::kUserSettings) : nullptr)
        Save(*settings);
}

SymbolHistoryList& SymbolHistoryList::Instance()
{
    static SymbolHistoryList list;
    return list;
}
