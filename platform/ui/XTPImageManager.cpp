/*
 * Keeps icons as shared handles to pictures that move from unpacker to encoded bytes to decoded
 * image, each step taken only when a size or the pixels are asked for. SetIcons stores one picture
 * under many command ids, and GetIcon wraps an id's set in a QIcon whose engine holds its own copy
 * of the handles. Such an icon therefore keeps working after RemoveAll, and does not see pictures
 * registered later. Sizes come from the picture's header where possible, so layout does not force
 * decoding. The user's custom pictures live in a separate map and are stored decoded.
 */
#include "platform/ui/XTPImageManager.h"

#include <QBuffer>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// PNG, the icons' own format, is read by Qt's built-in reader; naming it, and looking for no other reader, keeps
// every picture plugin from being loaded and asked whether it knows the bytes.
QByteArray IconFormat(const QByteArray& bytes)
{
    static const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
    return bytes.startsWith(kPngSignature) ? QByteArrayLiteral("png") : QByteArray();
}

// A reader of the icon's bytes in buffer, which must stay open while it reads.
void PrepareIconReader(QImageReader& reader, QBuffer& buffer, const QByteArray& bytes)
{
    // The data has to be set before opening, since an open QBuffer does not accept new data.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = IconFormat(bytes);
    reader.setDevice(&buffer);
    reader.setFormat(format);
    // Detection stays on for bytes that are not PNG; with no format and no detection the reader
    // could read nothing.
    reader.setAutoDetectImageFormat(format.isEmpty());
}

int Area(const QSize& size) { return size.width() * size.height(); }

// Of two picture sizes, the one that serves a wanted size better: the smaller when both cover it, else the larger.
QSize BetterMatch(const QSize& wanted, const QSize& a, const QSize& b)
{
    // For a wanted 18 by 18 (324), 16 by 16 (256) does not cover it, so 24 by 24 (576) is chosen;
    // for a wanted 16 by 16 the smaller one is enough. Equal areas give a.
    const int smaller = std::min(Area(a), Area(b));
    const int chosen = smaller >= Area(wanted) ? smaller : std::max(Area(a), Area(b));
    return chosen == Area(a) ? a : b;
}

// An icon whose pictures are decoded when it is first drawn or measured by its pixels. Until then it answers
// sizes from the pictures' headers, as Qt's pixmap icon would from the pictures: the smallest at least as large
// as asked, else the largest, shrunk to fit.
class LazyIconEngine final : public QIconEngine {
public:
    explicit LazyIconEngine(std::map<int, CXTPImageManagerIcon> pictures) : m_pictures(std::move(pictures)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // A ratio of 1 hands the size to the pixmap icon unchanged; the caller applies the screen's.
        return Made().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        QSize best;
        for (const auto& [width, picture] : m_pictures) {
            if (const QSize own = picture.GetSize(); !own.isEmpty())
                best = best.isEmpty() ? own : BetterMatch(size, best, own);
        }
        // Only ever shrinks: 24 by 12 asked for at 16 by 16 becomes 16 by 8, while 24 by 24 asked
        // for at 32 by 32 stays 24 by 24.
        if (!best.isEmpty() && (best.width() > size.width() || best.height() > size.height()))
            best.scale(size, Qt::KeepAspectRatio);
        return best;
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        // The pictures are added to the pixmap icon for Normal and Off alone, so other modes and
        // states have no sizes of their own.
        if (mode != QIcon::Normal || state != QIcon::Off)
            return sizes;
        for (const auto& [width, picture] : m_pictures) {
            if (const QSize own = picture.GetSize(); !own.isEmpty())
                sizes.append(own);
        }
        return sizes;
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        // Going through Made puts the registered pictures in first, so the added pixmap joins them
        // instead of standing alone.
        Made().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        Made().addFile(fileName, size, mode, state);
    }
    // Answered without decoding: having pictures is enough.
    bool isNull() override { return m_pictures.empty() && (!m_made || m_icon.isNull()); }
    QString key() const override { return QStringLiteral("CXTPLazyIcon"); }
    QIconEngine* clone() const override { return new LazyIconEngine(*this); }

private:
    LazyIconEngine(const LazyIconEngine&) = default;

    QIcon& Made()
    {
        if (m_made)
            return m_icon;
        // Set before the loop, so that the work is done once even when no picture decodes.
        m_made = true;
        for (const auto& [width, picture] : m_pictures) {
            if (!picture.GetImage().isNull())
                m_icon.addPixmap(QPixmap::fromImage(picture.GetImage()));
        }
        return m_icon;
    }

    std::map<int, CXTPImageManagerIcon> m_pictures;
    QIcon m_icon;
    bool m_made = false;
};

} // namespace

CXTPImageManagerIcon::CXTPImageManagerIcon(QImage image) : m_picture(std::make_shared<Picture>())
{
    // The size is read before the image is moved from.
    m_picture->size = image.size();
    m_picture->image = std::move(image);
}

CXTPImageManagerIcon::CXTPImageManagerIcon(QByteArray bytes, QSize size) : m_picture(std::make_shared<Picture>())
{
    // The size is taken as given, not checked against the bytes; SetIcons passes the one
    // ReadIconSize found.
    m_picture->bytes = std::move(bytes);
    m_picture->size = size;
}

CXTPImageManagerIcon::CXTPImageManagerIcon(Unpacker unpack) : m_picture(std::make_shared<Picture>())
{
    m_picture->unpack = std::move(unpack);
}

void CXTPImageManagerIcon::Unpack() const
{
    if (!m_picture->unpack)
        return;
    // Cleared before the call, so the unpacker runs once for all copies, whatever it answers.
    // Being const does not prevent this, as the change is made in the shared Picture.
    const Unpacker unpack = std::exchange(m_picture->unpack, nullptr);
    QByteArray bytes = unpack();
    m_picture->size = CXTPImageManager::ReadIconSize(bytes);
    // Bytes without a readable size are dropped, which leaves the picture counting as decoded,
    // with a null image.
    if (!m_picture->size.isEmpty())
        m_picture->bytes = std::move(bytes);
}

QSize CXTPImageManagerIcon::GetSize() const
{
    Unpack();
    return m_picture->size;
}

const QImage& CXTPImageManagerIcon::GetImage() const
{
    Unpack();
    if (!m_picture->bytes.isEmpty()) {
        m_picture->image = CXTPImageManager::DecodeIcon(m_picture->bytes);
        // Clearing the bytes frees them and is what marks the picture as decoded, so bytes that
        // fail are not tried again.
        m_picture->bytes.clear();
    }
    return m_picture->image;
}

const CXTPImageManagerIcon* CXTPImageManagerIconSet::GetIcon(int width, bool scaled) const
{
    // The key is the registered width, which may differ from the picture's own. Measuring an icon
    // may run its unpacker.
    if (const auto exact = m_icons.find(width); exact != m_icons.end() && !exact->second.GetSize().isEmpty())
        return &exact->second;
    if (!scaled)
        return nullptr;
    const CXTPImageManagerIcon* nearest = nullptr;
    int distance = 0;
    for (const auto& [size, icon] : m_icons) {
        if (icon.GetSize().isEmpty())
            continue;
        const int d = std::abs(size - width);
        // Widths come in ascending order and only a strictly smaller distance replaces the choice,
        // so a tie goes to the smaller: with 16, 18 and 24 held, 21 gives 18.
        if (!nearest || d < distance) {
            nearest = &icon;
            distance = d;
        }
    }
    return nearest;
}

void CXTPImageManagerIconSet::SetIcon(int width, QImage image)
{
    m_icons.insert_or_assign(width, CXTPImageManagerIcon(std::move(image)));
}

void CXTPImageManagerIconSet::SetIcon(int width, const CXTPImageManagerIcon& icon)
{
    m_icons.insert_or_assign(width, icon);
}

QIcon CXTPImageManagerIconSet::ToQIcon() const
{
    // Copying the map copies handles, not pixels. The QIcon owns the engine.
    return m_icons.empty() ? QIcon() : QIcon(new LazyIconEngine(m_icons));
}

qsizetype CXTPImageManagerIconSet::GetBytes() const
{
    qsizetype bytes = 0;
    // IsDecoded is asked first so that counting does not itself decode; a picture not yet unpacked
    // adds 0.
    for (const auto& [size, icon] : m_icons)
        bytes += icon.IsDecoded() ? icon.GetImage().sizeInBytes() : icon.GetEncodedBytes();
    return bytes;
}

QImage CXTPImageManager::DecodeIcon(const QByteArray& bytes)
{
    // Declared before the reader, so it is destroyed after it. Nothing here is shared, which lets
    // several threads decode at once.
    QBuffer buffer;
    QImageReader reader;
    PrepareIconReader(reader, buffer, bytes);
    QImage image;
    if (!reader.read(&image))
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QSize CXTPImageManager::ReadIconSize(const QByteArray& bytes)
{
    QBuffer buffer;
    QImageReader reader;
    PrepareIconReader(reader, buffer, bytes);
    // Some formats cannot give a size without decoding; they answer an empty one here, as
    // unreadable bytes do.
    const QSize size = reader.canRead() ? reader.size() : QSize();
    return size.isEmpty() ? QSize() : size;
}

bool CXTPImageManager::SetIcons(const QByteArray& bytes, const UINT* ids, int count, const CSize& size, int)
{
    if (!ids || count <= 0)
        return false;
    // Checked before m_sets is touched, so a refused picture leaves earlier registrations as they
    // were.
    const QSize own = ReadIconSize(bytes);
    if (own.isEmpty())
        return false;
    // One handle for all the ids, so the first of them to be drawn decodes the picture for the
    // rest.
    const CXTPImageManagerIcon icon(bytes, own);
    for (int i = 0; i < count; ++i)
        m_sets[ids[i]].SetIcon(size.cx, icon);
    return true;
}

bool CXTPImageManager::SetIcons(QImage image, const UINT* ids, int count, const CSize& size, int)
{
    if (!ids || count <= 0 || image.isNull())
        return false;
    for (int i = 0; i < count; ++i)
        m_sets[ids[i]].SetIcon(size.cx, image);
    return true;
}

bool CXTPImageManager::SetIcons(CXTPImageManagerIcon::Unpacker unpack, const UINT* ids, int count, const CSize& size,
                                int)
{
    if (!ids || count <= 0 || !unpack)
        return false;
    // The unpacker is not run here, so true does not mean that the picture is readable; GetIcon of
    // the set passes over it later if it is not.
    const CXTPImageManagerIcon icon(std::move(unpack));
    for (int i = 0; i < count; ++i)
        m_sets[ids[i]].SetIcon(size.cx, icon);
    return true;
}

const CXTPImageManagerIconSet* CXTPImageManager::GetIconSet(UINT id) const
{
    // The pointer stays valid while more ids are added, since map nodes do not move, but not past
    // RemoveAll.
    const auto found = m_sets.find(id);
    return found == m_sets.end() ? nullptr : &found->second;
}

QIcon CXTPImageManager::GetIcon(UINT id) const
{
    const CXTPImageManagerIconSet* set = GetIconSet(id);
    return set ? set->ToQIcon() : QIcon();
}

qsizetype CXTPImageManager::GetBytes() const
{
    qsizetype bytes = 0;
    for (const auto& [id, set] : m_sets)
        bytes += set.GetBytes();
    return bytes;
}

UINT CXTPImageManager::AddCustomIcon(const QImage& image)
{
    if (image.isNull())
        return 0;
    // One above the highest id in use, so gaps are not filled: after 1, 2 and 7 comes 8.
    const UINT id = m_custom.empty() ? 1 : m_custom.rbegin()->first + 1;
    m_custom[id] = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return id;
}

bool CXTPImageManager::SetCustomIcon(UINT id, const QImage& image)
{
    // 0 is refused because AddCustomIcon uses it to say that nothing was added.
    if (id == 0 || image.isNull())
        return false;
    m_custom[id] = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return true;
}

QImage CXTPImageManager::GetCustomIcon(UINT id) const
{
    const auto found = m_custom.find(id);
    return found == m_custom.end() ? QImage() : found->second;
}

std::vector<UINT> CXTPImageManager::GetCustomIconIds() const
{
    std::vector<UINT> ids;
    ids.reserve(m_custom.size());
    // The map keeps the ids in ascending order, and the answer does too.
    for (const auto& [id, image] : m_custom)
        ids.push_back(id);
    return ids;
}
