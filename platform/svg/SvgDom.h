#pragma once
// A small editable tree of an SVG document's XML, for the rewrites made before Qt SVG lays the drawing out. Names
// are kept as written (prefixes included); text keeps all its white space, which matters inside text elements.
#include <QByteArray>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace OrvexSVG {

struct SvgNode {
    bool isText = false;
    QString name;   // qualified element name; empty for text
    QString text;   // text nodes only
    std::vector<std::pair<QString, QString>> attributes;
    std::vector<std::unique_ptr<SvgNode>> children;
    SvgNode* parent = nullptr;

    // The name without its prefix.
    QString LocalName() const;
    bool Has(const QString& attribute) const;
    QString Get(const QString& attribute) const;
    void Set(const QString& attribute, const QString& value);
    void Remove(const QString& attribute);
    // The reference of href or xlink:href.
    QString Href() const;

    SvgNode* Append(std::unique_ptr<SvgNode> child);
    SvgNode* Insert(std::size_t index, std::unique_ptr<SvgNode> child);
    std::unique_ptr<SvgNode> Take(const SvgNode* child);
    std::size_t IndexOf(const SvgNode* child) const;
    // A deep copy without parent; count grows by the nodes made.
    std::unique_ptr<SvgNode> Clone(qsizetype& count) const;
    // The text of all text nodes below, in order.
    QString AllText() const;
};

std::unique_ptr<SvgNode> SvgMakeElement(const QString& name);

// The root element, or null when the XML does not parse.
std::unique_ptr<SvgNode> SvgParseDom(const QByteArray& xml);
QByteArray SvgWriteDom(const SvgNode& root);

} // namespace OrvexSVG
