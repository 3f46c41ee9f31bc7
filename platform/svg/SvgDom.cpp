/*
 * Keeps an XML document as a tree that can be read, edited and written back. Elements and text
 * share one node type, told apart by isText. A parent owns its children and each child points back
 * at it; Insert and Take change both links together, and the parser and Clone add children through
 * Append, which calls Insert. The parser relies on the back link to climb out of an element at its
 * end tag.
 */
#include "platform/svg/SvgDom.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace OrvexSVG {

QString SvgNode::LocalName() const
{
    // svg:rect gives rect; a name without a colon is returned whole.
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

bool SvgNode::Has(const QString& attribute) const
{
    for (const auto& a : attributes)
        if (a.first == attribute)
            return true;
    return false;
}

QString SvgNode::Get(const QString& attribute) const
{
    for (const auto& a : attributes)
        if (a.first == attribute)
            return a.second;
    // A missing attribute looks the same as an empty one here; Has() tells them apart.
    return {};
}

void SvgNode::Set(const QString& attribute, const QString& value)
{
    // Replacing in place keeps the attribute's position, so the order on writing doesn't change.
    for (auto& a : attributes) {
        if (a.first == attribute) {
            a.second = value;
            return;
        }
    }
    attributes.emplace_back(attribute, value);
}

void SvgNode::Remove(const QString& attribute)
{
    std::erase_if(attributes, [&attribute](const auto& a) { return a.first == attribute; });
}

QString SvgNode::Href() const
{
    // Accepts href under any prefix, such as xlink:href; the first one in attribute order wins.
    for (const auto& a : attributes)
        if (a.first == QLatin1String("href") || a.first.endsWith(QLatin1String(":href")))
            return a.second.trimmed();
    return {};
}

SvgNode* SvgNode::Append(std::unique_ptr<SvgNode> child) { return Insert(children.size(), std::move(child)); }

SvgNode* SvgNode::Insert(std::size_t index, std::unique_ptr<SvgNode> child)
{
    // child must not be null. An index beyond the end is cut to the end below.
    child->parent = this;
    // Read before the move empties child. Growing the vector moves the owning pointers, not the
    // nodes, so this stays valid while the tree keeps the node.
    SvgNode* raw = child.get();
    children.insert(children.begin() + std::ptrdiff_t(std::min(index, children.size())), std::move(child));
    return raw;
}

std::unique_ptr<SvgNode> SvgNode::Take(const SvgNode* child)
{
    const std::size_t index = IndexOf(child);
    // IndexOf returns children.size() for a node that isn't a direct child, and the result is then
    // null.
    if (index >= children.size())
        return nullptr;
    std::unique_ptr<SvgNode> taken = std::move(children[index]);
    children.erase(children.begin() + std::ptrdiff_t(index));
    taken->parent = nullptr;
    return taken;
}

std::size_t SvgNode::IndexOf(const SvgNode* child) const
{
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == child)
            return i;
    return children.size();
}

std::unique_ptr<SvgNode> SvgNode::Clone(qsizetype& count) const
{
    auto copy = std::make_unique<SvgNode>();
    // Goes up by one for each node copied, text included, and isn't reset here, so it can run on
    // over several clones.
    ++count;
    copy->isText = isText;
    copy->name = name;
    copy->text = text;
    copy->attributes = attributes;
    for (const auto& child : children)
        copy->Append(child->Clone(count));
    return copy;
}

QString SvgNode::AllText() const
{
    if (isText)
        return text;
    QString all;
    for (const auto& child : children)
        all += child->AllText();
    return all;
}

std::unique_ptr<SvgNode> SvgMakeElement(const QString& name)
{
    auto node = std::make_unique<SvgNode>();
    node->name = name;
    return node;
}

std::unique_ptr<SvgNode> SvgParseDom(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    // Leaves prefixes in the names as written, which is why LocalName() and Href() deal with them.
    reader.setNamespaceProcessing(false);
    std::unique_ptr<SvgNode> root;
    SvgNode* current = nullptr;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            auto node = SvgMakeElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& a : reader.attributes())
                node->attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
            if (!current) {
                if (root)
                    return nullptr;
                root = std::move(node);
                current = root.get();
            } else {
                current = current->Append(std::move(node));
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            // The root has no parent, so current is null after its end tag, and text outside the
            // root is dropped.
            if (current)
                current = current->parent;
            break;
        case QXmlStreamReader::Characters:
            if (current) {
                // Joins text that arrives in pieces. Comments fall to the default case, so "a", a
                // comment and "b" end up as one text node "ab".
                if (!current->children.empty() && current->children.back()->isText) {
                    current->children.back()->text += reader.text();
                } else {
                    auto text = std::make_unique<SvgNode>();
                    text->isText = true;
                    text->text = reader.text().toString();
                    current->Append(std::move(text));
                }
            }
            break;
        default:
            break;
        }
    }
    // atEnd() is true after an error as well, so the loop ends there and the partial tree is
    // discarded.
    if (reader.hasError())
        return nullptr;
    return root;
}

namespace {

void svgWriteNode(QXmlStreamWriter& writer, const SvgNode& node)
{
    if (node.isText) {
        // The writer escapes characters such as < and &, so nodes hold plain, unescaped text.
        writer.writeCharacters(node.text);
        return;
    }
    writer.writeStartElement(node.name);
    for (const auto& a : node.attributes)
        writer.writeAttribute(a.first, a.second);
    for (const auto& child : node.children)
        svgWriteNode(writer, *child);
    writer.writeEndElement();
}

} // namespace

QByteArray SvgWriteDom(const SvgNode& root)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartDocument();
    svgWriteNode(writer, root);
    writer.writeEndDocument();
    return out;
}

} // namespace OrvexSVG
