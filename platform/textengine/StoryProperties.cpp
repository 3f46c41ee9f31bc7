// CStory's property form: "Schema", then one "Para" item per paragraph (the story end's included): its "Atts"
// (a paragraph delta against the style sheet's defaults), its "Run" items (a stretch of glyphs sharing one set:
// "Text", optional "Gids", "Atts" as a glyph delta) and "EndAtts" for its end glyph.
#include "platform/textengine/Story.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphString.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/StyleSheet.h"

#include <QStringList>

namespace Lettrix {

OC_IMPLEMENT_DYNCREATE(CStory, "CStory")

namespace {

constexpr qint32 kStorySchema = 1;

// Separators and characters XML can't hold are written "\u{hex}"; a backslash is doubled.
bool storyCharNeedsEscape(char32_t ch)
{
    return ch < 0x20 || ch == 0x7F || ch == '\\' || (ch >= 0xD800 && ch <= 0xDFFF) || ch == 0xFFFE
           || ch == 0xFFFF || ch > 0x10FFFF;
}

void appendStoryChar(QString& text, char32_t ch)
{
    if (ch == '\\') {
        text += QStringLiteral("\\\\");
        return;
    }
    if (storyCharNeedsEscape(ch)) {
        text += QStringLiteral("\\u{%1}").arg(quint32(ch), 0, 16);
        return;
    }
    AppendCodePoint(text, ch);
}

// The code points of a run's text, escapes undone; false when an escape is damaged.
bool parseStoryText(const QString& text, std::vector<char32_t>& out)
{
    const QList<uint> codes = text.toUcs4();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        if (codes[i] != '\\') {
            out.push_back(codes[i]);
            continue;
        }
        if (i + 1 < codes.size() && codes[i + 1] == '\\') {
            out.push_back('\\');
            ++i;
            continue;
        }
        if (i + 3 >= codes.size() || codes[i + 1] != 'u' || codes[i + 2] != '{')
            return false;
        qsizetype j = i + 3;
        QString hex;
        while (j < codes.size() && codes[j] != '}' && hex.size() <= 8)
            hex += QChar(char16_t(codes[j++]));
        bool ok = false;
        const uint value = hex.toUInt(&ok, 16);
        if (j >= codes.size() || !ok)
            return false;
        out.push_back(value);
        i = j;
    }
    return true;
}

// The glyph a stored character stands for (the inverse of CGlyph::GetTextChar for separators).
CGlyph storyGlyphFor(char32_t ch, qint64 gid)
{
    if (gid >= 0)
        return CGlyph(CGlyph::GlyphIndex, ch, std::uint32_t(gid));
    switch (ch) {
    case 9:
        return CGlyph(CGlyph::Tab, ch);
    case 11:
        return CGlyph(CGlyph::LineBreak, ch);
    case 12:
        return CGlyph(CGlyph::ColumnBreak, ch);
    default:
        return CGlyph(CGlyph::Char, ch);
    }
}

void writeGlyphDelta(IClassProperty* node, const char* name, const CGlyphAtts& atts, const CStyleSheet& sheet)
{
    Delta(atts.GetFlat(), sheet.GetDefaultGlyphAtts()->GetFlat())->GetProperties(node->PutChild(name));
}

// The default set changed by the delta stored under name (the default itself when there is none).
CPtr<CGlyphAtts> readGlyphAtts(IClassProperty* node, const char* name, const CStyleSheet& sheet)
{
    IClassProperty* child = node->GetChild(name);
    if (!child)
        return sheet.GetDefaultGlyphAtts();
    const auto delta = CGlyphAttsDelta::Make();
    delta->SetProperties(child);
    return sheet.GetDefaultGlyphAtts()->ApplyToCopy(*delta);
}

CPtr<CParaAtts> readParaAtts(IClassProperty* node, const CStyleSheet& sheet)
{
    IClassProperty* child = node->GetChild("Atts");
    if (!child)
        return sheet.GetDefaultParaAtts();
    const auto delta = CParaAttsDelta::Make();
    delta->SetProperties(child);
    return sheet.GetDefaultParaAtts()->ApplyToCopy(*delta);
}

void writeStoryRun(IClassProperty* para, const std::vector<CGlyph>& glyphs, std::size_t first, std::size_t end,
                   const CStyleSheet& sheet)
{
    IClassProperty* run = para->PutChild("Run");
    QString text;
    QStringList gids;
    bool anyGid = false;
    for (std::size_t i = first; i < end; ++i) {
        const CGlyph& glyph = glyphs[i];
        const bool isIndex = glyph.GetKind() == CGlyph::GlyphIndex;
        appendStoryChar(text, isIndex ? glyph.GetChar() : glyph.GetTextChar());
        anyGid = anyGid || isIndex;
        gids << (isIndex ? QString::number(glyph.GetGlyphIndex()) : QStringLiteral("-1"));
    }
    run->PutValue("Text", CVariant(text));
    if (anyGid)
        run->PutValue("Gids", CVariant(gids.join(QLatin1Char(' '))));
    writeGlyphDelta(run, "Atts", *glyphs[first].GetAtts(), sheet);
}

// Appends the glyphs of one stored run; false when it is damaged.
bool readStoryRun(IClassProperty* run, const CStyleSheet& sheet, std::vector<CGlyph>& glyphs)
{
    CVariant value;
    if (!run->GetValue("Text", value))
        return false;
    std::vector<char32_t> codes;
    if (!parseStoryText(value.ToString(), codes))
        return false;
    std::vector<qint64> gids(codes.size(), -1);
    if (run->GetValue("Gids", value)) {
        const QStringList parts = value.ToString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != qsizetype(codes.size()))
            return false;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            bool ok = false;
            gids[i] = parts[i].toLongLong(&ok);
            if (!ok || gids[i] > 0xFFFFFFFFll)
                return false;
        }
    }
    const CPtr<CGlyphAtts> atts = readGlyphAtts(run, "Atts", sheet);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        CGlyph glyph = storyGlyphFor(codes[i], gids[i]);
        // A paragraph end inside a run would split the paragraph behind the reader's back.
        if (glyph.IsParagraphEnd() || codes[i] == 10 || codes[i] == 13)
            return false;
        glyph.SetAtts(atts);
        glyphs.push_back(std::move(glyph));
    }
    return true;
}

// The style sheet attributes are measured against: the reading session's root when it names one.
const CStyleSheet& storySheetFor(IClassProperty* node, const CStory& story)
{
    if (OCClassPropertySession* session = node->GetSession()) {
        if (auto* root = static_cast<CRoot*>(session->GetContext()))
            return root->GetStyleSheet();
    }
    return story.GetStyleSheet();
}

} // namespace

bool CStory::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const CStyleSheet& sheet = GetStyleSheet();
    node->PutValue("Schema", CVariant(kStorySchema));
    for (const auto& para : m_paras) {
        IClassProperty* item = node->PutChild("Para");
        Delta(para->GetParaAtts()->GetFlat(), sheet.GetDefaultParaAtts()->GetFlat())->GetProperties(item->PutChild("Atts"));
        const std::vector<CGlyph>& glyphs = para->Glyphs();
        const std::size_t last = glyphs.size() - 1;   // the end glyph
        for (std::size_t first = 0; first < last;) {
            std::size_t end = first + 1;
            while (end < last && glyphs[end].GetAtts() == glyphs[first].GetAtts())
                ++end;
            writeStoryRun(item, glyphs, first, end, sheet);
            first = end;
        }
        writeGlyphDelta(item, "EndAtts", *glyphs[last].GetAtts(), sheet);
    }
    return true;
}

bool CStory::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const CStyleSheet& sheet = storySheetFor(node, *this);
    std::vector<IClassProperty*> items;
    node->GetItems("Para", items);
    if (items.empty())
        return false;
    std::vector<ParaContent> contents;
    std::size_t total = 0;
    std::vector<IClassProperty*> runs;
    for (std::size_t p = 0; p < items.size(); ++p) {
        ParaContent content;
        content.atts = readParaAtts(items[p], sheet);
        items[p]->GetItems("Run", runs);
        for (IClassProperty* run : runs) {
            if (!readStoryRun(run, sheet, content.glyphs))
                return false;
        }
        CGlyph end(p + 1 == items.size() ? CGlyph::StoryEnd : CGlyph::ParaEnd, p + 1 == items.size() ? 0 : 10);
        end.SetAtts(readGlyphAtts(items[p], "EndAtts", sheet));
        content.glyphs.push_back(std::move(end));
        total += content.glyphs.size();
        if (total > std::size_t(kMaxReadGlyphs))
            return false;
        contents.push_back(std::move(content));
    }
    ReplaceParagraphs(0, GetParagraphCount(), contents);
    return true;
}

} // namespace Lettrix
