#include "platform/common/OCCmdStack.h"

#include "platform/common/IOCCmdStackListener.h"
#include "platform/common/OCChangeStamp.h"
#include "platform/common/OCCmd.h"
#include "platform/kernel/Verify.h"

#include <QByteArray>

#include <algorithm>
#include <deque>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using CmdList = std::vector<CPtr<OCCmd>>;

void reportFailure(const char* what, const OCCmd& cmd)
{
    const QByteArray text = QByteArray(what) + ": " + cmd.GetDescription(255).toUtf8();
    OCAssertFailed(__FILE__, __LINE__, text.constData());
}

// A command's own edits move the change stamp once, at its end (the stamp moves around it as well).
bool undoOne(OCCmd& cmd)
{
    const OCChangeStamp::CStep step;
    return cmd.Undo();
}

bool redoOne(OCCmd& cmd)
{
    const OCChangeStamp::CStep step;
    return cmd.Redo();
}

// Every command runs even when one fails: stopping halfway would leave the document in a state no step knows.
// The change stamp moves around every command, so that nothing derived from the state between two of them
// outlives the next.
bool undoAll(const CmdList& cmds)
{
    bool ok = true;
    for (auto it = cmds.rbegin(); it != cmds.rend(); ++it) {
        OCChangeStamp::Bump();
        const bool undone = undoOne(**it);
        OCChangeStamp::Bump();
        if (undone)
            continue;
        reportFailure("Undo failed", **it);
        ok = false;
    }
    return ok;
}

bool redoAll(const CmdList& cmds)
{
    bool ok = true;
    for (const auto& cmd : cmds) {
        OCChangeStamp::Bump();
        const bool redone = redoOne(*cmd);
        OCChangeStamp::Bump();
        if (redone)
            continue;
        reportFailure("Redo failed", *cmd);
        ok = false;
    }
    return ok;
}

// Several commands seen as one, described by a step title.
class CompositeCmd final : public OCCmd {
public:
    CompositeCmd(QString title, CmdList cmds) : m_title(std::move(title)), m_cmds(std::move(cmds)) {}

    QString GetDescription(int maxLen) const override
    {
        const QString text = !m_title.isEmpty() || m_cmds.empty() ? m_title : m_cmds.front()->GetDescription(maxLen);
        return maxLen > 0 ? text.left(maxLen) : text;
    }
    bool IsEdit() const override { return any([](const OCCmd& c) { return c.IsEdit(); }); }
    bool IsSelectOnly() const override { return all([](const OCCmd& c) { return c.IsSelectOnly(); }); }
    bool CanBaseDo(IOCCmdTarget* target) const override
    {
        return all([target](const OCCmd& c) { return c.CanBaseDo(target); });
    }
    bool CanUndo() const override { return all([](const OCCmd& c) { return c.CanUndo(); }); }

    bool BaseDo(IOCCmdTarget* target) override
    {
        bool ok = true;
        for (const auto& cmd : m_cmds)
            ok = cmd->BaseDo(target) && ok;
        return ok;
    }
    bool Undo() override { return undoAll(m_cmds); }
    bool Redo() override { return redoAll(m_cmds); }

    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override
    {
        bool wrote = false;
        for (const auto& cmd : m_cmds)
            wrote = cmd->GenerateScript(record, context, text) || wrote;
        return wrote;
    }

private:
    template <class Pred>
    bool all(Pred pred) const
    {
        return std::all_of(m_cmds.begin(), m_cmds.end(), [&](const CPtr<OCCmd>& c) { return pred(*c); });
    }
    template <class Pred>
    bool any(Pred pred) const
    {
        return std::any_of(m_cmds.begin(), m_cmds.end(), [&](const CPtr<OCCmd>& c) { return pred(*c); });
    }

    QString m_title;
    CmdList m_cmds;
};

} // namespace

struct OCCmdStack::Step {
    QString title;      // given by Open or SetDescription; empty: the first command's description
    CmdList cmds;
    int before = 0;     // change position of the state the step starts from
    int after = 0;      // ... and of the state it leads to
    // What GetUndo/GetRedo hand out, made once: callers keep data in it (the record position).
    mutable CPtr<OCCmd> whole;

    bool EndsTemporary() const { return !cmds.empty() && cmds.back()->IsTemporary(); }
    OCCmd* Whole() const
    {
        if (whole)
            return whole.get();
        const bool single = cmds.size() == 1 && (title.isEmpty() || title == cmds.front()->GetDescription(255));
        whole = single ? cmds.front() : CPtr<OCCmd>(MakePtr<CompositeCmd>(title, cmds));
        return whole.get();
    }
};

struct OCCmdStack::Lists {
    std::deque<Step> undo;   // front: newest
    std::deque<Step> redo;   // front: next to redo
    Step open;
    int capacity = 1;
    int limit = 1;
    int changePos = 0;
    int lastPos = 0;         // the highest change position handed out
};

namespace {

template <class Steps>
auto stepAt(const Steps& steps, int i) -> decltype(&steps.front())
{
    if (i < 0 || i >= static_cast<int>(steps.size()))
        return nullptr;
    return &steps[static_cast<size_t>(i)];
}

} // namespace

OCCmdStack::OCCmdStack(int capacity, IOCCmdStackListener* listener)
    : m_lists(std::make_unique<Lists>()), m_listener(listener)
{
    if (!OC_VERIFY(capacity >= 1))
        capacity = 1;
    m_lists->capacity = capacity;
    m_lists->limit = capacity;
}

OCCmdStack::~OCCmdStack() = default;

int OCCmdStack::GetSize() const { return UndoSize() + RedoSize(); }
bool OCCmdStack::IsEmpty() const { return GetSize() == 0; }

void OCCmdStack::SetDescription(const QString& text, bool overwrite)
{
    if (!OC_VERIFY(m_depth > 0))
        return;
    if (overwrite || m_lists->open.title.isEmpty())
        m_lists->open.title = text;
}

void OCCmdStack::Open(const QString& description)
{
    if (m_depth <= 0) {
        if (m_listener)
            m_listener->OnStepOpening();
        m_depth = 0;
        m_lists->open = Step{};
        m_lastCloseMerged = false;
        m_editPending = false;
    }
    ++m_depth;
    if (m_lists->open.title.isEmpty())
        m_lists->open.title = description;
}

bool OCCmdStack::AddDo(const CPtr<OCCmd>& cmd, IOCCmdTarget* target)
{
    if (!OC_VERIFY(cmd))
        return false;
    const CPtr<OCCmd> held = cmd;   // the caller's reference may go while the command runs
    if (m_depth <= 0) {
        OCAssertFailed(__FILE__, __LINE__, "Command done outside a group");
        Open();
        const bool done = AddDo(held, target);
        Close();
        return done;
    }
    prepareChange(*held);
    OCChangeStamp::Bump();
    bool done = false;
    {
        const OCChangeStamp::CStep step;
        done = held->BaseDo(target);
    }
    OCChangeStamp::Bump();
    if (!done)
        return false;
    if (!held->ChangedNothing())
        addToOpenStep(held);
    return true;
}

void OCCmdStack::Add(const CPtr<OCCmd>& cmd)
{
    if (!OC_VERIFY(cmd))
        return;
    if (m_depth <= 0) {
        OCAssertFailed(__FILE__, __LINE__, "Command added outside a group");
        Open();
        Add(cmd);
        Close();
        return;
    }
    prepareChange(*cmd);
    OCChangeStamp::Bump();
    addToOpenStep(cmd);
}

// Before a command changes the document (or is kept for a change already made): the listener hears of the
// step's first edit, and a temporary step the command replaces is undone first.
void OCCmdStack::prepareChange(const OCCmd& next)
{
    const bool replaces = replacesTemporaryStep(next);
    noteEdit(next.IsEdit() || replaces);
    if (replaces)
        dropTemporaryStep();
}

void OCCmdStack::noteEdit(bool isEdit)
{
    if (m_editPending || !isEdit)
        return;
    m_editPending = true;
    if (m_listener)
        m_listener->OnStepEditing();
}

void OCCmdStack::addToOpenStep(const CPtr<OCCmd>& cmd)
{
    Lists& l = *m_lists;
    if (l.open.cmds.empty())
        l.open.before = l.changePos;
    if (cmd->IsEdit()) {
        l.redo.clear();
        l.changePos = newPosition();
    }
    l.open.cmds.push_back(cmd);
}

// A drag submits a temporary step at every move; the next command of the same class (the next move, or the
// final one) starts again from the state before the drag instead of stacking up. Only the first command of a
// step replaces one.
bool OCCmdStack::replacesTemporaryStep(const OCCmd& next) const
{
    const Lists& l = *m_lists;
    if (!l.open.cmds.empty() || l.undo.empty() || !l.undo.front().EndsTemporary())
        return false;
    return typeid(*l.undo.front().cmds.back()) == typeid(next);
}

void OCCmdStack::dropTemporaryStep()
{
    Lists& l = *m_lists;
    const Step dropped = std::move(l.undo.front());
    l.undo.pop_front();
    undoAll(dropped.cmds);
    l.changePos = dropped.before;
}

void OCCmdStack::Close()
{
    // A close without an open group changes nothing and tells no one.
    if (m_depth <= 0) {
        m_depth = 0;
        return;
    }
    if (m_depth == 1 && m_listener)
        m_listener->OnStepClosing();
    if (--m_depth > 0) {
        if (m_listener)
            m_listener->OnGroupClosed(false, false);
        return;
    }
    fileOpenStep();
    if (m_listener)
        m_listener->OnGroupClosed(true, std::exchange(m_editPending, false));
}

void OCCmdStack::fileOpenStep()
{
    Lists& l = *m_lists;
    Step step = std::exchange(l.open, Step{});
    if (step.cmds.empty())
        return;
    step.after = l.changePos;
    if (mergeIntoNewest(step)) {
        m_lastCloseMerged = true;
        return;
    }
    l.undo.push_front(std::move(step));
    trimToLimit();
}

bool OCCmdStack::mergeIntoNewest(const Step& step)
{
    Lists& l = *m_lists;
    if (step.cmds.size() != 1 || l.undo.empty() || l.undo.front().cmds.size() != 1)
        return false;
    Step& previous = l.undo.front();
    OCCmd& kept = *previous.cmds.front();
    OCCmd* next = step.cmds.front().get();
    if (!kept.CanMerge(next) || !kept.Merge(next))
        return false;
    previous.after = step.after;
    return true;
}

void OCCmdStack::Abandon()
{
    Lists& l = *m_lists;
    if (l.open.cmds.empty())
        return;
    const CmdList cmds = std::exchange(l.open.cmds, {});
    undoAll(cmds);
    l.changePos = l.open.before;
}

void OCCmdStack::Clear()
{
    m_lists->undo.clear();
    m_lists->redo.clear();
}

bool OCCmdStack::Repeat(IOCCmdTarget* target)
{
    if (!CanRepeat(target))
        return false;
    const Step& newest = m_lists->undo.front();
    const CPtr<OCCmd> copy = newest.cmds.back()->Clone();
    if (!copy)
        return false;
    const QString title = newest.title;
    copy->SetTemporary(false);
    copy->m_recordPos = -1;
    Open(title);
    const bool done = AddDo(copy, target);
    Close();
    return done;
}

namespace {

// Counts a replay running for as long as it lives.
class ReplayCount {
public:
    explicit ReplayCount(int& count) : m_count(count) { ++m_count; }
    ~ReplayCount() { --m_count; }
    ReplayCount(const ReplayCount&) = delete;
    ReplayCount& operator=(const ReplayCount&) = delete;

private:
    int& m_count;
};

} // namespace

bool OCCmdStack::Undo()
{
    const bool ownGroup = m_replaysOpenOwnGroup;
    if (ownGroup)
        Open();
    const OCCmd* next = GetUndo(0);
    noteEdit(next && next->IsEdit());
    const bool done = undoStep();
    if (ownGroup)
        Close();
    return done;
}

bool OCCmdStack::Redo()
{
    const bool ownGroup = m_replaysOpenOwnGroup;
    if (ownGroup)
        Open();
    const OCCmd* next = GetRedo(0);
    noteEdit(next && next->IsEdit());
    const bool done = redoStep();
    if (ownGroup)
        Close();
    return done;
}

bool OCCmdStack::undoStep()
{
    Lists& l = *m_lists;
    if (l.undo.empty() || !CanUndo(0))
        return false;
    // Undoing beneath a step still being built would leave that step on a state it was not made on.
    if (!OC_VERIFY(!HaveCurrentCmd()))
        return false;
    Step step = std::move(l.undo.front());
    l.undo.pop_front();
    bool ok = false;
    {
        const ReplayCount replaying(m_replaying);
        ok = undoAll(step.cmds);
    }
    l.changePos = step.before;
    l.redo.push_front(std::move(step));
    return ok;
}

bool OCCmdStack::redoStep()
{
    Lists& l = *m_lists;
    if (l.redo.empty())
        return false;
    if (!OC_VERIFY(!HaveCurrentCmd()))
        return false;
    Step step = std::move(l.redo.front());
    l.redo.pop_front();
    bool ok = false;
    {
        const ReplayCount replaying(m_replaying);
        ok = redoAll(step.cmds);
    }
    l.changePos = step.after;
    l.undo.push_front(std::move(step));
    trimToLimit();
    return ok;
}

void OCCmdStack::OnExternalEdit()
{
    OCChangeStamp::Bump();
    renumberStates();
}

void OCCmdStack::OnExternalCommand(const CPtr<OCCmd>& cmd)
{
    OCChangeStamp::Bump();
    if (cmd && !cmd->IsEdit())
        return;
    m_lists->redo.clear();
    renumberStates();
}

// After a change outside the stack, undo and redo no longer lead back to states the document was in (the
// outside change stays), so none of them may match the position a save remembered.
void OCCmdStack::renumberStates()
{
    Lists& l = *m_lists;
    std::unordered_map<int, int> renumbered;
    auto renumber = [&](int& pos) {
        const auto [it, added] = renumbered.try_emplace(pos, 0);
        if (added)
            it->second = newPosition();
        pos = it->second;
    };
    renumber(l.changePos);
    renumber(l.open.before);
    for (auto* steps : {&l.undo, &l.redo}) {
        for (Step& step : *steps) {
            renumber(step.before);
            renumber(step.after);
        }
    }
}

bool OCCmdStack::UndoTemporary()
{
    Lists& l = *m_lists;
    if (l.undo.empty() || !l.undo.front().EndsTemporary())
        return false;
    if (!OC_VERIFY(!HaveCurrentCmd()))
        return false;
    const Step dropped = std::move(l.undo.front());
    l.undo.pop_front();
    const bool ok = undoAll(dropped.cmds);
    l.changePos = dropped.before;
    return ok;
}

CPtr<OCCmd> OCCmdStack::GetAsComposite()
{
    Lists& l = *m_lists;
    if (l.open.cmds.empty())
        return nullptr;
    return MakePtr<CompositeCmd>(l.open.title, std::exchange(l.open.cmds, {}));
}

bool OCCmdStack::CanUndo(int i) const
{
    const Step* step = stepAt(m_lists->undo, i);
    if (!step)
        return false;
    return std::all_of(step->cmds.begin(), step->cmds.end(), [](const CPtr<OCCmd>& c) { return c->CanUndo(); });
}

bool OCCmdStack::CanRedo(int i) const { return stepAt(m_lists->redo, i) != nullptr; }

OCCmd* OCCmdStack::GetUndo(int i) const
{
    const Step* step = stepAt(m_lists->undo, i);
    return step ? step->Whole() : nullptr;
}

namespace {

template <class Steps>
std::vector<const OCCmd*> stepCommands(const Steps& steps, int i)
{
    std::vector<const OCCmd*> commands;
    if (const auto* step = stepAt(steps, i)) {
        for (const CPtr<OCCmd>& command : step->cmds)
            commands.push_back(command.get());
    }
    return commands;
}

} // namespace

std::vector<const OCCmd*> OCCmdStack::GetUndoStepCommands(int i) const { return stepCommands(m_lists->undo, i); }

std::vector<const OCCmd*> OCCmdStack::GetRedoStepCommands(int i) const { return stepCommands(m_lists->redo, i); }

OCCmd* OCCmdStack::GetRedo(int i) const
{
    const Step* step = stepAt(m_lists->redo, i);
    return step ? step->Whole() : nullptr;
}

int OCCmdStack::UndoSize() const { return static_cast<int>(m_lists->undo.size()); }
int OCCmdStack::RedoSize() const { return static_cast<int>(m_lists->redo.size()); }

bool OCCmdStack::CanRepeat(IOCCmdTarget* target) const
{
    const OCCmd* cmd = GetRepeat();
    return cmd && cmd->CanRepeat(target);
}

// A temporary step is still being tracked; a copy of the same class would replace it instead of following it.
OCCmd* OCCmdStack::GetRepeat() const
{
    const Lists& l = *m_lists;
    if (l.undo.empty() || !l.redo.empty() || HaveCurrentCmd() || l.undo.front().EndsTemporary())
        return nullptr;
    return l.undo.front().cmds.back().get();
}

bool OCCmdStack::HaveCurrentCmd() const { return !m_lists->open.cmds.empty(); }
int OCCmdStack::GetChangePos() const { return m_lists->changePos; }

void OCCmdStack::SetStackSize(int steps)
{
    if (!OC_VERIFY(steps >= 1))
        steps = 1;
    m_lists->limit = std::min(steps, m_lists->capacity);
    trimToLimit();
}

int OCCmdStack::GetStackSize() const { return m_lists->limit; }

void OCCmdStack::trimToLimit()
{
    Lists& l = *m_lists;
    const auto limit = static_cast<size_t>(l.limit);
    if (l.undo.size() > limit)
        l.undo.resize(limit);
    if (l.redo.size() > limit)
        l.redo.resize(limit);
}

int OCCmdStack::newPosition() { return ++m_lists->lastPos; }
