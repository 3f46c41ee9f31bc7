/*
 * Folds CSS into plain attributes in two passes over the tree. The first gathers the rules of the
 * style elements into one shared vector; the second matches the elements against them and writes
 * the declarations in, the weakest first, so that stronger ones overwrite them. Gathering has to
 * finish before the first element is styled, since a style element may follow what it styles. The
 * style elements are detached last, because both passes walk the child lists they stand in.
 */
#include "platform/svg/SvgCss.h"

#include "platform/svg/SvgDom.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <map>

namespace OrvexSVG {

namespace {

struct SvgCssAttributeTest {
    QString name;
    QString op;   // empty: presence only
    QString value;
};

struct SvgCssCompound {
    QString type;   // empty or "*": any
    QStringList ids;
    QStringList classes;
    std::vector<SvgCssAttributeTest> attributes;
    bool firstChild = false;
    // Set when a part can't be read; svgCssParseSelector then rejects the whole selector.
    bool unsupported = false;
    QChar combinator;   // how it joins the compound before it: ' ' or '>'
};

struct SvgCssDeclaration {
    QString name;
    QString value;
    bool important = false;
};

// One selector with its own copy of the declarations, so a list such as "rect, circle" becomes two
// rules. Stored rules have at least one compound, which svgCssApply relies on when it takes size()
// - 1.
struct SvgCssRule {
    std::vector<SvgCssCompound> compounds;   // left to right
    int specificity = 0;
    // Index in the shared vector, counted on across sheets; at equal specificity the later rule
    // wins.
    int order = 0;
    std::vector<SvgCssDeclaration> declarations;
};

QString svgCssStripComments(QString text)
{
    // The lazy match stops at the first end mark, so rules between two comments survive. The dot
    // has to match line breaks for comments that span lines.
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/"),
                                             QRegularExpression::DotMatchesEverythingOption);
    return text.remove(comments);
}

std::vector<SvgCssDeclaration> svgCssParseDeclarations(const QString& block)
{
    std::vector<SvgCssDeclaration> out;
    for (const QString& part : block.split(QLatin1Char(';'))) {
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        // Skips a part with no colon, such as the empty one after a final semicolon, or with
        // nothing before it. Only the first colon splits, so a value may contain more.
        if (colon <= 0)
            continue;
        SvgCssDeclaration d;
        d.name = part.left(colon).trimmed().toLower();
        d.value = part.mid(colon + 1).trimmed();
        static const QRegularExpression important(QStringLiteral("!\\s*important$"),
                                                  QRegularExpression::CaseInsensitiveOption);
        // "red !important" leaves the value "red" with the flag set; the mark has to go because
        // the value is written out as an attribute.
        if (const QRegularExpressionMatch m = important.match(d.value); m.hasMatch()) {
            d.important = true;
            d.value = d.value.left(m.capturedStart()).trimmed();
        }
        // The name is in lower case by now. Custom properties such as --accent fail this pattern
        // and are dropped, as are empty values.
        static const QRegularExpression validName(QStringLiteral("^-?[a-z][a-z0-9-]*$"));
        if (!d.value.isEmpty() && validName.match(d.name).hasMatch())
            out.push_back(d);
    }
    return out;
}

// One compound selector such as rect.a#b[fill="red"]; unsupported parts make it match nothing.
SvgCssCompound svgCssParseCompound(const QString& text)
{
    SvgCssCompound c;
    // Each match is one part: group 1 is the type, 2 an id, 3 a class, 4 to 6 an attribute's name,
    // operator and value, 7 a pseudo-class. The ^ confines the type to the start of the compound.
    static const QRegularExpression token(QStringLiteral(
        "^(\\*|[A-Za-z_][\\w-]*(?:\\|[\\w-]+)?)|#([\\w-]+)|\\.([\\w-]+)|\\[\\s*([\\w:-]+)\\s*(?:([~|^$*]?=)\\s*"
        "(\"[^\"]*\"|'[^']*'|[^\\]\\s]+)\\s*)?\\]|:([\\w-]+(?:\\([^)]*\\))?)"));
    qsizetype pos = 0;
    while (pos < text.size()) {
        // Anchored at pos, so an unreadable character fails here instead of being passed over in
        // search of a later token.
        const QRegularExpressionMatch m = token.match(text, pos, QRegularExpression::NormalMatch,
                                                      QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch() || m.capturedLength() == 0) {
            c.unsupported = true;
            return c;
        }
        if (!m.captured(1).isEmpty() && pos == 0) {
            // A namespace prefix is cut off, svg|rect becoming rect, because the type is compared
            // with LocalName().
            c.type = m.captured(1);
            if (c.type.contains(QLatin1Char('|')))
                c.type = c.type.section(QLatin1Char('|'), 1);
        } else if (!m.captured(2).isEmpty()) {
            c.ids << m.captured(2);
        } else if (!m.captured(3).isEmpty()) {
            c.classes << m.captured(3);
        } else if (!m.captured(4).isEmpty()) {
            // Outer quotes are removed, so [fill="red"] and [fill=red] test for the same value.
            // For a bare [fill] both operator and value stay empty.
            QString value = m.captured(6);
            if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
                value = value.mid(1, value.size() - 2);
            c.attributes.push_back({m.captured(4), m.captured(5), value});
        } else if (m.captured(7) == QLatin1String("first-child")) {
            c.firstChild = true;
        } else {
            c.unsupported = true;   // other pseudo-classes never match a static drawing reliably
        }
        pos += m.capturedLength();
    }
    return c;
}

// Fills rule with the compounds of one selector. False means the selector is empty or has an
// unsupported part; rule may then be partly filled, and the caller discards it.
bool svgCssParseSelector(const QString& text, SvgCssRule& rule)
{
    QString s = text.trimmed();
    // Spaces around the sign make it a word of its own: "g>rect" splits into g, > and rect.
    s.replace(QRegularExpression(QStringLiteral("\\s*>\\s*")), QStringLiteral(" > "));
    const QStringList words = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QChar combinator = QLatin1Char(' ');
    int ids = 0, classes = 0, types = 0;
    for (const QString& word : words) {
        if (word == QLatin1String(">")) {
            combinator = QLatin1Char('>');
            continue;
        }
        if (word == QLatin1String("+") || word == QLatin1String("~"))
            return false;
        SvgCssCompound c = svgCssParseCompound(word);
        if (c.unsupported)
            return false;
        // The combinator is kept on the right-hand compound, then falls back to descendant for the
        // next word.
        c.combinator = combinator;
        combinator = QLatin1Char(' ');
        ids += int(c.ids.size());
        classes += int(c.classes.size() + c.attributes.size()) + (c.firstChild ? 1 : 0);
        types += (!c.type.isEmpty() && c.type != QLatin1String("*")) ? 1 : 0;
        rule.compounds.push_back(c);
    }
    // "g.a > rect#b" has one id, one class and two types, so 10000 + 100 + 2 = 10102. Attribute
    // tests and first-child count as classes.
    rule.specificity = ids * 10000 + classes * 100 + types;
    return !rule.compounds.empty();
}

// Skips an at-rule (with its block, if any) from pos; returns the position after it.
qsizetype svgCssSkipAtRule(const QString& css, qsizetype pos)
{
    // Counts open braces, so @media with rules inside ends at its own closing brace and those
    // rules are skipped with it. A semicolon ends the at-rule only outside a block, as in @import.
    int depth = 0;
    for (qsizetype i = pos; i < css.size(); ++i) {
        const QChar ch = css[i];
        if (ch == QLatin1Char(';') && depth == 0)
            return i + 1;
        if (ch == QLatin1Char('{'))
            ++depth;
        if (ch == QLatin1Char('}') && --depth <= 0)
            return i + 1;
    }
    return css.size();
}

void svgCssParseSheet(const QString& text, std::vector<SvgCssRule>& rules)
{
    const QString css = svgCssStripComments(text);
    qsizetype pos = 0;
    while (pos < css.size()) {
        // Only the HTML comment marks themselves are skipped; rules standing between them are
        // read.
        while (pos < css.size() && (css[pos].isSpace() || css.mid(pos, 4) == QLatin1String("<!--") ||
                                    css.mid(pos, 3) == QLatin1String("-->")))
            pos += css[pos].isSpace() ? 1 : (css[pos] == QLatin1Char('<') ? 4 : 3);
        if (pos >= css.size())
            break;
        if (css[pos] == QLatin1Char('@')) {
            pos = svgCssSkipAtRule(css, pos);
            continue;
        }
        const qsizetype open = css.indexOf(QLatin1Char('{'), pos);
        if (open < 0)
            break;
        const qsizetype close = css.indexOf(QLatin1Char('}'), open);
        const QString selectors = css.mid(pos, open - pos);
        // With no closing brace the block runs to the end of the text.
        const QString block = css.mid(open + 1, (close < 0 ? css.size() : close) - open - 1);
        pos = close < 0 ? css.size() : close + 1;
        const std::vector<SvgCssDeclaration> declarations = svgCssParseDeclarations(block);
        for (const QString& selector : selectors.split(QLatin1Char(','))) {
            SvgCssRule rule;
            // An unreadable selector drops out alone: in "rect, a:hover" the rule for rect is
            // still stored.
            if (!svgCssParseSelector(selector, rule))
                continue;
            rule.order = int(rules.size());
            rule.declarations = declarations;
            rules.push_back(std::move(rule));
        }
    }
}

bool svgCssAttributeMatches(const SvgNode& e, const SvgCssAttributeTest& test)
{
    // Has() is needed because Get() returns empty for a missing attribute too, while a presence
    // test accepts one that is there but empty.
    if (!e.Has(test.name))
        return false;
    const QString v = e.Get(test.name);
    if (test.op.isEmpty())
        return true;
    if (test.op == QLatin1String("="))
        return v == test.value;
    if (test.op == QLatin1String("~="))
        return v.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).contains(test.value);
    // The value "en" accepts "en" and "en-GB" but not "english".
    if (test.op == QLatin1String("|="))
        return v == test.value || v.startsWith(test.value + QLatin1Char('-'));
    // Every string starts with, ends with and contains the empty string, so without this the three
    // tests below would match whenever the attribute exists.
    if (test.value.isEmpty())
        return false;
    if (test.op == QLatin1String("^="))
        return v.startsWith(test.value);
    if (test.op == QLatin1String("$="))
        return v.endsWith(test.value);
    return v.contains(test.value);
}

bool svgCssCompoundMatches(const SvgNode& e, const SvgCssCompound& c)
{
    if (e.isText)
        return false;
    // The comparison is case-sensitive but ignores the element's prefix: type rect matches an
    // element named svg:rect.
    if (!c.type.isEmpty() && c.type != QLatin1String("*") && c.type != e.LocalName())
        return false;
    for (const QString& id : c.ids)
        if (e.Get(QStringLiteral("id")) != id)
            return false;
    if (!c.classes.isEmpty()) {
        const QStringList own = e.Get(QStringLiteral("class")).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                     Qt::SkipEmptyParts);
        for (const QString& cls : c.classes)
            if (!own.contains(cls))
                return false;
    }
    for (const SvgCssAttributeTest& test : c.attributes)
        if (!svgCssAttributeMatches(e, test))
            return false;
    // The first sibling that isn't text decides, so whitespace before the element doesn't matter.
    // An element without a parent passes.
    if (c.firstChild && e.parent) {
        for (const auto& sibling : e.parent->children) {
            if (sibling->isText)
                continue;
            if (sibling.get() != &e)
                return false;
            break;
        }
    }
    return true;
}

// Matches compounds[0..last] with compounds[last] on e.
bool svgCssMatchesFrom(const SvgNode& e, const std::vector<SvgCssCompound>& compounds, std::size_t last)
{
    if (!svgCssCompoundMatches(e, compounds[last]))
        return false;
    // Nothing stands to the left of the first compound, so the whole selector has matched.
    if (last == 0)
        return true;
    const bool child = compounds[last].combinator == QLatin1Char('>');
    // With > only the parent is tried. Otherwise each ancestor is tried in turn, so a near one
    // that fails further left doesn't end the search. Take "g.a > g rect" on a rect inside two
    // plain g elements within g.a: the inner g fails because its parent isn't g.a, then the outer
    // one succeeds.
    for (const SvgNode* up = e.parent; up; up = up->parent) {
        if (svgCssMatchesFrom(*up, compounds, last - 1))
            return true;
        if (child)
            return false;
    }
    return false;
}

void svgCssCollectSheets(SvgNode& node, std::vector<SvgCssRule>& rules, std::vector<SvgNode*>& styleElements)
{
    if (node.isText)
        return;
    if (node.LocalName() == QLatin1String("style")) {
        const QString type = node.Get(QStringLiteral("type")).trimmed();
        if (type.isEmpty() || type == QLatin1String("text/css"))
            svgCssParseSheet(node.AllText(), rules);
        // Listed whatever its type, so a style element in another language is removed too, though
        // its text isn't parsed. Its children aren't searched, so no listed element lies inside
        // another.
        styleElements.push_back(&node);
        return;
    }
    for (auto& child : node.children)
        svgCssCollectSheets(*child, rules, styleElements);
}

// The font shorthand as the properties it sets (style, variant and weight back to normal where it names none);
// none where it does not read, such as a system font's name.
std::vector<std::pair<QString, QString>> svgCssExpandFont(const QString& value)
{
    // A numeric size needs a unit, so a bare 700 falls through to the weight test. The optional
    // tail lets "12px/1.5" count as a size.
    static const QRegularExpression sized(
        QStringLiteral("^(?:[+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?(?:px|pt|pc|mm|cm|in|em|ex|rem|%)|"
                       "xx-small|x-small|small|medium|large|x-large|xx-large|larger|smaller)(?:/\\S*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QStringList words = value.simplified().split(QLatin1Char(' '));
    QString style = QStringLiteral("normal");
    QString variant = QStringLiteral("normal");
    QString weight = QStringLiteral("normal");
    // In "bold 12px/1.5 Arial, serif" the first word sets the weight and the second is the size,
    // which ends the scan: font-size is 12px, font-family is "Arial, serif", and style and variant
    // stay normal. The line height isn't returned.
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString word = words[i].toLower();
        if (sized.match(word).hasMatch()) {
            QString family = words.mid(i + 1).join(QLatin1Char(' '));
            // A line height written apart from the size: "30px / 1.2 Arial".
            if (family.startsWith(QLatin1Char('/')))
                family = family.section(QLatin1Char(' '), 1);
            if (family.trimmed().isEmpty())
                return {};
            return {{QStringLiteral("font-style"), style},
                    {QStringLiteral("font-variant"), variant},
                    {QStringLiteral("font-weight"), weight},
                    {QStringLiteral("font-size"), words[i].section(QLatin1Char('/'), 0, 0)},
                    {QStringLiteral("font-family"), family.trimmed()}};
        }
        if (word == QLatin1String("italic") || word == QLatin1String("oblique"))
            style = word;
        else if (word == QLatin1String("small-caps"))
            variant = word;
        else if (word == QLatin1String("bold") || word == QLatin1String("bolder") || word == QLatin1String("lighter") ||
                 (word.size() == 3 && word.endsWith(QLatin1String("00")) && word[0] >= QLatin1Char('1') &&
                  word[0] <= QLatin1Char('9')))
            weight = word;
        else if (word != QLatin1String("normal") && !word.endsWith(QLatin1String("condensed")) &&
                 !word.endsWith(QLatin1String("expanded")))
            return {};
    }
    // No size was found, so a value such as "bold" alone sets nothing.
    return {};
}

// Sets a property, the font shorthand as the properties it stands for.
void svgCssSet(SvgNode& node, const QString& name, const QString& value)
{
    if (name != QLatin1String("font")) {
        node.Set(name, value);
        return;
    }
    // A value that can't be expanded gives an empty list, leaving font properties set earlier as
    // they are.
    for (const auto& [longhand, part] : svgCssExpandFont(value))
        node.Set(longhand, part);
}

void svgCssApply(SvgNode& node, const std::vector<SvgCssRule>& rules)
{
    if (node.isText)
        return;
    // Ranked lowest first: normal rules, the style attribute, important rules, important style declarations.
    std::multimap<long long, const SvgCssDeclaration*> ranked;
    // The leading digit is the band, then come specificity and order. A normal rule with
    // specificity 101 and order 3 ranks 1000000000000 + 10100000 + 3 = 1000010100003, below the
    // style attribute's 2000000000000.
    for (const SvgCssRule& rule : rules) {
        if (!svgCssMatchesFrom(node, rule.compounds, rule.compounds.size() - 1))
            continue;
        for (const SvgCssDeclaration& d : rule.declarations)
            ranked.emplace((d.important ? 4LL : 1LL) * 1000000000000LL + rule.specificity * 100000LL + rule.order,
                           &d);
    }
    // Kept in a named variable because ranked stores pointers into it, as it does into rules;
    // neither may change until the map has been read.
    const std::vector<SvgCssDeclaration> inline_ = svgCssParseDeclarations(node.Get(QStringLiteral("style")));
    for (const SvgCssDeclaration& d : inline_)
        ranked.emplace(d.important ? 5LL * 1000000000000LL : 2LL * 1000000000000LL, &d);
    // A font attribute stands below the properties written out.
    if (node.Has(QStringLiteral("font"))) {
        const QString font = node.Get(QStringLiteral("font"));
        node.Remove(QStringLiteral("font"));
        // Only fills gaps: with font="12px Arial" and font-size="20px" on one element, the size
        // stays 20px. The font attribute is gone even when it expands to nothing.
        for (const auto& [longhand, part] : svgCssExpandFont(font))
            if (!node.Has(longhand))
                node.Set(longhand, part);
    }
    // Runs in ascending rank, so the last write wins, also over attributes the element already
    // had. Equal keys keep their insertion order, so the later of two fill declarations in one
    // rule stands.
    for (const auto& [rank, d] : ranked)
        svgCssSet(node, d->name, d->value);
    node.Remove(QStringLiteral("style"));
    for (auto& child : node.children)
        svgCssApply(*child, rules);
}

} // namespace

void SvgApplyStyleSheets(SvgNode& root)
{
    std::vector<SvgCssRule> rules;
    std::vector<SvgNode*> styleElements;
    svgCssCollectSheets(root, rules, styleElements);
    svgCssApply(root, rules);
    // Take() hands over ownership and the result is dropped, which deletes the element. A style
    // element without a parent stays.
    for (SvgNode* style : styleElements)
        if (style->parent)
            style->parent->Take(style);
}

} // namespace OrvexSVG
