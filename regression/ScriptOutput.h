#pragma once
// Regression output of the script proxies: pictures of spreads and layers, XML dumps of property trees, and the
// comparison with an earlier result; the readers of object resources; the archive form of objects that
// recording and object resources share.
#include "platform/kernel/Ptr.h"
#include "platform/regression/OutputItem.h"
#include "platform/regression/Resource.h"

#include <QByteArray>

#include <functional>
#include <vector>

class CBaseDo;
class CLayer;
class CScriptDocHandle;
class CSelection;
class CSpread;
class CVantilDoc;
class IClassProperty;
class OCCompressionArchive;

// Pictures have at most this many pixels a side.
inline constexpr int kMaxRegressionImageSide = 16384;

// The picture of the spread at 96 pixels per inch of its objects' area (plus 7500 units around), recorded in the
// handle's context with the metadata "Spread" = index.
OrvexRegression::OutputItem SaveSpreadImage(CScriptDocHandle& handle, CSpread& spread, int index, const char* label);
// The picture of the layer's objects; with clip, cut to the spread's pages instead of enlarged.
OrvexRegression::OutputItem SaveLayerImage(CScriptDocHandle& handle, CLayer& layer, bool clip, const char* label);
// The property tree that write puts under a root named rootName, as XML, recorded in the handle's context.
OrvexRegression::OutputItem SavePropertiesXml(CScriptDocHandle& handle, const char* rootName, const char* label,
                                              const std::function<bool(IClassProperty*)>& write);
// The XML text and the binary payloads it names (pictures, as files named by their content); an empty text on
// failure.
OrvexRegression::XMLData PropertiesDump(const char* rootName, const std::function<bool(IClassProperty*)>& write);
// The XML text alone (empty on failure), for tests and the bench.
QByteArray PropertiesXml(const char* rootName, const std::function<bool(IClassProperty*)>& write);
// Compares the new item with the earlier one (valid beforehand) and returns the new one.
OrvexRegression::OutputItem CompareScriptOutput(CScriptDocHandle* handle, bool earlierValid,
                                                const OrvexRegression::OutputItem& earlier,
                                                const OrvexRegression::OutputItem& item);

// Draw objects of a resource; reports go to the handle's core.
CPtr<CBaseDo> ReadScriptObject(CScriptDocHandle& handle, const OrvexRegression::Resource& resource);
void ReadScriptObjects(CScriptDocHandle& handle, const OrvexRegression::Resource& resource,
                       std::vector<CPtr<CBaseDo>>& out);
// The registered classes that are draw objects: the only ones a resource may make.
bool IsScriptDrawObjectClass(const QString& className);
