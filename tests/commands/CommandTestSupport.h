#pragma once
// Helpers for the command tests: a document of spreads and layers with objects, a listener that records the
// document's notifications, a test command on the selection frame and property trees written to text.
#include "support/VerifyRecorder.h"
#include "commands/CmdSelection.h"
#include "document/LayersEditHint.h"
#include "document/DocListener.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/IOCCmdTarget.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"
#include "render/ViewRedrawHint.h"
#include "support/QtPrinters.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace CommandTest {

// A selection as the target of a command, as the document hands it over.
inline IOCCmdTarget* Target(CSelection* selection)
{
    return selection ? dynamic_cast<IOCCmdTarget*>(static_cast<OCObject*>(selection)) : nullptr;
}

inline CPtr<CBaseDo> MakeObject(int x = 0)
{
    CPtr<CBaseDo> object = MakePtr<CPolyCurveDo>();
    if (x)
        object->Transform(O2DLtTranslate(x, 0));
    return object;
}

// A group of the given children (moved in).
inline CPtr<CGroupDo> MakeGroup(std::vector<CPtr<CBaseDo>> children)
{
    return MakePtr<CGroupDo>(children, CContainerDo::TypePlain);
}

// One notification as a listener saw it: the code, the payload, and for redraws their flags.
struct Heard {
    int code;
    const OCObject* payload;   // only for comparing: hints live as long as their broadcast
    int redrawFlags;
    int layerFlags;
};

class Listener : public IDocListener {
public:
    int OnDocUpdate(CVantilDoc*, int code, OCObject* payload) override
    {
        const auto* redraw = dynamic_cast<const CViewRedrawHint*>(payload);
        const auto* layers = dynamic_cast<const CLayersEditHint*>(payload);
        heard.push_back({code, payload, redraw ? redraw->GetFlags() : -1, layers ? layers->m_flags : -1});
        return 0;
    }
    // The codes in order, redraws written as "30/flags"; those in skip are left out, and so are the redraws
    // that only stop rendering (the document sends its own before edits).
    std::string Codes(const std::vector<int>& skip = {}) const
    {
        std::string out;
        for (const Heard& h : heard) {
            if (std::find(skip.begin(), skip.end(), h.code) != skip.end())
                continue;
            if (h.code == 30 && h.redrawFlags == CViewRedrawHint::kStopRender)
                continue;
            if (!out.empty())
                out += ' ';
            out += std::to_string(h.code);
            if (h.code == 30)
                out += '/' + std::to_string(h.redrawFlags);
        }
        return out;
    }
    bool HasCode(int code) const
    {
        return std::any_of(heard.begin(), heard.end(), [code](const Heard& h) { return h.code == code; });
    }
    std::vector<Heard> heard;
};

// A document of spreads, each with the default layer and as many more as asked, the listener attached.
class DocFixture : public ::testing::Test {
protected:
    void SetUp() override { doc.AddView(&listener); }
    void TearDown() override { doc.RemoveView(&listener); }

    CPtr<CSpread> AddSpread(int extraLayers = 0)
    {
        CPtr<CSpread> spread = MakePtr<CSpread>();
        doc.InsertSpread(doc.GetSpreadCount(), spread);
        spread->SetDocument(&doc);
        for (int i = 0; i < extraLayers; ++i)
            spread->AddLayer(MakePtr<CLayer>(QStringLiteral("Layer %1").arg(i + 2)), false);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        return spread;
    }
    // count new objects on the layer, each a little further right.
    std::vector<CPtr<CBaseDo>> Fill(CLayer& layer, int count)
    {
        std::vector<CPtr<CBaseDo>> objects;
        for (int i = 0; i < count; ++i) {
            objects.push_back(MakeObject(1000 * (layer.GetObjectCount() + 1)));
            layer.AddObject(objects.back());
        }
        return objects;
    }
    // A private selection of the objects.
    std::unique_ptr<CSelection> Select(const std::vector<CPtr<CBaseDo>>& objects)
    {
        auto selection = std::make_unique<CSelection>(&doc);
        for (const CPtr<CBaseDo>& object : objects)
            selection->Add(object);
        return selection;
    }

    CVantilDoc doc;
    Listener listener;
};

// A selection command that moves its objects right by a step and back, and notes the mode it ran in.
class MoveRight : public CCmdSelection {
public:
    explicit MoveRight(int dx = 100) : m_dx(dx) {}
    MoveRight(const MoveRight& other) : Kernel::CRefCount(), CCmdSelection(other), m_dx(other.m_dx) {}
    CPtr<OCCmd> Clone() const override { return MakePtr<MoveRight>(*this); }
    void InnerDo(CSelection& selection) override
    {
        modes.push_back(GetMode());
        for (const CPtr<CBaseDo>& object : selection.GetObjects())
            object->Transform(O2DLtTranslate(m_dx, 0));
    }
    void InnerUndo(CSelection& selection) override
    {
        modes.push_back(GetMode());
        for (const CPtr<CBaseDo>& object : selection.GetObjects())
            object->Transform(O2DLtTranslate(-m_dx, 0));
    }
    std::vector<int> modes;

private:
    int m_dx;
};

inline double XOf(const CPtr<CBaseDo>& object) { return object->GetTransform().GetM13(); }

// The node's values and children, indented, in written order.
inline void DumpNode(const OCClassPropertyNode& node, int depth, QString& out)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    for (const auto& value : node.GetValues())
        out += indent + *value.name + QStringLiteral(" = ") + value.value.ToString() + QLatin1Char('\n');
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        const OCClassPropertyNode* child = node.GetChildAt(i);
        out += indent + QStringLiteral("[") + child->GetName() + QStringLiteral("]\n");
        DumpNode(*child, depth + 1, out);
    }
}

// Every spread of the document written as a property tree.
inline QString DocumentText(const CVantilDoc& doc)
{
    QString out;
    for (int i = 0; i < doc.GetSpreadCount(); ++i) {
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        session->SetWritesDefaults(false);
        IClassProperty* fork = session->GetFork("document", true);
        doc.GetSpread(i)->GetProperties(fork);
        if (const auto* node = dynamic_cast<const OCClassPropertyNode*>(fork))
            DumpNode(*node, 0, out);
        out += QStringLiteral("----\n");
    }
    return out;
}

using ::VerifyRecorder;

} // namespace CommandTest

