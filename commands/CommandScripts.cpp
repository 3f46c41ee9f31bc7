// The regression script generators of the commands: the Lua text that replays each command in a recorded
// script. Names, labels and paths are written as escaped Lua strings and numbers as the shortest text that reads
// back exactly, so a replay does what was recorded.
#include "commands/CmdAlpha.h"
#include "commands/CmdBlendMode.h"
#include "commands/CmdChangeFill.h"
#include "commands/CmdDelete.h"
#include "commands/CmdFillContainer.h"
#include "commands/CmdFillMode.h"
#include "commands/CmdFlip.h"
#include "commands/CmdObjectInsert.h"
#include "commands/CmdObjectNameChange.h"
#include "commands/CmdObjectRemove.h"
#include "commands/CmdRemoveLayer.h"
#include "commands/CmdRotate.h"
#include "commands/CmdScale.h"
#include "commands/CmdSetLineStyle.h"
#include "commands/CmdShear.h"
#include "commands/CmdTransform.h"
#include "commands/CmdTranslate.h"
#include "commands/ScriptGenContext.h"
#include "commands/ScriptObjectArchive.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/kernel/Verify.h"
#include "platform/regression/LineStyleChangeBuilder.h"
#include "platform/regression/LuaText.h"
#include "platform/regression/RecordTarget.h"
#include "platform/regression/ScriptFill.h"
#include "document/Selection.h"

#include <cstdio>

using OrvexRegression::LuaNumber;
using OrvexRegression::LuaQuote;

const char* GetBlendModeScriptName(int mode)
{
    static const char* const kBlendModeScriptNames[] = {
        "BlendNormal", "BlendDarken", "BlendMultiply", "BlendColorBurn", "BlendLighten", "BlendScreen",
        "BlendColorDodge", "BlendOverlay", "BlendSoftLight", "BlendHardLight", "BlendDifference",
        "BlendExclusion", "BlendHue", "BlendSaturation", "BlendColor", "BlendLuminosity", "BlendErase",
        "BlendLastEntry",
    };
    return mode >= 0 && mode < int(std::size(kBlendModeScriptNames)) ? kBlendModeScriptNames[mode] : nullptr;
}

namespace {

const CScriptGenContext* ScriptContextOf(const OCObject* context)
{
    return dynamic_cast<const CScriptGenContext*>(context);
}

// "doc:DoCmd( <builder>, sel );\r\n\r\n" for the commands on a selection.
bool WriteSelectionCommand(const OCObject* context, const QByteArray& builder, QByteArray& text)
{
    const CScriptGenContext* names = ScriptContextOf(context);
    if (!names || names->GetSelectionVariable().isEmpty())
        return false;
    text += names->GetDocumentVariable() + ":DoCmd( " + builder + ", " + names->GetSelectionVariable() + " );\r\n\r\n";
    return true;
}

const char* RotationOriginScriptName(int origin)
{
    static const char* const kRotateNames[] = {
        "Rotate.RotateExisting", "Rotate.RotateCenter", "Rotate.RotateTopLeft", "Rotate.RotateTopRight",
        "Rotate.RotateBottomLeft", "Rotate.RotateBottomRight", "Rotate.RotateTop", "Rotate.RotateLeft",
        "Rotate.RotateRight", "Rotate.RotateBottom",
    };
    return origin >= 1 && origin <= 9 ? kRotateNames[origin] : kRotateNames[0];
}

const char* ScaleEdgeScriptName(int edge)
{
    static const char* const kScaleEdgeNames[] = {
        "ScaleEdge.TopLeft", "ScaleEdge.Top", "ScaleEdge.TopRight", "ScaleEdge.Left", "ScaleEdge.Right",
        "ScaleEdge.BottomLeft", "ScaleEdge.Bottom", "ScaleEdge.BottomRight",
    };
    return edge >= 0 && edge <= 7 ? kScaleEdgeNames[edge] : "ScaleEdge.CenterPoint";
}

const char* ShearEdgeScriptName(int edge)
{
    static const char* const kShearEdgeNames[] = {
        "ShearEdge.Top", "ShearEdge.Left", "ShearEdge.Right", "ShearEdge.Bottom", "ShearEdge.CentreX", "ShearEdge.CentreY",
    };
    return edge >= 0 && edge <= 5 ? kShearEdgeNames[edge] : nullptr;
}

QByteArray JoinScriptNumbers(const std::vector<qint64>& values)
{
    QByteArray text;
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? "," : "") + QByteArray::number(values[i]);
    return text;
}

const char* ScriptFlag(bool flag) { return flag ? "true" : "false"; }

} // namespace

bool CCmdAlpha::GenerateScript(OrvexRegression::RecordTarget&, const OCObject* context, QByteArray& text) const
{
    return WriteSelectionCommand(context,
                                 "CreateCmdAlpha( " + QByteArray::number(uint(m_alpha)) + ", " +
                                     ScriptFlag(m_parts & 1) + ", " + ScriptFlag(m_parts & 2) + ", " +
                                     ScriptFlag(m_toText) + " )",
                                 text);
}

namespace {

// The script's own constructor of the fill, when a script can make exactly this fill: no fill, or a plain
// colour without a name or tint; empty otherwise.
QByteArray ScriptFillConstructor(const OrvexGDI::CFill& fill)
{
    if (dynamic_cast<const OrvexGDI::CFillNone*>(&fill))
        return "_GDIFillNone()";
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(&fill);
    if (!solid)
        return {};
    const COLORREF colour = solid->GetColour().GetRGB();
    const int red = GetRValue(colour), green = GetGValue(colour), blue = GetBValue(colour);
    const OrvexGDI::GDIFill made = MakeScriptSolidFill(red, green, blue);
    if (!made.GetFill() || !(*made.GetFill() == fill))
        return {};
    return "_GDIFillSolid( " + QByteArray::number(red) + ", " + QByteArray::number(green) + ", " +
           QByteArray::number(blue) + " )";
}

} // namespace

// Written only for the fills a script can make, so that the replay gives the objects the same fill.
bool CCmdChangeFill::GenerateScript(OrvexRegression::RecordTarget&, const OCObject* context, QByteArray& text) const
{
    const QByteArray fill = m_fill ? ScriptFillConstructor(*m_fill) : QByteArray();
    if (fill.isEmpty())
        return false;
    if (m_toText) {
        if (m_parts != kBrushPart)
            return false;
        return WriteSelectionCommand(context, "CreateCmdChangeTextFill( " + fill + " )", text);
    }
    return WriteSelectionCommand(context,
                                 "CreateCmdChangeFill( " + fill + ", " + ScriptFlag(m_parts & kBrushPart) + ", " +
                                     ScriptFlag(m_parts & kPenPart) + " )",
                                 text);
}

bool CCmdBlendMode::GenerateScript(OrvexRegression::RecordTarget&, const OCObject* context, QByteArray& text) const
{
    const char* name = GetBlendModeScriptName(m_mode);
    if (!name)
        return false;
    if (m_toText)
        return WriteSelectionCommand(context, QByteArray("CreateCmdTextBlendMode( Fill.") + name + " )", text);
    return WriteSelectionCommand(context,
                                 QByteArray("CreateCmdBlendMode( Fill.") + name + ", " + ScriptFlag(m_parts & 1) +
                                     ", " + ScriptFlag(m_parts & 2) + " )",
                                 text);
}

bool CCmdFillMode::GenerateScript(OrvexRegression::RecordTarget&, const OCObject* context, QByteArray& text) const
{
    const bool known = m_mode == kFillModeAlternate || m_mode == kFillModeWinding;
    if (!OC_VERIFY(known))
        return false;
    return WriteSelectionCommand(context,
                                 QByteArray("CreateCmdFillMode( ") +
                                     (m_mode == kFillModeAlternate ? "FillModeAlternate" : "FillModeWinding") + " )",
                                 text);
}

bool CCmdDelete::GenerateScript(OrvexRegression::RecordTarget&, const OCObject* context, QByteArray& text) const
{
    return WriteSelectionCommand(context, "CreateCmdDelete()", text);
}

bool CCmdFillContainer::GenerateScript(OrvexRegression::RecordTarget&, const OCObject*, QByteArray&) const
{
    return true;
}

bool CCmdObjectRemove::GenerateScript(OrvexRegression::RecordTarget&, const OCObject* context, QByteArray& text) const
{
    return WriteSelectionCommand(context, "CreateCmdObjectRemove()", text);
}

bool CCmdFlip::GenerateScript(OrvexRegression::RecordTarget&, const OCObject* context, QByteArray& text) const
{
    return WriteSelectionCommand(context, QByteArray("CreateCmdFlip(") + (m_vertical ? "true" : "false") + ")", text);
}

bool CCmdRotate::GenerateScript(OrvexRegression::RecordTarget&, const OCObject* context, QByteArray& text) const
{
    return WriteSelectionCommand(context,
                                 "CreateCmdRotate( _OCAngleDeg100(" + QByteArray::number(m_angle.Get()) + "), " +
                                     RotationOriginScriptName(m_pivotKind) + " )",
                                 text);
}

bool CCmdScale::GenerateScript(OrvexRegression::RecordTarget&, const OCObject* context, QByteArray& text) const
{
    return WriteSelectionCommand(context,
                                 "CreateCmdScale( _O2DLtScale( " + LuaNumber(m_factors.GetScaleX()) + ", " +
                                     LuaNumber(m_factors.GetScaleY()) + " ), " + ScaleEdgeScriptName(m_anchorKind) + " )",
                                 text);
}

bool CCmdShear::GenerateScript(OrvexRegression::RecordTarget&, const OCObject* context, QByteArray& text) const
{
    const char* edge = ShearEdgeScriptName(m_kind);
    if (!OC_VERIFY(edge))
        return false;
    return WriteSelectionCommand(context, "CreateCmdShear( " + LuaNumber(m_factor) + ", " + edge + " )", text);
}

bool CCmdTransform::GenerateScript(OrvexRegression::RecordTarget&, const OCObject* context, QByteArray& text) const
{
    const O2DLtGeneral& t = m_transform;
    return WriteSelectionCommand(context,
                                 "CreateCmdTransform( _O2DLtGeneral(" + LuaNumber(t.GetM11()) + "," + LuaNumber(t.GetM12()) +
                                     "," + LuaNumber(t.GetM13()) + "," + LuaNumber(t.GetM21()) + "," +
                                     LuaNumber(t.GetM22()) + "," + LuaNumber(t.GetM23()) + ") )",
                                 text);
}

bool CCmdTranslate::GenerateScript(OrvexRegression::RecordTarget&, const OCObject* context, QByteArray& text) const
{
    return WriteSelectionCommand(context,
                                 "CreateCmdTranslate( _O2DLtTranslate(" + LuaNumber(m_offset.GetDx()) + "," +
                                     LuaNumber(m_offset.GetDy()) + ") )",
                                 text);
}

bool CCmdObjectNameChange::GenerateScript(OrvexRegression::RecordTarget&, const OCObject* context,
                                          QByteArray& text) const
{
    const CScriptGenContext* names = ScriptContextOf(context);
    if (!names || !m_object)
        return false;
    const QByteArray& doc = names->GetDocumentVariable();
    text += doc + ":DoCmd( CreateCmdObjectNameChange( " + doc + ":FindObjectByID(" + QByteArray::number(m_object->GetID()) +
            "), " + LuaQuote(m_newName) + " ) );\r\n\r\n";
    return true;
}

bool CCmdRemoveLayer::GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                                     QByteArray& text) const
{
    const CScriptGenContext* names = ScriptContextOf(context);
    if (!names || m_spreadIndex < 0 || !m_spread)
        return false;
    std::vector<qint64> layers;
    for (const int index : m_removedIndices) {
        if (index >= 0)
            layers.push_back(index + 1);
    }
    std::vector<qint64> objects;
    for (const CPtr<CBaseDo>& object : m_objects) {
        if (object)
            objects.push_back(qint32(object->GetID()));
    }
    if (layers.empty() && objects.empty())
        return true;
    OrvexRegression::ScriptVariableNameCaddy spread(&record, "spread", true);
    if (!spread.IsUsable())
        return false;
    const QByteArray& doc = names->GetDocumentVariable();
    const QByteArray& sp = spread.GetName();
    if (record.RecordComments()) {
        text += !layers.empty() && !objects.empty() ? "-- Remove layers and objects from spread\r\n"
                : !layers.empty()                   ? "-- Remove layers from spread\r\n"
                                                    : "-- Remove objects from spread\r\n";
    }
    text += "local " + sp + " = " + doc + ":GetSpread(" + QByteArray::number(m_spreadIndex + 1) + ");\r\nif " + sp +
            ":IsValid() then\r\n";
    const QByteArray layerList = sp + ":GetLayers(" + QByteArray::number(qulonglong(layers.size())) + ",{" +
                                 JoinScriptNumbers(layers) + "})";
    const QByteArray objectList = sp + ":FindObjectsByID(" + QByteArray::number(qulonglong(objects.size())) + ",{" +
                                  JoinScriptNumbers(objects) + "})";
    text += "\t" + doc + ":DoCmd( CreateCmdRemoveLayer( " + sp + ", ";
    if (!layers.empty() && !objects.empty())
        text += layerList + ", " + objectList;
    else if (!layers.empty())
        text += layerList;
    else
        text += objectList;
    text += " ) );\r\nend\r\n\r\n";
    return true;
}

bool CCmdObjectInsert::GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                                      QByteArray& text) const
{
    const CScriptGenContext* names = ScriptContextOf(context);
    if (!names || !m_spread || !m_document)
        return false;
    const int spreadIndex = m_document->GetSpreadIndex(m_spread);
    if (spreadIndex < 0)
        return false;
    int layerNumber = -1;
    if (m_layer) {
        for (int i = 0; i < m_spread->GetLayerCount(); ++i) {
            if (m_spread->GetLayer(i).get() == m_layer)
                layerNumber = i;
        }
        if (layerNumber < 0)
            return false;
    } else if (m_container) {
        return false;
    }
    // One bulk fill: adding a thousand objects one by one would tell every object of the selection each time.
    CSelection selection(m_document);
    selection.SetObjects(m_objects, spreadIndex);
    QByteArray bytes;
    OCCompressionArchive archive;
    if (!archive.NewArchive(&bytes) || !WriteScriptObjectsToArchive(archive, selection, *m_document, "Objects"))
        return true;
    OrvexRegression::ScriptVariableNameCaddy spread(&record, "spread", true);
    OrvexRegression::ScriptVariableNameCaddy objects(&record, "objects", true);
    if (!spread.IsUsable() || !objects.IsUsable())
        return false;
    const QByteArray& doc = names->GetDocumentVariable();
    const QByteArray& sp = spread.GetName();
    const QByteArray& ob = objects.GetName();
    const bool comments = record.RecordComments();
    if (comments)
        text += "-- Get spread\r\n";
    text += "local " + sp + " = " + doc + ":GetSpread( " + QByteArray::number(spreadIndex + 1) + " );\r\nif " + sp +
            ":IsValid() then\r\n";
    QString resourceName;
    if (record.RecordArchive(QStringLiteral("Objects"), bytes, resourceName)) {
        if (comments)
            text += "\t-- Create objects\r\n";
        text += "\tlocal " + ob + " = " + doc + ":CreateDrawObjectArray( " + LuaQuote(resourceName) + " );\r\n\tif " +
                ob + ":IsValid() then\r\n";
        if (comments)
            text += "\t\t-- Create command to add objects\r\n";
        text += "\t\t" + doc + ":DoCmd( CreateCmdObjectInsert( " + sp + ", " + QByteArray::number(layerNumber + 1) +
                ", " + ob + ", " + QByteArray::number(m_index < 0 ? 0 : m_index + 1) + " ) );\r\n\tend\r\n";
    }
    text += "end\r\n\r\n";
    return true;
}

bool CCmdSetLineStyle::GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                                      QByteArray& text) const
{
    const CScriptGenContext* names = ScriptContextOf(context);
    if (!m_style || !names || names->GetSelectionVariable().isEmpty())
        return false;
    OrvexRegression::ScriptVariableNameCaddy builder(&record, "lc", true);
    if (!builder.IsUsable())
        return false;
    const QByteArray& lc = builder.GetName();
    QByteArray body;
    if (!OrvexGDI::GDILineStyleChangeBuilder::GenerateScript(record, lc, *m_style, m_mask, 1, body))
        return false;
    text.clear();
    if (record.RecordComments())
        text += "-- Create a line style builder object\r\n";
    text += "local " + lc + " = _GDILineStyleChangeBuilder();\r\nif " + lc + ":IsValid() then\r\n";
    text += body;
    text += "\t" + names->GetDocumentVariable() + ":DoCmd( CreateCmdSetLineStyle( " + lc + " ), " +
            names->GetSelectionVariable() + " );\r\n";
    if (record.RecordStrictValidation())
        text += "else\r\n\terror(\"Failed to create line style builder object\");\r\n";
    text += "end\r\n\r\n";
    return true;
}
