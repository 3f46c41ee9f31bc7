/*
 * Turns plain script values into undoable commands, each wrapped in a Command that nothing here
 * performs. Where a proxy, fill or line style comes in, it is checked before its contents are
 * read, and a refusal gives an empty Command, which DoCmd later reports as not valid. Shared
 * helpers pack two flags into a mode number, fill an insert command and fill a layer removal, so
 * the overloads differ only in how they gather their arguments.
 */
#include "regression/ScriptCommands.h"

#include "commands/CmdAlpha.h"
#include "commands/CmdBlendMode.h"
#include "commands/CmdChangeFill.h"
#include "commands/CmdColourMode.h"
#include "commands/CmdDelete.h"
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
#include "document/Layer.h"
#include "document/Spread.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/IColourManager.h"
#include "platform/gdi/LineStyle.h"
#include "platform/regression/LineStyleChangeBuilder.h"
#include "platform/regression/ScriptFill.h"
#include "regression/ScriptProxies.h"

using OrvexRegression::Command;

namespace {

// "Create " of the undo texts.
constexpr unsigned kIdsCreateObject = 796;

// Script numbers start at 1 and the indexes used here at 0, so layer 3 with position 2 looks up
// layer index 2 and hands 1 to the command. The default position 0 goes through as -1. Callers
// must have checked the spread beforehand, since its pointer is used at once.
Command InsertScriptObjects(const CScriptSpreadProxy& spread, int layerNumber,
                            const std::vector<CPtr<CBaseDo>>& objects, int position, const QString& description)
{
    const CPtr<CLayer> layer = spread.GetSpreadPtr()->GetLayer(layerNumber - 1);
    // An empty list is refused like a missing layer, so a script cannot get an insert command with
    // nothing to insert.
    if (!layer || objects.empty())
        return {};
    auto command = MakePtr<CCmdObjectInsert>(spread.GetDocument(), spread.GetSpreadPtr(), layer.get(), nullptr,
                                             position - 1, 0, description);
    for (const CPtr<CBaseDo>& object : objects)
        command->AddObject(object);
    return Command(command);
}

} // namespace

namespace {

// Packs two choices into one number: bit0 alone gives 1, bit1 alone 2, both 3 and neither 0. The
// alpha, object blend and object fill builders share it, so changing a bit here changes all three.
int ScriptModeBits(bool bit0, bool bit1) { return (bit0 ? 1 : 0) | (bit1 ? 2 : 0); }

} // namespace

// Scripts may pass any number: only its low 8 bits are an opacity.
Command CreateCmdAlpha(int alpha, bool bit0, bool bit1, bool flag)
{
    // Masking wraps instead of clamping: 300 becomes 44 and -1 becomes 255.
    return Command(MakePtr<CCmdAlpha>(alpha & 0xff, ScriptModeBits(bit0, bit1), flag));
}

Command CreateCmdBlendMode(int mode, bool bit0, bool bit1)
{
    return Command(MakePtr<CCmdBlendMode>(mode, ScriptModeBits(bit0, bit1), false));
}

// The mode bits are fixed at 1 and the last argument is true, where the object version takes its
// bits from the script and passes false.
Command CreateCmdTextBlendMode(int mode) { return Command(MakePtr<CCmdBlendMode>(mode, 1, true)); }

Command CreateCmdColourMode(int mode)
{
    // Only an exact match selects CMYK; any other number becomes RGB instead of giving an empty
    // command.
    const int colourMode = mode == OrvexGDI::IColourManager::ColourModeCMYK ? OrvexGDI::IColourManager::ColourModeCMYK
                                                                            : OrvexGDI::IColourManager::ColourModeRGB;
    return Command(MakePtr<CmdColourMode>(colourMode));
}

Command CreateCmdFillMode(int rule) { return Command(MakePtr<CCmdFillMode>(rule)); }

Command CreateCmdDelete() { return Command(MakePtr<CCmdDelete>()); }

Command CreateCmdFlip(bool direction) { return Command(MakePtr<CCmdFlip>(direction ? 1 : 0)); }

Command CreateCmdObjectInsert(const CScriptSpreadProxy& spread, int layerNumber, const CScriptDrawObjectProxy& object,
                              int position)
{
    // Both proxies must pass before their pointers are read below. Layer 0 is refused because
    // layers count from 1, while position 0 is allowed because it is the default.
    if (!spread.CheckUsable() || !object.CheckUsable() || layerNumber <= 0 || position < 0)
        return {};
    // The undo text takes the name the object has when the command is built, not when it is
    // performed.
    const QString description = LoadResString(kIdsCreateObject) + object.GetObjectPtr()->GetDisplayName();
    return InsertScriptObjects(spread, layerNumber, {object.GetObjectPtr()}, position, description);
}

Command CreateCmdObjectInsert(const CScriptSpreadProxy& spread, int layerNumber, const CScriptDrawObjectArray& objects,
                              int position)
{
    if (!spread.CheckUsable() || !objects.CheckUsable() || layerNumber <= 0 || position < 0)
        return {};
    // All the objects go into one command and so into one undo step, under a fixed text instead of
    // an object's name.
    return InsertScriptObjects(spread, layerNumber, objects.GetObjects(), position, QStringLiteral("Insert objects"));
}

Command CreateCmdObjectNameChange(const CScriptDrawObjectProxy& object, const char* name)
{
    if (!object.CheckUsable())
        return {};
    // A null name is treated as an empty one, so the command is still built.
    return Command(MakePtr<CCmdObjectNameChange>(object.GetObjectPtr(), QString::fromUtf8(name ? name : "")));
}

Command CreateCmdObjectRemove() { return Command(MakePtr<CCmdObjectRemove>(QString(), true)); }

namespace {

// A null list means the caller has none of that kind. Layers and objects go into the same command,
// so one undo step covers both. Empty lists still give a command, unlike an insert without
// objects.
Command RemoveScriptLayers(const CScriptSpreadProxy& spread, const CScriptLayerArray* layers,
                           const CScriptDrawObjectArray* objects)
{
    if (!spread.CheckUsable())
        return {};
    auto command = MakePtr<CCmdRemoveLayer>(CPtr<CSpread>(spread.GetSpreadPtr()), spread.GetDocument());
    if (layers) {
        for (const CPtr<CLayer>& layer : layers->GetLayers())
            command->AddLayer(layer);
    }
    if (objects) {
        for (const CPtr<CBaseDo>& object : objects->GetObjects())
            command->AddObject(object);
    }
    return Command(command);
}

} // namespace

Command CreateCmdRemoveLayer(const CScriptSpreadProxy& spread, const CScriptLayerArray& layers)
{
    return RemoveScriptLayers(spread, &layers, nullptr);
}

Command CreateCmdRemoveLayer(const CScriptSpreadProxy& spread, const CScriptDrawObjectArray& objects)
{
    return RemoveScriptLayers(spread, nullptr, &objects);
}

Command CreateCmdRemoveLayer(const CScriptSpreadProxy& spread, const CScriptLayerArray& layers,
                             const CScriptDrawObjectArray& objects)
{
    return RemoveScriptLayers(spread, &layers, &objects);
}

Command CreateCmdRotate(const OCAngle& angle, int origin) { return Command(MakePtr<CCmdRotate>(angle, origin)); }

Command CreateCmdScale(const O2DLtScale& scale, int edge) { return Command(MakePtr<CCmdScale>(scale, edge, 0)); }

Command CreateCmdShear(double value, int edge) { return Command(MakePtr<CCmdShear>(CCmdShear::Factor{value}, edge)); }

Command CreateCmdTransform(const O2DLtGeneral& transform) { return Command(MakePtr<CCmdTransform>(transform, 0)); }

Command CreateCmdTranslate(const O2DLtTranslate& translation) { return Command(MakePtr<CCmdTranslate>(translation)); }

Command CreateCmdChangeFill(const OrvexGDI::GDIFill& fill, bool bit0, bool bit1)
{
    if (!fill.IsValid())
        return {};
    return Command(MakePtr<CCmdChangeFill>(unsigned(ScriptModeBits(bit0, bit1)), fill.GetFill(), false));
}

Command CreateCmdChangeTextFill(const OrvexGDI::GDIFill& fill)
{
    if (!fill.IsValid())
        return {};
    // The script has no say in the part here: it is fixed to the brush, and the last argument is
    // true where the object version passes false.
    return Command(MakePtr<CCmdChangeFill>(CCmdChangeFill::kBrushPart, fill.GetFill(), true));
}

Command CreateCmdSetLineStyle(const OrvexGDI::GDILineStyleChangeBuilder& builder)
{
    // Validity is tested first because the style is dereferenced below. With a mask of 0 no
    // attribute is selected, so the command would have nothing to change.
    if (!builder.IsValid() || builder.GetMask() == 0)
        return {};
    return Command(MakePtr<CCmdSetLineStyle>(*builder.GetStyle(), builder.GetMask()));
}
