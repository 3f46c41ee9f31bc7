#pragma once
// The style sheets of an SVG drawing applied to its elements: every <style> element's rules (wherever it stands,
// before or after the elements it styles), matched by type, class, id, attribute, universal, descendant and child
// selectors and ranked by importance, specificity and order, then the element's own style attribute. The result
// is written into the elements as presentation attributes, and the <style> elements and style attributes go, so
// that what follows sees one plain attribute per property.
namespace OrvexSVG {

struct SvgNode;

void SvgApplyStyleSheets(SvgNode& root);

} // namespace OrvexSVG
