#pragma once
// CXTPImageManager: the command bars' icons by command id, each held at the sizes it was registered for (16 for
// menus and the small Context icons, 18 and 24 for the bars' small and large icons).
#include "platform/win/Size.h"
#include "platform/win/WinTypes.h"

#include <QByteArray>
#include <QIcon>
#include <QImage>

#include <map>

class CXTPImageManagerIcon {
public:
    explicit CXTPImageManagerIcon(QImage image) : m_image(std::move(image)) {}
    int GetWidth() const { return m_image.width(); }
    int GetHeight() const { return m_image.height(); }
    const QImage& GetImage() const { return m_image; }

private:
    QImage m_image;
};

// The icons of one command, by the width they were registered for.
class CXTPImageManagerIconSet {
public:
    // Exactly the icon of width; with scaled, the nearest one when there is none of that width.
    const CXTPImageManagerIcon* GetIcon(int width, bool scaled = true) const;
    void SetIcon(int width, QImage image);
    int GetCount() const { return int(m_icons.size()); }
    QIcon ToQIcon() const;
    qsizetype GetBytes() const;

private:
    std::map<int, CXTPImageManagerIcon> m_icons;
};

class CXTPImageManager {
public:
    // Decodes the picture and registers it for each of the count ids under size's width, whatever its own size.
    // The toolkit's image state is kept for the caller; every state draws the same picture here. False when the
    // bytes are no picture.
    bool SetIcons(const QByteArray& bytes, const UINT* ids, int count, const CSize& size, int state);
    // The same with a picture decoded by DecodeIcon (any thread), so that many can be decoded side by side; false
    // for a null picture.
    bool SetIcons(QImage image, const UINT* ids, int count, const CSize& size, int state);
    static QImage DecodeIcon(const QByteArray& bytes);
    const CXTPImageManagerIconSet* GetIconSet(UINT id) const;
    // Every size of the command's icon; a null icon for an unknown id.
    QIcon GetIcon(UINT id) const;
    int GetIconSetCount() const { return int(m_sets.size()); }
    // The bytes the held pictures take.
    qsizetype GetBytes() const;
    void RemoveAll() { m_sets.clear(); }

private:
    std::map<UINT, CXTPImageManagerIconSet> m_sets;
};
