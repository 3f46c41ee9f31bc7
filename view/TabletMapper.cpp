/*
 * Keeps the commands in four nested maps, keyed by tablet, tag, control and function, and carries
 * them to and from a property tree of the same shape. One pair of templates writes and reads a
 * level; GetProperties and SetProperties nest them through lambdas until WriteCommand and
 * ReadCommand handle the innermost content. Default assignments go through SetCommand like any
 * other, and are made for a tablet that has no entries yet.
 */
#include "view/TabletMapper.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

OC_IMPLEMENT_DYNCREATE(CTabletMapper, "CTabletMapper")

namespace {

// Both names are part of the saved format. Reading looks levels up by them, so under a changed
// name an existing map would come back empty.
constexpr const char* kTabletsNode = "TabletMap";
constexpr const char* kLevelNode = "Map";

// Writes each entry of a level as an item: its key, then what write puts into the entry's content.
template <class Map, class Write>
void WriteLevel(IClassProperty* node, const char* name, const Map& map, Write write)
{
    // An empty level leaves no node behind, which ReadLevel takes as an empty map, so the round
    // trip still agrees.
    if (map.empty() && !node->WritesDefaults())
        return;
    IClassProperty* list = node->PutChild(name);
    for (const auto& [key, value] : map) {
        IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
        item->PutChild(IClassProperty::FIRST_TAG)->PutValue(IClassProperty::VALUE_TAG, CVariant(quint32(key)));
        write(item->PutChild(IClassProperty::SECOND_TAG), value);
    }
}

// Reads a level: items with a key, the first of each key kept; read fills the entry from its content (which
// may be absent).
template <class Map, class Read>
void ReadLevel(IClassProperty* node, const char* name, Map& map, Read read)
{
    // Clearing comes before the node is checked, so a missing node or list leaves the level empty
    // instead of keeping old entries.
    map.clear();
    IClassProperty* list = node ? node->GetChild(name) : nullptr;
    if (!list)
        return;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    for (IClassProperty* item : items) {
        const IClassProperty* first = item->GetChild(IClassProperty::FIRST_TAG);
        CVariant value;
        quint32 key = 0;
        // The key is checked before the content is read, so a repeated or unreadable key costs no
        // work further down and cannot replace the entry already held.
        if (!first || !first->GetValue(IClassProperty::VALUE_TAG, value) || !value.ToUInt32(key) || map.count(key))
            continue;
        // The entry starts from its type's defaults: an empty map, or for a command kDriverDefault
        // with type None. ReadCommand relies on this, since it changes just the values it finds.
        typename Map::mapped_type entry{};
        read(item->GetChild(IClassProperty::SECOND_TAG), entry);
        map.emplace(key, std::move(entry));
    }
}

void WriteCommand(IClassProperty* node, const TabletCommand& command)
{
    // A value equal to the default is left out unless the node asks for defaults. When -1 is
    // written it goes out as 4294967295, and the cast to int in ReadCommand turns it back into -1.
    if (node->WritesDefaults() || command.command != TabletCommand::kDriverDefault)
        node->PutValue("Command", CVariant(quint32(command.command)));
    if (node->WritesDefaults() || command.type != TabletCommand::None)
        node->PutValue("Type", CVariant(qint32(command.type)));
}

void ReadCommand(IClassProperty* node, TabletCommand& command)
{
    if (!node)
        return;
    CVariant value;
    quint32 id = 0;
    qint32 type = 0;
    if (node->GetValue("Command", value) && value.ToUInt32(id))
        command.command = int(id);
    if (node->GetValue("Type", value) && value.ToInt32(type))
        command.type = type;
}

} // namespace

bool CTabletMapper::GetCommand(std::uint32_t tablet, std::uint32_t tag, std::uint32_t control,
                               std::uint32_t function, TabletCommand& command) const
{
    // The result is set before the search, so a caller never sees a stale command. Since {0, 0} is
    // not the driver default of -1, callers must use the return value to tell an unmapped function
    // from one given back to the driver.
    command = TabletCommand{0, 0};
    const auto t = m_tablets.find(tablet);
    if (t == m_tablets.end())
        return false;
    const auto g = t->second.find(tag);
    if (g == t->second.end())
        return false;
    const auto c = g->second.find(control);
    if (c == g->second.end())
        return false;
    const auto f = c->second.find(function);
    if (f == c->second.end())
        return false;
    command = f->second;
    return true;
}

void CTabletMapper::SetCommand(std::uint32_t tablet, std::uint32_t tag, std::uint32_t control,
                               std::uint32_t function, const TabletCommand& command)
{
    m_tablets[tablet][tag][control][function] = command;
}

bool CTabletMapper::HasTablet(std::uint32_t tablet) const
{
    const auto t = m_tablets.find(tablet);
    // A tablet entry without any tags, as reading an item with a key but no content leaves, counts
    // as not held, so it can still get the defaults.
    return t != m_tablets.end() && !t->second.empty();
}

void CTabletMapper::SetDefaultMap(std::uint32_t tablet)
{
    if (HasTablet(tablet))
        return;
    // Select, Insert Photo(s), Pencil, Brush, Pen, Freeform Paint, Shapes, Pan.
    const int keys[] = {32786, 32978, 1362, 1749, 1364, 2403, 32801, 1313};
    // Each key has the single function 0. The key's place in the array is its control number, so
    // key 2 runs 1362.
    for (std::uint32_t k = 0; k < std::size(keys); ++k)
        SetCommand(tablet, kExpressKeys, k, 0, {keys[k], TabletCommand::ExpressKey});
    // The first command of the pairs Zoom, Line Width, Brush Flow and Canvas Rotation.
    const int touch[] = {32349, 33562, 33650, 33559};
    // Two rings and two strips get four functions each, 16 entries in all. These ids must appear
    // in the touch table, or the helper finds neither a label nor a command to run for them.
    for (const auto& [tag, type] : {std::pair{kTouchRing, TabletCommand::TouchRing}, {kTouchStrip, TabletCommand::TouchStrip}})
        for (std::uint32_t control = 0; control < 2; ++control)
            for (std::uint32_t f = 0; f < std::size(touch); ++f)
                SetCommand(tablet, tag, control, f, {touch[f], type});
}

QString CTabletMapper::GetDefaultKey() const { return QStringLiteral("Tablet"); }

QString CTabletMapper::GetValueName() const { return QStringLiteral("Tablet Map"); }

bool CTabletMapper::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    WriteLevel(node, kTabletsNode, m_tablets, [](IClassProperty* tabletNode, const Tags& tags) {
        WriteLevel(tabletNode, kLevelNode, tags, [](IClassProperty* tagNode, const Controls& controls) {
            WriteLevel(tagNode, kLevelNode, controls, [](IClassProperty* controlNode, const Functions& functions) {
                WriteLevel(controlNode, kLevelNode, functions, WriteCommand);
            });
        });
    });
    return true;
}

bool CTabletMapper::SetProperties(IClassProperty* node)
{
    // A null node still succeeds: ReadLevel clears the map and stops, while GetProperties reports
    // false for one.
    ReadLevel(node, kTabletsNode, m_tablets, [](IClassProperty* tabletNode, Tags& tags) {
        ReadLevel(tabletNode, kLevelNode, tags, [](IClassProperty* tagNode, Controls& controls) {
            ReadLevel(tagNode, kLevelNode, controls, [](IClassProperty* controlNode, Functions& functions) {
                ReadLevel(controlNode, kLevelNode, functions, ReadCommand);
            });
        });
    });
    return true;
}
