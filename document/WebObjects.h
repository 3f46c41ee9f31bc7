#pragma once
// Finding web objects (slices and hotspots) among objects, groups included, and handing them to a page
// generator. Only the web layer holds them; a list taken from elsewhere yields what it holds.
#include "objects/WebDo.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;
class CDoContainer;
class CHTMLGenerator;
class CSpread;
class CWebLayer;

namespace WebObjects {

// Every web object among the objects and inside their containers, in order.
std::vector<CPtr<CWebDo>> Find(const std::vector<CPtr<CBaseDo>>& objects);
std::vector<CPtr<CWebDo>> Find(CDoContainer& container);
// The spread's web layer, made (empty, hidden unless "View Web Layer" is on) when it has none yet.
CPtr<CWebLayer> EnsureWebLayer(CSpread& spread);
// The web objects of a spread's web layer.
std::vector<CPtr<CWebDo>> OfSpread(const CSpread& spread);
// Adds the slices (their states cut to the spread's rollover layers) and the hotspots among objects; returns
// how many were taken.
int AddTo(CHTMLGenerator& generator, const std::vector<CPtr<CWebDo>>& objects, const CSpread* spread, bool slices,
          bool hotspots);

} // namespace WebObjects
