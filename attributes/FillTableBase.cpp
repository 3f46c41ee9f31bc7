#include "attributes/FillTableBase.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillGradient.h"
#include "platform/gdi/FillSolid.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <QFileInfo>

OC_IMPLEMENT_DYNCREATE(CFillTableBase, "CFillTableBase")

namespace {

constexpr const char* kFills = "fills";
constexpr const char* kFillTableBaseTableName = "TableName";
constexpr const char* kFillTableBaseName = "name";
constexpr const char* kSubCategories = "SubCategories";
const QString kFillsDir = QStringLiteral("FillsDir");

std::unique_ptr<CFill> cloneOf(const std::unique_ptr<CFill>& fill)
{
    return fill ? fill->Clone() : nullptr;
}

// Gallery entries of the same gradient colours are one preset, whatever their geometry.
bool sameFill(const CFill& entry, const CFill& fill)
{
    const auto* entryGradient = dynamic_cast<const OrvexGDI::CFillGradient*>(&entry);
    const auto* gradient = dynamic_cast<const OrvexGDI::CFillGradient*>(&fill);
    if (entryGradient && gradient)
        return entryGradient->GetColourIntPairs() == gradient->GetColourIntPairs();
    return entry == fill;
}

// The object an item names, when it is of class T; otherwise the item is reported and the slot stays empty.
template <class T>
std::unique_ptr<T> createItem(IClassProperty* item)
{
    IPropHandler* handler = nullptr;
    int error = 0;
    const bool made = item->CreateObject(handler, error);
    if (auto* typed = dynamic_cast<T*>(handler); made && typed)
        return std::unique_ptr<T>(typed);
    if (handler || error)
        item->ReportLoadError(error ? error : int(IClassProperty::UnknownClass), handler);
    return nullptr;
}

bool readString(IClassProperty* node, const char* name, QString& text)
{
    CVariant value;
    if (!node->GetValue(name, value))
        return false;
    text = value.ToString();
    return true;
}

} // namespace

CFillTableBase::CFillTableBase() : CFillTableBase(QString()) {}

CFillTableBase::CFillTableBase(const QString& fileName)
    : CConfigurableFromFile(OCFileName(fileName)), m_directoryKey(kFillsDir)
{
}

CFillTableBase::~CFillTableBase() = default;

CFillTableBase& CFillTableBase::operator=(const CFillTableBase& other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

void CFillTableBase::copyFrom(const CFillTableBase& other)
{
    // Whole replacement: names and fills must stay index-parallel, and no fill may have two owners.
    m_loaded = other.m_loaded;
    m_fills.clear();
    for (const auto& fill : other.m_fills)
        m_fills.push_back(cloneOf(fill));
    m_defaultFills.clear();
    for (const auto& fill : other.m_defaultFills)
        m_defaultFills.push_back(cloneOf(fill));
    m_tableName = other.m_tableName;
    m_directoryKey = other.m_directoryKey;
    m_names = other.m_names;
    m_defaultNames = other.m_defaultNames;
    m_subCategories.clear();
    for (const auto& sub : other.m_subCategories)
        m_subCategories.push_back(sub ? sub->Clone() : nullptr);
}

std::unique_ptr<CFillTableBase> CFillTableBase::Clone() const
{
    std::unique_ptr<OCObject> made = OCObjectFactory::Create(GetRuntimeClassName());
    auto* table = dynamic_cast<CFillTableBase*>(made.get());
    if (!OC_VERIFY(table))
        return nullptr;
    made.release();
    std::unique_ptr<CFillTableBase> copy(table);
    copy->copyFrom(*this);
    return copy;
}

void CFillTableBase::SetTableName(const QString& name, bool alsoFileName)
{
    m_tableName = name;
    if (alsoFileName)
        SetFileName(OCFileName(name));
}

void CFillTableBase::SetDirectoryKey(const QString& key)
{
    m_directoryKey = key.isEmpty() ? kFillsDir : key;
}

void CFillTableBase::EnsureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (!GetFileName().Get().isEmpty())
        LoadDefaultConfiguration();
}

bool CFillTableBase::Save()
{
    if (!m_loaded || GetFileName().Get().isEmpty())
        return false;
    return SaveDefaultConfiguration();
}

bool CFillTableBase::LoadConfiguration(const QString& key)
{
    // Whether there is something of the user's to keep must be known before the load writes the defaults.
    const QFileInfo file(GetConfigurationFileName(key));
    const bool stored = file.isFile() && file.size() > 0;
    m_keepUnreadableFile = false;
    if (CConfigurableFromFile::LoadConfiguration(key))
        return true;
    m_keepUnreadableFile = stored;
    return false;
}

int CFillTableBase::AddFill(std::unique_ptr<CFill> fill, const QString& name)
{
    return InsertFill(-1, std::move(fill), name);
}

void CFillTableBase::RemoveAll()
{
    if (!m_loaded)
        return;
    m_fills.clear();
    m_names.clear();
}

int CFillTableBase::FindSolidColour(const CColour& colour)
{
    for (size_t i = 0; i < m_fills.size(); ++i) {
        const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(m_fills[i].get());
        if (solid && solid->IsSolid() && solid->GetColour().EqualColourValue(colour, CColour::CompareValueOnly))
            return int(i);
    }
    return -1;
}

int CFillTableBase::FindFill(const CFill& fill)
{
    EnsureLoaded();
    for (size_t i = 0; i < m_fills.size(); ++i) {
        if (m_fills[i] && sameFill(*m_fills[i], fill))
            return int(i);
    }
    return -1;
}

CFill* CFillTableBase::GetFill(int index)
{
    EnsureLoaded();
    if (!OC_VERIFY(isIndex(index)))
        return nullptr;
    return m_fills[size_t(index)].get();
}

QString CFillTableBase::GetFillName(int index)
{
    EnsureLoaded();
    if (!OC_VERIFY(index >= 0 && index < m_names.size()))
        return {};
    return m_names[index];
}

int CFillTableBase::GetCount()
{
    EnsureLoaded();
    return int(m_fills.size());
}

bool CFillTableBase::MoveFill(int from, int to)
{
    EnsureLoaded();
    if (!OC_VERIFY(from != to))
        return false;
    if (!OC_VERIFY(isIndex(from) && isIndex(to)))
        return false;
    std::unique_ptr<CFill> fill = std::move(m_fills[size_t(from)]);
    m_fills.erase(m_fills.begin() + from);
    m_fills.insert(m_fills.begin() + to, std::move(fill));
    m_names.move(from, to);
    return true;
}

int CFillTableBase::InsertFill(int index, std::unique_ptr<CFill> fill, const QString& name)
{
    EnsureLoaded();
    const int count = int(m_fills.size());
    if (index != -1 && !OC_VERIFY(index >= 0 && index <= count))
        index = -1;
    if (index == -1)
        index = count;
    m_fills.insert(m_fills.begin() + index, std::move(fill));
    m_names.insert(index, name);
    return index;
}

void CFillTableBase::SetFill(int index, std::unique_ptr<CFill> fill, const QString* name)
{
    EnsureLoaded();
    if (!OC_VERIFY(isIndex(index)))
        return;
    m_fills[size_t(index)] = std::move(fill);
    if (name)
        m_names[index] = *name;
}

void CFillTableBase::RemoveFill(int index)
{
    EnsureLoaded();
    if (!OC_VERIFY(isIndex(index)))
        return;
    m_fills.erase(m_fills.begin() + index);
    m_names.removeAt(index);
}

int CFillTableBase::FindName(const QString& text)
{
    EnsureLoaded();
    return int(m_names.indexOf(text));
}

int CFillTableBase::FindFileTitle(const QString& text)
{
    EnsureLoaded();
    for (int i = 0; i < m_names.size(); ++i) {
        const QString& name = m_names[i];
        const QString title = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
        if (title.compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int CFillTableBase::AddDefaultFill(std::unique_ptr<CFill> fill, const QString& name)
{
    m_defaultFills.push_back(std::move(fill));
    m_defaultNames.append(name);
    return int(m_defaultFills.size()) - 1;
}

bool CFillTableBase::AcceptColourVisitor(int index, OrvexGDI::CColourVisitor& visitor)
{
    EnsureLoaded();
    if (!OC_VERIFY(isIndex(index)))
        return false;
    CFill* fill = m_fills[size_t(index)].get();
    return fill && fill->Accept(visitor);
}

bool CFillTableBase::AcceptColourVisitor(OrvexGDI::CColourVisitor& visitor)
{
    EnsureLoaded();
    bool any = false;
    for (const auto& fill : m_fills)
        any = (fill && fill->Accept(visitor)) || any;
    for (const auto& fill : m_defaultFills)
        any = (fill && fill->Accept(visitor)) || any;
    return any;
}

CFillTableBase* CFillTableBase::GetSubCategory(int index) const
{
    if (index < 0 || index >= GetSubCategoryCount())
        return nullptr;
    return m_subCategories[size_t(index)].get();
}

void CFillTableBase::ResetToDefaults()
{
    // The defaults are the whole contents: a table reset before it was ever loaded must not load on top.
    m_loaded = true;
    RemoveAll();
    for (size_t i = 0; i < m_defaultFills.size(); ++i)
        AddFill(cloneOf(m_defaultFills[i]), m_defaultNames.value(qsizetype(i)));
}

bool CFillTableBase::GetProperties(IClassProperty* node)
{
    if (m_noSave)
        return true;
    EnsureLoaded();
    if (!OC_VERIFY(m_loaded) || !node)
        return false;
    IClassProperty* fills = node->PutChild(kFills);
    if (!m_tableName.isEmpty())
        fills->PutValue(kFillTableBaseTableName, CVariant(m_tableName));
    for (size_t i = 0; i < m_fills.size(); ++i) {
        IClassProperty* item = fills->PutChild(IClassProperty::ITEM_TAG);
        item->AddAttribute(kFillTableBaseName, m_names.value(qsizetype(i)));
        if (CFill* fill = m_fills[i].get())
            item->PutObject(fill, fill->GetOutputRuntimeClassName());
    }
    if (m_subCategories.empty() && !node->WritesDefaults())
        return true;
    IClassProperty* list = node->PutChild(kSubCategories);
    for (const auto& sub : m_subCategories) {
        IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
        if (sub)
            item->PutObject(sub.get(), sub->GetOutputRuntimeClassName());
    }
    return true;
}

bool CFillTableBase::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    m_fills.clear();
    m_names.clear();
    IClassProperty* fills = node->GetChild(kFills);
    if (!fills)
        return false;
    const QString before = m_tableName;
    if (!readString(fills, kFillTableBaseTableName, m_tableName) && node->ResetsMissing())
        m_tableName.clear();
    if (m_tableName.isEmpty())
        m_tableName = before;
    std::vector<IClassProperty*> items;
    fills->GetItems(IClassProperty::ITEM_TAG, items);
    for (IClassProperty* item : items) {
        m_fills.push_back(createItem<CFill>(item));
        QString name;
        readString(item, kFillTableBaseName, name);
        m_names.append(name);
    }
    readSubCategories(node);
    m_loaded = true;
    return true;
}

bool CFillTableBase::readSubCategories(IClassProperty* node)
{
    IClassProperty* list = node->GetChild(kSubCategories);
    if (!list && !node->ResetsMissing())
        return true;
    m_subCategories.clear();
    if (!list)
        return true;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    bool all = true;
    for (IClassProperty* item : items) {
        m_subCategories.push_back(createItem<CFillTableBase>(item));
        all = all && m_subCategories.back();
    }
    return all;
}
