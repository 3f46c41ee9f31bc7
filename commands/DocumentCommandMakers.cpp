// The commands the document files itself, installed when the model library loads.
#include "commands/CmdEmptyContainer.h"
#include "commands/CmdObjectInsert.h"
#include "commands/CmdRunForward.h"
#include "commands/CmdTransform.h"
#include "commands/CmdUndoEvent.h"
#include "commands/CmdUpdateForward.h"
#include "document/DocumentCommandHooks.h"
#include "document/UndoEvent.h"

namespace {

using DocumentCommandHooks::KeptCommandKind;
using DocumentCommandHooks::KeyUpdate;

CPtr<OCCmd> makeUndoEventCommand(std::unique_ptr<CUndoEvent> event, const QString& description, CVantilDoc* document)
{
    return MakePtr<CCmdUndoEvent>(std::move(event), description, document);
}

CPtr<OCCmd> makeUndoEditCommand(std::function<std::unique_ptr<CUndoEvent>()> edit, const QString& description,
                                CVantilDoc* document)
{
    return MakePtr<CCmdUndoEvent>(std::move(edit), description, document);
}

KeptCommandKind kindOfKeptCommand(const OCCmd& command)
{
    KeptCommandKind kind;
    const auto* emptied = dynamic_cast<const CCmdEmptyContainer*>(&command);
    kind.insertsObjects = dynamic_cast<const CCmdObjectInsert*>(&command) != nullptr
                          || (emptied && emptied->InsertsObjects());
    const auto* transform = dynamic_cast<const CCmdTransform*>(&command);
    kind.movesOnly = transform && transform->IsMoveOnly();
    return kind;
}

CPtr<OCCmd> makeAutoKeyRunForward()
{
    CPtr<CCmdRunForward> run = MakePtr<CCmdRunForward>(-1);
    run->SetQuiet(true);
    return CPtr<OCCmd>(run);
}

CPtr<OCCmd> makeAutoKeyUpdateForward(KeyUpdate update)
{
    const int variant = update == KeyUpdate::Placement ? CCmdUpdateForward::Placement : CCmdUpdateForward::Attributes;
    return CPtr<OCCmd>(MakePtr<CCmdUpdateForward>(variant, -1));
}

const bool s_documentCommandMakersInstalled = [] {
    DocumentCommandHooks::Makers makers;
    makers.undoEvent = &makeUndoEventCommand;
    makers.undoEdit = &makeUndoEditCommand;
    makers.kindOf = &kindOfKeptCommand;
    makers.runForward = &makeAutoKeyRunForward;
    makers.updateForward = &makeAutoKeyUpdateForward;
    DocumentCommandHooks::Install(makers);
    return true;
}();

} // namespace
