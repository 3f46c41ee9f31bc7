/*
 * Keeps registry-style keys and named values in an INI file through QSettings. The public calls
 * turn a key into a group path, escape the value name, take the mutex and pass the joined path to
 * Store. Store first compares the file's stamp with the one it remembers and reopens the file if
 * it changed, then reads, or changes the open QSettings object and syncs it. A batch delays the
 * sync until its outermost end, and a failed sync restores the values from before the change.
 * Child lists follow the order of the file.
 */
#include "platform/common/OCRegistry.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStringDecoder>
#include <QVariant>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// "A\B" and "A/B" both name the group "A/B" of QSettings; empty parts are dropped.
QString groupOf(const QString& key)
{
    // A key made only of separators, such as "\", gives an empty group, which means the top level.
    QString path = key;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// Value names may hold "/" and "\" (file names do), which QSettings would take for groups: they are escaped,
// and "%" with them so that the escape reads back exactly.
QString encodeName(const QString& name)
{
    // "a/b%" becomes "a%2Fb%25", so the name stays one part of the path that join builds.
    QString out;
    out.reserve(name.size());
    for (const QChar ch : name) {
        if (ch == QLatin1Char('%'))
            out += QLatin1String("%25");
        else if (ch == QLatin1Char('/'))
            out += QLatin1String("%2F");
        else if (ch == QLatin1Char('\\'))
            out += QLatin1String("%5C");
        else
            out += ch;
    }
    return out;
}

// Undoes encodeName in a single pass, so an unescaped "%" is not looked at again: "%252F" gives
// "%2F", not "/". A "%" that starts none of the three codes stays as it is.
QString decodeName(const QString& name)
{
    if (!name.contains(QLatin1Char('%')))
        return name;
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QStringView code = QStringView(name).mid(i, 3);
        if (code == u"%25" || code == u"%2F" || code == u"%5C") {
            out += code == u"%25" ? QLatin1Char('%') : code == u"%2F" ? QLatin1Char('/') : QLatin1Char('\\');
            // With the loop's own step this passes the three characters of the code.
            i += 2;
            continue;
        }
        out += name.at(i);
    }
    return out;
}

// The top level gets no leading slash, so stored paths and those built by keyPositions compare
// equal.
QString join(const QString& group, const QString& name)
{
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

// A settings file must be UTF-8 text; anything else was not written by us and is not ours to rewrite.
bool isSettingsText(const QByteArray& bytes)
{
    // A zero byte is valid UTF-8, so the decoder alone would let it through.
    if (bytes.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode() returns a lazy object; the conversion to QString does the decoding. Without this
    // variable hasError() would have nothing to report.
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// The reverse of QSettings' escaping of INI keys and section names: "\" separates groups, "%XX" and "%UXXXX"
// are characters, everything else is UTF-8.
QString iniUnescape(QByteArrayView raw)
{
    QString out;
    // Plain bytes collect here and are decoded together, since a UTF-8 character may span several
    // of them. They must be flushed before a separator or an escaped character is added, or the
    // order would change.
    QByteArray literal;
    const auto flush = [&] {
        out += QString::fromUtf8(literal);
        literal.clear();
    };
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char ch = raw[i];
        if (ch == '\\') {
            flush();
            out += QLatin1Char('/');
            continue;
        }
        // "%U20AC" has four hex digits after two lead characters, "%20" has two after one.
        const bool wide = ch == '%' && i + 1 < raw.size() && raw[i + 1] == 'U';
        const qsizetype start = i + (wide ? 2 : 1);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        // The length test keeps sliced() inside the data. A "%" cut short or followed by something
        // other than hex digits leaves ok false and is kept literally.
        const uint code = ch == '%' && start + digits <= raw.size()
                              ? raw.sliced(start, digits).toByteArray().toUInt(&ok, 16) : 0;
        if (!ok) {
            literal += ch;
            continue;
        }
        flush();
        out += QChar(char16_t(code));
        // Stops on the last digit, as the loop steps on: for "%20" at 0, start is 1, i becomes 2
        // and the next round reads 3.
        i = start + digits - 1;
    }
    flush();
    return out;
}

// Every key of an INI file, as QSettings names it ("Group/Sub/name"), at the position of its first appearance.
QHash<QString, qsizetype> keyPositions(const QByteArray& bytes)
{
    QHash<QString, qsizetype> positions;
    QString section;
    for (const QByteArrayView rawLine : bytes.split('\n')) {
        const QByteArrayView line = rawLine.trimmed();
        if (line.isEmpty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            const qsizetype end = line.indexOf(']');
            // Without a closing bracket the rest of the line is the name: "[A" and "[A]" both give
            // "A".
            const QByteArrayView name = line.sliced(1, end < 0 ? line.size() - 1 : end - 1);
            // "[General]" holds the top-level values; a group of that name is written "[%General]".
            section = name == "General" ? QString() : iniUnescape(name);
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        // The result still carries encodeName's escapes, as the keys of QSettings do: the name
        // "a/b" is the key "a%2Fb" and stands in the file as "a%252Fb".
        const QString key = join(section, iniUnescape(line.first(equals).trimmed()));
        // The position is the number of distinct keys seen before, so a repeated key neither moves
        // nor uses up a number.
        if (!positions.contains(key))
            positions.insert(key, positions.size());
    }
    return positions;
}

// Callers must check ok: a value that can't be converted also returns an empty string. Lists are
// joined with a comma and a space, so an unquoted "a,b" comes back as "a, b".
QString textOf(const QVariant& value, bool* ok)
{
    *ok = true;
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    case QMetaType::QStringList:
        // An unquoted INI value with commas is read as a list; the callers want the text back.
        return value.toStringList().join(QLatin1String(", "));
    default:
        *ok = value.canConvert<QString>();
        return value.toString();
    }
}

} // namespace

// The QSettings object over the file, with what is known of the file's state. Callers hold the registry's lock.
class OCRegistry::Store {
public:
    Store(const QString& path, bool readOnly) : m_path(path), m_readOnly(readOnly) { reopen(); }

    bool IsUnreadable()
    {
        refreshIfChanged();
        return m_unreadable;
    }

    // An unreadable file looks like one without the value, so callers fall back to their defaults.
    // During a batch this sees the changes already made in it.
    std::optional<QVariant> Read(const QString& key)
    {
        refreshIfChanged();
        if (m_unreadable)
            return std::nullopt;
        QVariant value = m_settings->value(key);
        if (!value.isValid())
            return std::nullopt;
        return value;
    }

    bool Write(const QString& key, const QVariant& value)
    {
        if (!writable())
            return false;
        // Taken before setValue, because commit needs the old value to undo a failed write.
        Snapshot before = snapshot({key});
        // The same value again (a preference stored on every start) costs no rewrite of the file.
        const std::optional<QVariant>& old = before.front().second;
        if (old && old->metaType() == value.metaType() && *old == value)
            return true;
        m_settings->setValue(key, value);
        // old refers into before, so before may be moved only after the comparison.
        return finish(std::move(before));
    }

    bool Remove(const QString& group)
    {
        if (!writable())
            return false;
        m_settings->beginGroup(group);
        // allKeys() covers nested groups too and returns paths relative to the group, so the
        // prefix is put back before the keys are used outside it.
        QStringList keys = m_settings->allKeys();
        m_settings->endGroup();
        for (QString& key : keys)
            key = join(group, key);
        // Removing a group that holds nothing counts as success.
        if (keys.isEmpty())
            return true;
        Snapshot before = snapshot(keys);
        // Key by key: removing the group itself would also take a value of the same name in its parent.
        for (const QString& key : keys)
            m_settings->remove(key);
        return finish(std::move(before));
    }

    void BeginBatch() { ++m_batchDepth; }

    bool EndBatch()
    {
        // Only the outermost end writes. With two nested batches the inner end returns true
        // without touching the disk, so a failure shows only in the outer result.
        if (m_batchDepth == 0 || --m_batchDepth > 0)
            return true;
        const Snapshot before = std::move(m_staged);
        m_staged.clear();
        return before.empty() || commit(before);
    }

    // Children of a group, in the order of the file; nullopt when the group holds nothing.
    std::optional<QStringList> Children(const QString& group, bool groups)
    {
        refreshIfChanged();
        if (m_unreadable)
            return std::nullopt;
        m_settings->beginGroup(group);
        // A group exists only through the keys below it, at whatever depth. The top level always
        // exists, so an empty file gives an empty list there instead of nullopt.
        const bool exists = group.isEmpty() || !m_settings->allKeys().isEmpty();
        QStringList children = groups ? m_settings->childGroups() : m_settings->childKeys();
        m_settings->endGroup();
        if (!exists)
            return std::nullopt;
        sortByFileOrder(group, groups, children);
        return children;
    }

private:
    using Snapshot = std::vector<std::pair<QString, std::optional<QVariant>>>;

    // The refresh comes before the answer, so a change starts from the file's present content,
    // except within a batch.
    bool writable()
    {
        if (m_readOnly)
            return false;
        refreshIfChanged();
        return !m_unreadable;
    }

    // Inside a batch a change waits for the end of the batch, remembering the value before the batch.
    bool finish(Snapshot before)
    {
        if (m_batchDepth == 0)
            return commit(before);
        for (auto& entry : before) {
            // The first snapshot of a key wins: if A is 1 and a batch sets 2, then 3, the entry
            // keeps 1, and a failed commit goes back to 1.
            const bool known = std::any_of(m_staged.begin(), m_staged.end(),
                                           [&](const auto& staged) { return staged.first == entry.first; });
            if (!known)
                m_staged.push_back(std::move(entry));
        }
        // True means staged here, not written; the result of the write comes from EndBatch.
        return true;
    }

    Snapshot snapshot(const QStringList& keys) const
    {
        Snapshot before;
        for (const QString& key : keys) {
            const QVariant value = m_settings->value(key);
            // nullopt marks a key that did not exist, which commit must remove again instead of
            // setting.
            before.emplace_back(key, value.isValid() ? std::optional<QVariant>(value) : std::nullopt);
        }
        return before;
    }

    // Writes the pending change. QSettings keeps a change that failed to reach the disk and would write it
    // later, so a failure puts the earlier values back before the store is opened afresh.
    bool commit(const Snapshot& before)
    {
        m_settings->sync();
        if (m_settings->status() == QSettings::NoError) {
            // Takes the new stamp, or the next call would mistake this write for a change from
            // outside and reopen the file.
            remember();
            return true;
        }
        for (const auto& [key, value] : before) {
            if (value)
                m_settings->setValue(key, *value);
            else
                m_settings->remove(key);
        }
        reopen();
        return false;
    }

    void reopen()
    {
        // The old object goes before its successor opens, because QSettings writes unsaved changes
        // when destroyed.
        m_settings.reset();
        m_settings = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
        remember();
        m_unreadable = false;
        // A missing file is not unreadable: it reads as empty and can be written.
        if (!m_stampExists)
            return;
        QFile file(m_path);
        const bool readable = file.open(QIODevice::ReadOnly);
        // The order matters: readAll() runs only once the file is open.
        m_unreadable = !readable || m_settings->status() != QSettings::NoError || !isSettingsText(file.readAll());
    }

    void remember()
    {
        const QFileInfo info(m_path);
        m_stampExists = info.exists();
        m_stampSize = info.size();
        m_stampTime = info.lastModified();
        // The positions belong to the old content; sortByFileOrder reads them again when needed.
        m_positions.reset();
    }

    // Another process (or the user) may have changed the file since we last looked. Staged changes live only
    // in the open store: it is not reopened during a batch.
    void refreshIfChanged()
    {
        if (m_batchDepth > 0)
            return;
        const QFileInfo info(m_path);
        if (info.exists() != m_stampExists || info.size() != m_stampSize || info.lastModified() != m_stampTime)
            reopen();
    }

    void sortByFileOrder(const QString& group, bool groups, QStringList& children)
    {
        if (!m_positions) {
            QFile file(m_path);
            // If the file can't be opened there are no positions, and the children keep the order
            // QSettings gave them.
            m_positions = keyPositions(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        // The closing slash keeps group "A" from matching keys of "AB".
        const QString prefix = group.isEmpty() ? QString() : group + QLatin1Char('/');
        QHash<QString, qsizetype> first;
        for (auto it = m_positions->cbegin(); it != m_positions->cend(); ++it) {
            if (!it.key().startsWith(prefix))
                continue;
            const QString rest = it.key().mid(prefix.size());
            const qsizetype slash = rest.indexOf(QLatin1Char('/'));
            // A slash in the rest means the key lies in a subgroup, so it counts only when groups
            // are wanted.
            if ((slash >= 0) != groups)
                continue;
            const QString child = groups ? rest.left(slash) : rest;
            const auto found = first.find(child);
            // QHash has no useful order, so the lowest position must be sought: with "S/x" at 4
            // and "S/y" at 2, S ranks 2.
            if (found == first.end() || *found > it.value())
                first.insert(child, it.value());
        }
        // Names the file does not show (yet) keep their QSettings order after the others.
        const auto rank = [&](const QString& name) { return first.value(name, std::numeric_limits<qsizetype>::max()); };
        std::stable_sort(children.begin(), children.end(),
                         [&](const QString& a, const QString& b) { return rank(a) < rank(b); });
    }

    const QString m_path;
    const bool m_readOnly;
    std::unique_ptr<QSettings> m_settings;
    bool m_unreadable = false;
    bool m_stampExists = false;
    qint64 m_stampSize = 0;
    QDateTime m_stampTime;
    // Read on demand; empty means not read since the last stamp.
    std::optional<QHash<QString, qsizetype>> m_positions;
    int m_batchDepth = 0;
    // The old values of keys changed in the batch; the new ones are already in m_settings.
    Snapshot m_staged;
};

OCRegistry::OCRegistry(const QString& filePath, bool readOnly)
    : m_filePath(filePath), m_readOnly(readOnly), m_store(std::make_unique<Store>(filePath, readOnly))
{
}

// Defined here because deleting the store needs the complete Store type.
OCRegistry::~OCRegistry() = default;

bool OCRegistry::IsUnreadable() const
{
    // Even this query needs the lock, since it may reopen the store.
    std::lock_guard lock(m_mutex);
    return m_store->IsUnreadable();
}

bool OCRegistry::Get(const QString& key, const QString& name, QString& text) const
{
    if (name.isEmpty())
        return false;
    std::lock_guard lock(m_mutex);
    const std::optional<QVariant> value = m_store->Read(join(groupOf(key), encodeName(name)));
    if (!value)
        return false;
    bool ok = false;
    QString converted = textOf(*value, &ok);
    if (!ok)
        return false;
    // Assigned only after the conversion succeeded, so on failure the caller's text is unchanged.
    text = std::move(converted);
    return true;
}

bool OCRegistry::Get(const QString& key, const QString& name, QByteArray& bytes) const
{
    if (name.isEmpty())
        return false;
    std::lock_guard lock(m_mutex);
    const std::optional<QVariant> value = m_store->Read(join(groupOf(key), encodeName(name)));
    if (!value)
        return false;
    // Stored bytes are returned unchanged; going through text would damage those that are not
    // valid UTF-8.
    if (value->typeId() == QMetaType::QByteArray) {
        bytes = value->toByteArray();
        return true;
    }
    bool ok = false;
    const QString text = textOf(*value, &ok);
    if (!ok)
        return false;
    bytes = text.toUtf8();
    return true;
}

bool OCRegistry::LocalGet(const QString& key, const QString& name, QString& text) const
{
    return Get(key, name, text);
}

int OCRegistry::GetInt(const QString& key, const QString& name, int def) const
{
    QString text;
    if (!Get(key, name, text))
        return def;
    bool ok = false;
    const QString trimmed = text.trimmed();
    const int value = trimmed.toInt(&ok, 10);
    if (ok)
        return value;
    // Numbers above the int range but within 32 bits keep their bit pattern: "4294967295" gives
    // -1, which lets values stored as unsigned int be read here. "4294967296" gives def.
    const uint pattern = trimmed.toUInt(&ok, 10);
    return ok ? static_cast<int>(pattern) : def;
}

bool OCRegistry::GetBool(const QString& key, const QString& name, bool def) const
{
    QString text;
    if (!Get(key, name, text))
        return def;
    const QString trimmed = text.trimmed();
    bool ok = false;
    // A number other than 0 is true, so "2" is true; " TRUE " is true as well, while "yes" gives
    // def.
    const qlonglong number = trimmed.toLongLong(&ok, 10);
    if (ok)
        return number != 0;
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return def;
}

bool OCRegistry::Set(const QString& key, const QString& name, const QString& text)
{
    if (name.isEmpty())
        return false;
    std::lock_guard lock(m_mutex);
    return m_store->Write(join(groupOf(key), encodeName(name)), QVariant(text));
}

// Without this overload a string literal would go to the bool one, as pointer to bool is a
// built-in conversion and beats the one to QString. Null is stored as empty text.
bool OCRegistry::Set(const QString& key, const QString& name, const char* text)
{
    return Set(key, name, QString::fromUtf8(text ? text : ""));
}

bool OCRegistry::Set(const QString& key, const QString& name, int value)
{
    if (name.isEmpty())
        return false;
    std::lock_guard lock(m_mutex);
    return m_store->Write(join(groupOf(key), encodeName(name)), QVariant(value));
}

bool OCRegistry::Set(const QString& key, const QString& name, unsigned int value)
{
    if (name.isEmpty())
        return false;
    std::lock_guard lock(m_mutex);
    return m_store->Write(join(groupOf(key), encodeName(name)), QVariant(value));
}

bool OCRegistry::Set(const QString& key, const QString& name, bool value)
{
    // Stored as the int 1 or 0, which both GetBool and GetInt can read.
    return Set(key, name, value ? 1 : 0);
}

bool OCRegistry::Set(const QString& key, const QString& name, const QByteArray& bytes)
{
    if (name.isEmpty())
        return false;
    std::lock_guard lock(m_mutex);
    return m_store->Write(join(groupOf(key), encodeName(name)), QVariant(bytes));
}

bool OCRegistry::GetKeyList(const QString& key, QStringList& subKeys) const
{
    std::lock_guard lock(m_mutex);
    std::optional<QStringList> children = m_store->Children(groupOf(key), true);
    if (!children)
        return false;
    // Not passed through decodeName, because groupOf does not escape group names.
    subKeys = std::move(*children);
    return true;
}

bool OCRegistry::GetValueNameList(const QString& key, QStringList& names, int) const
{
    std::lock_guard lock(m_mutex);
    std::optional<QStringList> children = m_store->Children(groupOf(key), false);
    if (!children)
        return false;
    names.clear();
    for (const QString& child : *children)
        names << decodeName(child);
    return true;
}

void OCRegistry::beginBatch()
{
    // The lock is not held for the length of the batch: changes made by other threads in the
    // meantime join it and are written with it.
    std::lock_guard lock(m_mutex);
    m_store->BeginBatch();
}

bool OCRegistry::endBatch()
{
    std::lock_guard lock(m_mutex);
    return m_store->EndBatch();
}

OCRegistryBatch::OCRegistryBatch(OCRegistry* registry) : m_registry(registry)
{
    if (m_registry)
        m_registry->beginBatch();
}

// Ends the batch if Commit was not called, but the result is lost; call Commit to learn of a
// failed write.
OCRegistryBatch::~OCRegistryBatch()
{
    Commit();
}

bool OCRegistryBatch::Commit()
{
    // Clearing the pointer makes sure the batch ends only once. A later call returns true,
    // whatever the first one returned.
    OCRegistry* registry = std::exchange(m_registry, nullptr);
    return !registry || registry->endBatch();
}

bool OCRegistry::DeleteKey(const QString& key)
{
    const QString group = groupOf(key);
    // An empty group would mean the whole file, so it is refused.
    if (group.isEmpty())
        return false;
    std::lock_guard lock(m_mutex);
    return m_store->Remove(group);
}
