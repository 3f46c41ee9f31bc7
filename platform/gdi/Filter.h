#pragma once
// Filter: one picture format the filter manager reads or writes.
#include "platform/win/Size.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUuid>

namespace OrvexGDI {

class Filter {
public:
    Filter(const QUuid& guid, const QString& description, const QStringList& extensions, const QByteArray& codec,
           bool canImport, bool canExport, bool animation = false);

    const QUuid& GetGuid() const { return m_guid; }
    const QString& GetDescription() const { return m_description; }
    // Lower case, no dots.
    const QStringList& GetExtensions() const { return m_extensions; }
    QString GetDefaultExtension() const { return m_extensions.value(0); }
    bool CanImport() const { return m_canImport; }
    bool CanExport() const { return m_canExport; }
    bool IsAnimation() const { return m_animation; }
    // The Qt image plugin's format name; empty when no codec is installed for it.
    const QByteArray& GetCodec() const { return m_codec; }

    // size fitted into max keeping its shape, never enlarged, at least 1 x 1.
    static CSize GetThumbnailSize(const CSize& size, const CSize& max);
    // Kept for callers; nothing to check here.
    static void CheckForBrokenHdp() {}

private:
    QUuid m_guid;
    QString m_description;
    QStringList m_extensions;
    QByteArray m_codec;
    bool m_canImport;
    bool m_canExport;
    bool m_animation;
};

} // namespace OrvexGDI

using OrvexGDI::Filter;
