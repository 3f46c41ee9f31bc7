/*
 * Moves print settings between memory and two outside forms, a versioned binary stream and a
 * property tree. The stream path is all or nothing: values go into a local Settings, are checked
 * together by isUsable and only then replace m_settings. The tree path works setting by setting:
 * Writer leaves out values equal to their default, and Reader puts the default in place of a value
 * that is unreadable or out of range. The ranges appear both in isUsable and in SetProperties, so
 * a changed limit has to go into both.
 */
#include "platform/gdi/DocPrintInfoBase.h"

#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QDataStream>

#include <cmath>

namespace {

// Compared for equality on reading, so a change to the list, order or type of the streamed fields
// needs a new number; streams with the old number are then refused unless Deserialize learns to
// read them.
constexpr qint32 kStreamVersion = 1;
constexpr int kMaxCopies = 9999;
constexpr int kMaxNUp = 100;
constexpr int kMaxLength = 72000 * 100;   // a hundred inches
constexpr int kMaxPageRange = 1000;       // characters

bool inRange(qint64 v, qint64 lo, qint64 hi) { return v >= lo && v <= hi; }

// The checks every way in shares.
bool isUsable(const CDocPrintInfoBase::Settings& s)
{
    // The page range is checked by length alone; its text is not parsed here. A scale of 0 is
    // refused, while 10000 percent, a hundredfold enlargement, still passes.
    return inRange(s.printMode, 0, 2) && inRange(s.copies, 1, kMaxCopies) && s.pageRange.size() <= kMaxPageRange
        && inRange(s.duplex, 0, 2) && inRange(s.tileOverlap, 0, kMaxLength) && std::isfinite(s.scale)
        && s.scale > 0.0 && s.scale <= 10000.0 && inRange(s.nUpColumns, 1, kMaxNUp)
        && inRange(s.nUpRows, 1, kMaxNUp) && inRange(s.bleed, 0, kMaxLength) && inRange(s.imageMode, 0, 3);
}

// Writing and reading one setting of the property tree; reading checks the range.
class Writer {
public:
    explicit Writer(IClassProperty* node) : m_node(node) {}
    // value and def must deduce to the same T, which is why callers convert both ints to qint32.
    template <class T>
    void Put(const char* name, const T& value, const T& def)
    {
        // A setting left out looks missing to Reader. Reading the tree into an object that holds
        // other values therefore brings the default back only when the node reports ResetsMissing.
        if (m_node->WritesDefaults() || !(value == def))
            m_node->PutValue(name, CVariant(value));
    }

private:
    IClassProperty* m_node;
};

// Each getter has three outcomes: a good value is stored, a present but bad one becomes the
// default, and a missing one is left to missing().
class Reader {
public:
    explicit Reader(const IClassProperty* node) : m_node(node) {}

    void Int(const char* name, int& out, int def, int lo, int hi) const
    {
        CVariant value;
        qint32 v = 0;
        if (!m_node->GetValue(name, value))
            return missing(out, def);
        // A value out of range becomes the default, not the nearest limit: 12000 copies reads as
        // 1, not as 9999.
        out = value.ToInt32(v) && inRange(v, lo, hi) ? v : def;
    }
    void Bool(const char* name, bool& out, bool def) const
    {
        CVariant value;
        bool v = false;
        if (!m_node->GetValue(name, value))
            return missing(out, def);
        out = value.ToBool(v) ? v : def;
    }
    void Double(const char* name, double& out, double def, double lo, double hi) const
    {
        CVariant value;
        double v = 0.0;
        if (!m_node->GetValue(name, value))
            return missing(out, def);
        out = value.ToDouble(v) && std::isfinite(v) && v >= lo && v <= hi ? v : def;
    }
    void Text(const char* name, QString& out, const QString& def) const
    {
        CVariant value;
        if (!m_node->GetValue(name, value))
            return missing(out, def);
        const QString text = value.ToString();
        // A text that is too long is dropped whole, since cutting it could leave a different page
        // number at the end.
        out = text.size() <= kMaxPageRange ? text : def;
    }

private:
    template <class T>
    void missing(T& out, const T& def) const
    {
        if (m_node->ResetsMissing())
            out = def;
    }

    const IClassProperty* m_node;
};

} // namespace

void CDocPrintInfoBase::Serialize(QDataStream& out) const
{
    const Settings& s = m_settings;
    // The fixed width of qint32 and the order here are the format, and Deserialize repeats both.
    // The scale is written at the stream's floating-point precision, so both sides need streams
    // set up alike.
    out << kStreamVersion << qint32(s.printMode) << qint32(s.copies) << s.collate << s.pageRange << qint32(s.duplex)
        << qint32(s.tileOverlap) << s.scale << s.fitToPage << qint32(s.nUpColumns) << qint32(s.nUpRows)
        << s.cropMarks << s.registrationMarks << qint32(s.bleed) << s.separations << s.allAsBitmap
        << qint32(s.imageMode);
}

bool CDocPrintInfoBase::Deserialize(QDataStream& in)
{
    qint32 version = 0;
    in >> version;
    if (in.status() != QDataStream::Ok || version != kStreamVersion)
        return false;
    // Filled in place of m_settings, so that a failure further down leaves the object as it was.
    Settings s;
    qint32 printMode = 0, copies = 0, duplex = 0, tileOverlap = 0, columns = 0, rows = 0, bleed = 0, image = 0;
    in >> printMode >> copies >> s.collate >> s.pageRange >> duplex >> tileOverlap >> s.scale >> s.fitToPage
        >> columns >> rows >> s.cropMarks >> s.registrationMarks >> bleed >> s.separations >> s.allAsBitmap >> image;
    // QDataStream keeps its first error, so one test after the chain covers all the reads in it.
    if (in.status() != QDataStream::Ok)
        return false;
    s.printMode = printMode;
    s.copies = copies;
    s.duplex = duplex;
    s.tileOverlap = tileOverlap;
    s.nUpColumns = columns;
    s.nUpRows = rows;
    s.bleed = bleed;
    s.imageMode = image;
    // A complete stream can still hold a bad value, such as 0 copies. The whole stream is refused
    // then, whereas SetProperties would replace just that value.
    if (!isUsable(s))
        return false;
    m_settings = s;
    return true;
}

bool CDocPrintInfoBase::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // The defaults are the member initialisers of Settings. Changing one also changes what older
    // trees mean where they left that setting out.
    const Settings def;
    const Settings& s = m_settings;
    Writer w(node);
    w.Put("PrintMode", qint32(s.printMode), qint32(def.printMode));
    w.Put("Copies", qint32(s.copies), qint32(def.copies));
    w.Put("Collate", s.collate, def.collate);
    w.Put("PageRange", s.pageRange, def.pageRange);
    w.Put("Duplex", qint32(s.duplex), qint32(def.duplex));
    w.Put("TileOverlap", qint32(s.tileOverlap), qint32(def.tileOverlap));
    w.Put("Scale", s.scale, def.scale);
    w.Put("FitToPage", s.fitToPage, def.fitToPage);
    w.Put("NUpColumns", qint32(s.nUpColumns), qint32(def.nUpColumns));
    w.Put("NUpRows", qint32(s.nUpRows), qint32(def.nUpRows));
    w.Put("CropMarks", s.cropMarks, def.cropMarks);
    w.Put("RegistrationMarks", s.registrationMarks, def.registrationMarks);
    w.Put("Bleed", qint32(s.bleed), qint32(def.bleed));
    w.Put("Separations", s.separations, def.separations);
    w.Put("AllAsBitmap", s.allAsBitmap, def.allAsBitmap);
    w.Put("ImageMode", qint32(s.imageMode), qint32(def.imageMode));
    return true;
}

bool CDocPrintInfoBase::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const Settings def;
    // Values go straight into the live settings, with no way back. The result is true even when
    // some of them were replaced by defaults.
    Settings& s = m_settings;
    const Reader r(node);
    r.Int("PrintMode", s.printMode, def.printMode, 0, 2);
    r.Int("Copies", s.copies, def.copies, 1, kMaxCopies);
    r.Bool("Collate", s.collate, def.collate);
    r.Text("PageRange", s.pageRange, def.pageRange);
    r.Int("Duplex", s.duplex, def.duplex, 0, 2);
    r.Int("TileOverlap", s.tileOverlap, def.tileOverlap, 0, kMaxLength);
    // Double includes both bounds, so a tiny positive lower bound keeps 0 out.
    r.Double("Scale", s.scale, def.scale, 1e-6, 10000.0);
    r.Bool("FitToPage", s.fitToPage, def.fitToPage);
    r.Int("NUpColumns", s.nUpColumns, def.nUpColumns, 1, kMaxNUp);
    r.Int("NUpRows", s.nUpRows, def.nUpRows, 1, kMaxNUp);
    r.Bool("CropMarks", s.cropMarks, def.cropMarks);
    r.Bool("RegistrationMarks", s.registrationMarks, def.registrationMarks);
    r.Int("Bleed", s.bleed, def.bleed, 0, kMaxLength);
    r.Bool("Separations", s.separations, def.separations);
    r.Bool("AllAsBitmap", s.allAsBitmap, def.allAsBitmap);
    r.Int("ImageMode", s.imageMode, def.imageMode, 0, 3);
    return true;
}
