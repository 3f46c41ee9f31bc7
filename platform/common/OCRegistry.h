#pragma once
// One settings store of the program, kept as an INI file. Keys are paths whose parts are separated by "\" (or
// "/"), "" being the top; each key holds named values and sub-keys. Names are case-sensitive. Any thread: calls
// are serialised.
//
// A file that exists but cannot be read (damaged, not text, not readable) is left alone: every read gives the
// caller's default and every write is refused, so that nothing the user had is overwritten. Writes reach the
// disk at once (or at the end of a batch, OCRegistryBatch) and replace the file as a whole, never leaving it
// half-written.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

class OCRegistry {
public:
    OCRegistry(const QString& filePath, bool readOnly);
    ~OCRegistry();
    OCRegistry(const OCRegistry&) = delete;
    OCRegistry& operator=(const OCRegistry&) = delete;

    // Inspect the store
    QString GetFilePath() const { return m_filePath; }
    bool IsReadOnly() const { return m_readOnly; }
    // The file exists but could not be read; it is then never written.
    bool IsUnreadable() const;

    // Read: false (output untouched) when the value is missing. Values of another kind convert: numbers and
    // flags read as their text, text reads as its UTF-8 bytes and bytes as UTF-8 text.
    bool Get(const QString& key, const QString& name, QString& text) const;
    bool Get(const QString& key, const QString& name, QByteArray& bytes) const;
    // Reads from this store only.
    bool LocalGet(const QString& key, const QString& name, QString& text) const;
    // Missing or unconvertible values give def. Integers are decimal; an unsigned value above the signed range
    // reads as its 32-bit pattern (a colour reference stays itself).
    int GetInt(const QString& key, const QString& name, int def) const;
    // Non-zero numbers and "true" are true; zero and "false" are false; anything else gives def.
    bool GetBool(const QString& key, const QString& name, bool def) const;

    // Write: false on a read-only store, an unreadable file, an empty name or a failed write (the value is then
    // not kept). Flags are stored as 1 or 0.
    bool Set(const QString& key, const QString& name, const QString& text);
    bool Set(const QString& key, const QString& name, const char* text);
    bool Set(const QString& key, const QString& name, int value);
    bool Set(const QString& key, const QString& name, unsigned int value);
    bool Set(const QString& key, const QString& name, bool value);
    bool Set(const QString& key, const QString& name, const QByteArray& bytes);

    // Lists in stored order (the order of the file); false when the key does not exist. The order argument is
    // the callers' and only stored order exists.
    bool GetKeyList(const QString& key, QStringList& subKeys) const;
    bool GetValueNameList(const QString& key, QStringList& names, int order = 0) const;

    // Removes the key with its values and all its sub-keys; the top key "" cannot be removed.
    bool DeleteKey(const QString& key);

private:
    friend class OCRegistryBatch;
    void beginBatch();
    bool endBatch();

    class Store;

    const QString m_filePath;
    const bool m_readOnly;
    mutable std::mutex m_mutex;
    std::unique_ptr<Store> m_store;
};

// Many writes as one: while a batch is open, Set and DeleteKey of the store only stage their change (and answer
// whether it could be staged); the file is written once, when the outermost batch of the store ends. A failed
// write keeps none of the staged changes. Batches nest.
class OCRegistryBatch {
public:
    explicit OCRegistryBatch(OCRegistry* registry);
    ~OCRegistryBatch();
    OCRegistryBatch(const OCRegistryBatch&) = delete;
    OCRegistryBatch& operator=(const OCRegistryBatch&) = delete;

    // Ends the batch now; false when the file could not be written (true for an inner batch).
    bool Commit();

private:
    OCRegistry* m_registry;
};
