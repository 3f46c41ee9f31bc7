#pragma once
// CVariant: one named value of a property tree. Values read from files stay text until a caller asks for a
// kind, so every To... conversion also parses the text form.
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/WinTypes.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <memory>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class CVariant {
public:
    enum class Kind {
        Empty,
        String,
        Int32,
        UInt32,
        Long,      // 32-bit, as the program stores it
        ULong,     // 32-bit, as the program stores it
        Bool,
        Double,
        Point,
        Rect,
        Size,
        Guid,
        Angle,     // hundredths of a degree
        Transform,
        PointArray,
    };

    // The six numbers of an affine transform: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
    struct Transform {
        double m11 = 1.0;
        double m12 = 0.0;
        double m21 = 0.0;
        double m22 = 1.0;
        double dx = 0.0;
        double dy = 0.0;
        friend bool operator==(const Transform&, const Transform&) = default;
    };

    // Bytes that text values read from a file point into, kept alive by every value that uses them.
    struct TextBlock : public virtual Kernel::CRefCount {
        QByteArray bytes;
    };

    // Create
    CVariant() = default;
    CVariant(const QString& text);
    CVariant(const char* text);
    CVariant(qint32 value);
    CVariant(quint32 value);
    // long values are stored in 32 bits; one that does not fit is a failed check and is clamped.
    CVariant(long value);
    CVariant(unsigned long value);
    CVariant(bool value);
    CVariant(double value);
    CVariant(const POINT& value);
    CVariant(const RECT& value);
    CVariant(const SIZE& value);
    CVariant(const QUuid& value);
    CVariant(const Transform& value);
    CVariant(const std::vector<POINT>& points);
    static CVariant FromAngle(qint32 hundredths);
    // A string value whose UTF-8 text lies inside block (no copy is made).
    static CVariant FromUtf8(const CPtr<TextBlock>& block, const char* text, qsizetype size);

    // Inspect
    Kind GetKind() const;
    bool IsEmpty() const { return m_value.index() == 0; }

    // Convert: false (output untouched) when the value has no such form. Text is parsed in the forms of
    // ToString; numbers convert between kinds when the value fits.
    bool ToInt32(qint32& out) const;
    bool ToUInt32(quint32& out) const;
    bool ToLong(long& out) const;
    bool ToULong(unsigned long& out) const;
    bool ToBool(bool& out) const;
    bool ToDouble(double& out) const;
    bool ToPoint(POINT& out) const;
    bool ToRect(RECT& out) const;
    bool ToSize(SIZE& out) const;
    bool ToGuid(QUuid& out) const;
    bool ToAngle(qint32& hundredths) const;
    bool ToTransform(Transform& out) const;
    bool ToPointArray(std::vector<POINT>& out) const;

    // The text form: decimal integers; bool "1"/"0"; shortest round-trip doubles with "."; point "x,y";
    // rect "l,t,r,b"; size "cx,cy"; transform "m11,m12,m21,m22,dx,dy"; point array "x,y;x,y";
    // GUID "{8-4-4-4-12}"; empty "".
    QString ToString() const;

    // Appends the text form as UTF-8 (what ToString gives, without making a QString for text read from files).
    void AppendUtf8(QByteArray& out) const;
    // The UTF-8 text of a value read from a file, or null.
    const char* Utf8Text(qsizetype* size) const;

    // Same kind and same value (text is compared as text).
    friend bool operator==(const CVariant& a, const CVariant& b);

private:
    // One storage type per kind, so that the kind is the index of the stored alternative.
    template <Kind K, class T>
    struct Tagged {
        T value;
        friend bool operator==(const Tagged&, const Tagged&) = default;
    };
    // Holds its block by a plain counted pointer: values are copied and moved by the thousand while a project
    // opens, and the atomic exchanges of a CPtr were a tenth of that. A value is not shared between threads
    // while it changes, so its own pointer needs no atomic; the count stays atomic, as blocks are shared.
    struct Utf8 {
        Utf8(const CPtr<TextBlock>& owner, const char* t, qsizetype s) noexcept : block(owner.get()), text(t), size(s)
        {
            if (block)
                block->AddRef();
        }
        Utf8(const Utf8& other) noexcept : block(other.block), text(other.text), size(other.size)
        {
            if (block)
                block->AddRef();
        }
        Utf8(Utf8&& other) noexcept : block(other.block), text(other.text), size(other.size) { other.block = nullptr; }
        Utf8& operator=(const Utf8& other) noexcept
        {
            Utf8 copy(other);
            Swap(copy);
            return *this;
        }
        Utf8& operator=(Utf8&& other) noexcept
        {
            Utf8 taken(std::move(other));
            Swap(taken);
            return *this;
        }
        ~Utf8()
        {
            if (block)
                block->Release();
        }
        void Swap(Utf8& other) noexcept
        {
            std::swap(block, other.block);
            std::swap(text, other.text);
            std::swap(size, other.size);
        }
        const TextBlock* block = nullptr;
        const char* text = nullptr;
        qsizetype size = 0;
        friend bool operator==(const Utf8& a, const Utf8& b)
        {
            return QByteArrayView(a.text, a.size) == QByteArrayView(b.text, b.size);
        }
    };
    using Storage = std::variant<std::monostate, QString, Utf8, Tagged<Kind::Int32, qint32>,
                                 Tagged<Kind::UInt32, quint32>, Tagged<Kind::Long, qint32>,
                                 Tagged<Kind::ULong, quint32>, Tagged<Kind::Bool, bool>, double, POINT, RECT, SIZE,
                                 QUuid, Tagged<Kind::Angle, qint32>, std::shared_ptr<const Transform>,
                                 std::shared_ptr<const std::vector<POINT>>>;
    bool ToInteger(qint64& out) const;
    // The value's text as UTF-8 (holder keeps converted text alive); false when it is no text.
    bool TextView(std::string_view& view, QByteArray& holder) const;
    template <class T, int N, class Make>
    bool ToIntegerTuple(T& out, Make make) const;
    bool IsText() const { return m_value.index() == 1 || m_value.index() == 2; }

    Storage m_value;
};
