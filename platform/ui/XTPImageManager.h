#pragma once
// CXTPImageManager: the command bars' icons by command id, each held at the sizes it was registered for (16 for
// menus and the small Context icons, 18 and 24 for the bars' small and large icons).
#include "platform/win/Size.h"
#include "platform/win/WinTypes.h"

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QSize>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// One picture of an icon. Pictures registered from their file's bytes stay encoded until first drawn or asked
// for (a session shows few of the program's fifteen hundred icons); their size comes from the file's header.
// Pictures registered by an unpacker get their bytes from it when first measured or drawn. Copies share the
// picture, so it is unpacked and decoded once. Interface thread.
class CXTPImageManagerIcon {
public:
    // Answers the picture's file bytes; empty when they cannot be had.
    using Unpacker = std::function<QByteArray()>;

    explicit CXTPImageManagerIcon(QImage image);
    CXTPImageManagerIcon(QByteArray bytes, QSize size);
    explicit CXTPImageManagerIcon(Unpacker unpack);
    int GetWidth() const { return GetSize().width(); }
    int GetHeight() const { return GetSize().height(); }
    // Unpacks the bytes on the first call; empty when they are no picture's.
    QSize GetSize() const;
    // Decoded on the first call; null when the bytes do not decode.
    const QImage& GetImage() const;
    bool IsUnpacked() const { return !m_picture->unpack; }
    bool IsDecoded() const { return IsUnpacked() && m_picture->bytes.isEmpty(); }
    qsizetype GetEncodedBytes() const { return m_picture->bytes.size(); }

private:
    struct Picture {
        Unpacker unpack;
        QByteArray bytes;
        QSize size;
        QImage image;
    };
    void Unpack() const;

    std::shared_ptr<Picture> m_picture;
};

// The icons of one command, by the width they were registered for.
class CXTPImageManagerIconSet {
public:
    // Exactly the icon of width; with scaled, the nearest one when there is none of that width. An icon whose
    // bytes are no picture counts as none.
    const CXTPImageManagerIcon* GetIcon(int width, bool scaled = true) const;
    void SetIcon(int width, QImage image);
    void SetIcon(int width, const CXTPImageManagerIcon& icon);
    int GetCount() const { return int(m_icons.size()); }
    // An icon whose pictures are decoded when it is first drawn.
    QIcon ToQIcon() const;
    qsizetype GetBytes() const;

private:
    std::map<int, CXTPImageManagerIcon> m_icons;
};

class CXTPImageManager {
public:
    // Registers the picture for each of the count ids under size's width, whatever its own size; it is decoded
    // when first drawn. The toolkit's image state is kept for the caller; every state draws the same picture
    // here. False when the bytes' header is no picture's.
    bool SetIcons(const QByteArray& bytes, const UINT* ids, int count, const CSize& size, int state);
    // The same with a picture decoded by DecodeIcon (any thread), so that many can be decoded side by side; false
    // for a null picture.
    bool SetIcons(QImage image, const UINT* ids, int count, const CSize& size, int state);
    // The same with a picture whose bytes unpack gives when it is first measured or drawn; false without ids.
    bool SetIcons(CXTPImageManagerIcon::Unpacker unpack, const UINT* ids, int count, const CSize& size, int state);
    static QImage DecodeIcon(const QByteArray& bytes);
    // The size the bytes' header gives, without decoding them; empty when it is no picture's header.
    static QSize ReadIconSize(const QByteArray& bytes);
    const CXTPImageManagerIconSet* GetIconSet(UINT id) const;
    // Every size of the command's icon; a null icon for an unknown id.
    QIcon GetIcon(UINT id) const;
    int GetIconSetCount() const { return int(m_sets.size()); }
    // The bytes the held pictures take, decoded or as read.
    qsizetype GetBytes() const;
    void RemoveAll() { m_sets.clear(); }

    // Pictures the user gave buttons, under ids of their own (from 1), apart from the commands' icons.
    // AddCustomIcon answers the new id, 0 for a null picture; SetCustomIcon replaces (or makes) the one of id.
    UINT AddCustomIcon(const QImage& image);
    bool SetCustomIcon(UINT id, const QImage& image);
    // A null picture for an unknown id.
    QImage GetCustomIcon(UINT id) const;
    std::vector<UINT> GetCustomIconIds() const;
    void RemoveCustomIcons() { m_custom.clear(); }

private:
    std::map<UINT, CXTPImageManagerIconSet> m_sets;
    std::map<UINT, QImage> m_custom;
};
