/*
 * Holds the settings of picture filters and builds the filters that carry them out. A settings
 * object can be cloned, compared and stored in a property node; CreateFilter turns it into a
 * filter that has its own copy of the values and changes a 32-bit bitmap in place. Brightness,
 * contrast and levels end up as lookup tables, while hue and red eye work pixel by pixel. A
 * composite holds further settings, so they form a tree, and its filter runs the children's
 * filters in order. The functions at the end search such a tree or rebuild it with one kind of
 * settings exchanged.
 */
#include "platform/raster/FilterParams.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/raster/EffectFilter.h"

#include <algorithm>
#include <cmath>

OC_IMPLEMENT_DYNCREATE(OrvexGDI::CCompositeFilterParams, "CCompositeFilterParams")
OC_IMPLEMENT_DYNCREATE(OrvexGDI::CBrightnessContrastParams, "CBrightnessContrastParams")
OC_IMPLEMENT_DYNCREATE(OrvexGDI::CLevelsParams, "CLevelsParams")
OC_IMPLEMENT_DYNCREATE(OrvexGDI::CHSLParams, "CHSLParams")
OC_IMPLEMENT_DYNCREATE(OrvexGDI::CRedEyeParams, "CRedEyeParams")

namespace OrvexGDI {

namespace {

// Writes value unless it is the default and the node skips defaults.
void putFilterInt(IClassProperty* node, const char* name, int value, int fallback)
{
    if (node->WritesDefaults() || value != fallback)
        node->PutValue(name, CVariant(static_cast<qint32>(value)));
}

// Reads a value clamped to [low, high]; an absent one is reset when the node resets missing values.
void readFilterInt(IClassProperty* node, const char* name, int& member, int low, int high, int fallback)
{
    // A value that can't be read as an integer counts as absent. When the node doesn't reset
    // missing values, the member keeps what it had, so a default that putFilterInt skipped is
    // restored only by a node that does reset.
    CVariant value;
    qint32 read = 0;
    if (node->GetValue(name, value) && value.ToInt32(read))
        member = std::clamp<int>(read, low, high);
    else if (node->ResetsMissing())
        member = fallback;
}

// A lookup table per channel, applied to the colour (and optionally alpha) bytes of every pixel.
class CTableFilter : public CEffectFilter {
public:
    // tables: red, green, blue, alpha.
    std::array<std::array<quint8, 256>, 4> tables{};

    // Starts with tables that change nothing, so a user fills only the channels it needs.
    // Brightness and contrast leave the alpha table as it is here.
    CTableFilter()
    {
        for (auto& table : tables) {
            for (int i = 0; i < 256; ++i)
                table[i] = static_cast<quint8>(i);
        }
    }

    int Apply(CLtBitmap& bitmap) override
    {
        int r = 0, g = 0, b = 0, a = 0;
        if (!ChannelOffsets(bitmap, r, g, b, a))
            return UnsupportedFormat;
        const int width = bitmap.GetWidth();
        // Rows run on several threads at once. That works because each call writes its own row
        // only and the tables are just read.
        const bool done = ForEachRow(bitmap.GetHeight(), [&](int y) {
            quint8* row = bitmap.GetRowData(y);
            for (int x = 0; x < width; ++x) {
                quint8* p = row + 4 * x;
                p[r] = tables[0][p[r]];
                p[g] = tables[1][p[g]];
                p[b] = tables[2][p[b]];
                p[a] = tables[3][p[a]];
            }
        });
        // Marked even after a cancel, since some rows may have been rewritten by then.
        bitmap.MarkChanged();
        return done ? Ok : Cancelled;
    }
};

quint8 filterClampByte(double v)
{
    // Rounds before clamping, so 127.5 becomes 128, 300 becomes 255 and -3 becomes 0.
    return static_cast<quint8>(std::clamp(std::lround(v), 0L, 255L));
}

std::unique_ptr<CEffectFilter> makeBrightnessContrast(int brightness, int contrast)
{
    auto filter = std::make_unique<CTableFilter>();
    // Contrast doubles (or halves) the spread about mid-grey every 50 steps.
    const double factor = std::pow(2.0, contrast / 50.0);
    // The shift is added after the contrast step and so isn't scaled by it. Brightness 10 with
    // contrast 50 gives a shift of 25.5 and a factor of 2, and level 100 becomes -55 + 127.5 +
    // 25.5 = 98.
    const double shift = brightness * 255.0 / 100.0;
    for (int i = 0; i < 256; ++i) {
        const quint8 v = filterClampByte((i - 127.5) * factor + 127.5 + shift);
        filter->tables[0][i] = filter->tables[1][i] = filter->tables[2][i] = v;
    }
    return filter;
}

// Maps [low, high] onto [0, 255]; an empty or inverted span keeps the identity.
void fillLevelsTable(std::array<quint8, 256>& table, int low, int high)
{
    if (high <= low)
        return;
    // Maps the table's present value and not the index, so a second call works on the result of
    // the first. With low 50 and high 200, a value of 125 becomes 128, and everything up to 50
    // becomes 0.
    for (int i = 0; i < 256; ++i)
        table[i] = filterClampByte(static_cast<double>(table[i] - low) * 255.0 / (high - low));
}

// Settles the input span of each channel, measuring the picture when an automatic kind is set, and
// leaves the pixels to a CTableFilter.
class CLevelsFilter : public CEffectFilter {
public:
    explicit CLevelsFilter(const CLevelsParams& params) : m_params(params) {}

    int Apply(CLtBitmap& bitmap) override
    {
        int r = 0, g = 0, b = 0, a = 0;
        if (!ChannelOffsets(bitmap, r, g, b, a))
            return UnsupportedFormat;
        // Index 0 is the span common to the three colours, 1 to 3 are red, green and blue, and 4
        // is alpha.
        std::array<int, CLevelsParams::kChannels> low{}, high{};
        for (int c = 0; c < CLevelsParams::kChannels; ++c) {
            low[c] = m_params.GetInput1(c);
            high[c] = m_params.GetInput2(c);
        }
        // Measuring replaces entries 1 to 3 only. The common span and the alpha span still apply
        // as they were set.
        if (m_params.GetAuto() != CLevelsParams::None)
            MeasureAuto(bitmap, r, g, b, a, low, high);
        CTableFilter table;
        const int offsets[3] = {1, 2, 3};
        for (int c = 0; c < 3; ++c) {
            // The channel's own span comes first and the common one is applied to its result.
            // Swapping the two calls would give other colours whenever both spans are set.
            fillLevelsTable(table.tables[c], low[offsets[c]], high[offsets[c]]);
            fillLevelsTable(table.tables[c], low[0], high[0]);
        }
        fillLevelsTable(table.tables[3], low[4], high[4]);
        // The inner filter does the pixel work, so it needs the receiver to report progress and to
        // notice a cancel.
        table.SetProgress(GetProgressReceiver());
        return table.Apply(bitmap);
    }

private:
    // Half a percent of the opaque pixels is clipped at each end.
    void MeasureAuto(const CLtBitmap& bitmap, int r, int g, int b, int a, std::array<int, 5>& low,
                     std::array<int, 5>& high) const
    {
        std::array<std::array<long long, 256>, 3> histogram{};
        long long count = 0;
        for (int y = 0; y < bitmap.GetHeight(); ++y) {
            const quint8* row = bitmap.GetRowData(y);
            for (int x = 0; x < bitmap.GetWidth(); ++x) {
                const quint8* p = row + 4 * x;
                // Fully transparent pixels can't be seen, so their colours don't count towards the
                // spans.
                if (p[a] == 0)
                    continue;
                ++histogram[0][p[r]], ++histogram[1][p[g]], ++histogram[2][p[b]];
                ++count;
            }
        }
        // A picture with no visible pixel keeps the spans from the settings.
        if (count == 0)
            return;
        // Rounded down: 1000 counted pixels give 5, and fewer than 200 give 0, so that the lowest
        // and highest levels in use become the ends.
        const long long clip = count / 200;
        auto ends = [clip](const std::array<long long, 256>& h, int& lo, int& hi) {
            long long sum = 0;
            // Stops at the first level where the running sum exceeds clip. With clip 5 and counts
            // 3, 2, 4 at levels 0 to 2 the sums are 3, 5 and 9, so lo is 2. A channel with a
            // single level gets lo equal to hi, and fillLevelsTable then leaves it unchanged.
            for (lo = 0; lo < 255 && (sum += h[lo]) <= clip; ++lo) {}
            sum = 0;
            for (hi = 255; hi > 0 && (sum += h[hi]) <= clip; --hi) {}
        };
        std::array<int, 3> los{}, his{};
        for (int c = 0; c < 3; ++c)
            ends(histogram[c], los[c], his[c]);
        for (int c = 0; c < 3; ++c) {
            // AutoContrast stretches all three colours by one span, the widest of the measured
            // ends, so greys stay grey. The other automatic kind stretches each channel by its own
            // ends, which can shift the colours.
            const bool together = m_params.GetAuto() == CLevelsParams::AutoContrast;
            low[c + 1] = together ? *std::min_element(los.begin(), los.end()) : los[c];
            high[c + 1] = together ? *std::max_element(his.begin(), his.end()) : his[c];
        }
    }

    CLevelsParams m_params;
};

// Converts each pixel to hue, saturation and lightness, changes those and converts back. Alpha is
// not touched.
class CHSLFilter : public CEffectFilter {
public:
    CHSLFilter(int hue, int saturation, int lightness) : m_hue(hue), m_saturation(saturation), m_lightness(lightness)
    {
    }

    int Apply(CLtBitmap& bitmap) override
    {
        int r = 0, g = 0, b = 0, a = 0;
        if (!ChannelOffsets(bitmap, r, g, b, a))
            return UnsupportedFormat;
        const int width = bitmap.GetWidth();
        const bool done = ForEachRow(bitmap.GetHeight(), [&](int y) {
            quint8* row = bitmap.GetRowData(y);
            for (int x = 0; x < width; ++x) {
                quint8* p = row + 4 * x;
                Adjust(p[r], p[g], p[b]);
            }
        });
        bitmap.MarkChanged();
        return done ? Ok : Cancelled;
    }

private:
    static double hueToChannel(double p, double q, double t)
    {
        // Brings t into 0 to 1, also from below: -1/3 becomes 2/3. That is why the callers can add
        // offsets and the hue shift without wrapping.
        t -= std::floor(t);
        // Over one turn of the hue a channel climbs from p to q in the first sixth, stays at q up
        // to the half, falls back to p by two thirds and remains there.
        if (t < 1.0 / 6)
            return p + (q - p) * 6 * t;
        if (t < 0.5)
            return q;
        if (t < 2.0 / 3)
            return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    }

    void Adjust(quint8& red, quint8& green, quint8& blue) const
    {
        const double rf = red / 255.0, gf = green / 255.0, bf = blue / 255.0;
        const double hi = std::max({rf, gf, bf}), lo = std::min({rf, gf, bf});
        double l = (hi + lo) / 2, s = 0, h = 0;
        // A grey pixel has no hue, and d would be 0 in the divisions below. It keeps s and h at 0.
        if (hi > lo) {
            const double d = hi - lo;
            s = l > 0.5 ? d / (2 - hi - lo) : d / (hi + lo);
            // hi is one of the three values itself, so comparing doubles for equality is exact
            // here. Hue is counted in sixths of a turn, starting at red; the 6 added when green is
            // below blue keeps it from going negative.
            if (hi == rf)
                h = (gf - bf) / d + (gf < bf ? 6 : 0);
            else if (hi == gf)
                h = (bf - rf) / d + 2;
            else
                h = (rf - gf) / d + 4;
            h /= 6;
        }
        h += m_hue / 360.0;
        // Saturation is scaled, so grey pixels stay grey at any setting, and -100 turns every
        // pixel grey.
        s = std::clamp(s * (1 + m_saturation / 100.0), 0.0, 1.0);
        // Positive values move towards white and negative ones towards black by that share of the
        // way: a lightness of 0.4 becomes 0.7 at 50 and 0.2 at -50.
        l = m_lightness >= 0 ? l + (1 - l) * m_lightness / 100.0 : l * (1 + m_lightness / 100.0);
        if (s == 0) {
            red = green = blue = filterClampByte(l * 255);
            return;
        }
        // q and p are the highest and lowest channel values for this lightness and saturation.
        // Pure red turned by 120 degrees has l = 0.5 and s = 1, so q is 1 and p is 0; green then
        // reads q while red and blue read p, which is pure green.
        const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
        const double p = 2 * l - q;
        red = filterClampByte(hueToChannel(p, q, h + 1.0 / 3) * 255);
        green = filterClampByte(hueToChannel(p, q, h) * 255);
        blue = filterClampByte(hueToChannel(p, q, h - 1.0 / 3) * 255);
    }

    int m_hue, m_saturation, m_lightness;
};

// Replaces strong red by the mean of green and blue inside the given areas. m_areas and m_round
// run in step: entry i of the second tells whether area i is an ellipse.
class CRedEyeFilter : public CEffectFilter {
public:
    CRedEyeFilter(std::vector<CRect> areas, std::vector<bool> round) : m_areas(std::move(areas)), m_round(std::move(round))
    {
    }

    int Apply(CLtBitmap& bitmap) override
    {
        int r = 0, g = 0, b = 0, a = 0;
        if (!ChannelOffsets(bitmap, r, g, b, a))
            return UnsupportedFormat;
        const CRect whole(0, 0, bitmap.GetWidth(), bitmap.GetHeight());
        for (size_t i = 0; i < m_areas.size(); ++i) {
            if (IsCancelled())
                return Cancelled;
            const CRect shape = m_areas[i];
            // Only the loop bounds are clipped to the bitmap. The unclipped shape is kept for
            // InEllipse, so an eye cut by the picture's edge isn't squeezed into a smaller
            // ellipse.
            const CRect area(std::max(shape.left, whole.left), std::max(shape.top, whole.top),
                             std::min(shape.right, whole.right), std::min(shape.bottom, whole.bottom));
            if (area.IsRectEmpty())
                continue;
            const bool round = m_round[i];
            for (int y = area.top; y < area.bottom; ++y) {
                quint8* row = bitmap.GetRowData(y);
                for (int x = area.left; x < area.right; ++x) {
                    if (round && !InEllipse(shape, x, y))
                        continue;
                    quint8* p = row + 4 * x;
                    // A pixel counts as red eye when red clearly leads both other channels.
                    const int others = (p[g] + p[b]) / 2;
                    // Red 200 with green 60 and blue 80 has others = 70, passes the limit of 105
                    // and becomes 70. Red 100 with both others at 80 stays, as the limit is 120. A
                    // corrected pixel no longer passes, so overlapping areas don't change it
                    // twice.
                    if (p[r] > 50 && p[r] > others * 3 / 2)
                        p[r] = static_cast<quint8>(others);
                }
            }
        }
        bitmap.MarkChanged();
        return Ok;
    }

private:
    static bool InEllipse(const CRect& r, int x, int y)
    {
        const double rx = r.Width() / 2.0, ry = r.Height() / 2.0;
        if (rx <= 0 || ry <= 0)
            return false;
        // Measures from the pixel's centre in units of the half axes. In a 4 by 4 area the corner
        // pixel gives 0.5625 + 0.5625 = 1.125 and is outside, while its neighbour gives 0.625 and
        // is inside.
        const double dx = (x + 0.5 - (r.left + rx)) / rx, dy = (y + 0.5 - (r.top + ry)) / ry;
        return dx * dx + dy * dy <= 1.0;
    }

    std::vector<CRect> m_areas;
    std::vector<bool> m_round;
};

// Runs filters one after the other on the same bitmap, each on the result of the one before. The
// first that doesn't return Ok ends the chain, and what the earlier ones changed stays.
class CChainFilter : public CEffectFilter {
public:
    std::vector<std::unique_ptr<CEffectFilter>> filters;

    int Apply(CLtBitmap& bitmap) override
    {
        for (const auto& filter : filters) {
            filter->SetProgress(GetProgressReceiver());
            const int result = filter->Apply(bitmap);
            if (result != Ok)
                return result;
        }
        return Ok;
    }
};

} // namespace

unsigned CFilterParams::ImageSupport() const
{
    // The same two formats that CEffectFilter::ChannelOffsets knows. A format added here also
    // needs a case there, or the filters return UnsupportedFormat for it.
    return Kernel::SupportedFormat::BGRA32 | Kernel::SupportedFormat::RGBA32;
}

// ---- Composite ----

CCompositeFilterParams::CCompositeFilterParams(const CCompositeFilterParams& other) : CFilterParams(other)
{
    // Children are owned through unique_ptr, so a copy has to clone each of them. The two trees
    // then share no objects.
    for (const auto& child : other.m_children)
        m_children.push_back(child->Clone());
}

void CCompositeFilterParams::AddParams(std::unique_ptr<CFilterParams> params)
{
    // Null is dropped here because the other methods use the children without checking them.
    if (params)
        m_children.push_back(std::move(params));
}

const CFilterParams* CCompositeFilterParams::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_children[index].get() : nullptr;
}

std::unique_ptr<CFilterParams> CCompositeFilterParams::Clone() const
{
    return std::make_unique<CCompositeFilterParams>(*this);
}

bool CCompositeFilterParams::CanApplyAtDrawTime() const
{
    return std::all_of(m_children.begin(), m_children.end(), [](const auto& c) { return c->CanApplyAtDrawTime(); });
}

bool CCompositeFilterParams::IsIdentity() const
{
    // True for a composite without children as well, as all_of holds for an empty range.
    return std::all_of(m_children.begin(), m_children.end(), [](const auto& c) { return c->IsIdentity(); });
}

bool CCompositeFilterParams::IsEqual(const CFilterParams& other) const
{
    const auto* o = dynamic_cast<const CCompositeFilterParams*>(&other);
    if (!o || o->GetCount() != GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i) {
        // Children are compared in pairs by position. The same settings in another order count as
        // different, since the filters run in that order and can give another picture.
        if (!m_children[i]->IsEqual(*o->m_children[i]))
            return false;
    }
    return true;
}

std::unique_ptr<CEffectFilter> CCompositeFilterParams::CreateFilter() const
{
    auto chain = std::make_unique<CChainFilter>();
    for (const auto& child : m_children)
        chain->filters.push_back(child->CreateFilter());
    return chain;
}

bool CCompositeFilterParams::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // Writes one item per child, in order, together with the child's class name.
    IClassProperty* list = node->PutChild("Params");
    for (const auto& child : m_children)
        list->PutChild(IClassProperty::ITEM_TAG)->PutObject(child.get(), child->GetRuntimeClassName());
    return true;
}

bool CCompositeFilterParams::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    IClassProperty* list = node->GetChild("Params");
    // A node without the list leaves the children alone unless it resets missing values. An empty
    // list is different: it removes them all.
    if (!list) {
        if (node->ResetsMissing())
            m_children.clear();
        return true;
    }
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    std::vector<std::unique_ptr<CFilterParams>> children;
    for (IClassProperty* item : items) {
        // An item that yields no settings is left out and the rest are still read. The raw pointer
        // passes into the new list, which owns it from here on.
        if (auto* params = ReadChildObject<CFilterParams>(item))
            children.emplace_back(params);
    }
    // The old children are released only now, after the whole list has been read.
    m_children = std::move(children);
    return true;
}

// ---- Brightness and contrast ----

CBrightnessContrastParams::CBrightnessContrastParams(int brightness, int contrast)
    : m_brightness(std::clamp(brightness, -100, 100)), m_contrast(std::clamp(contrast, -100, 100))
{
}

std::unique_ptr<CFilterParams> CBrightnessContrastParams::Clone() const
{
    return std::make_unique<CBrightnessContrastParams>(*this);
}

bool CBrightnessContrastParams::IsEqual(const CFilterParams& other) const
{
    const auto* o = dynamic_cast<const CBrightnessContrastParams*>(&other);
    return o && o->m_brightness == m_brightness && o->m_contrast == m_contrast;
}

std::unique_ptr<CEffectFilter> CBrightnessContrastParams::CreateFilter() const
{
    return makeBrightnessContrast(m_brightness, m_contrast);
}

bool CBrightnessContrastParams::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    putFilterInt(node, "Brightness", m_brightness, 0);
    putFilterInt(node, "Contrast", m_contrast, 0);
    return true;
}

bool CBrightnessContrastParams::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    readFilterInt(node, "Brightness", m_brightness, -100, 100, 0);
    readFilterInt(node, "Contrast", m_contrast, -100, 100, 0);
    return true;
}

// ---- Levels ----

CLevelsParams::CLevelsParams(int autoKind) : m_auto(autoKind == AutoLevels || autoKind == AutoContrast ? autoKind : None)
{
}

int CLevelsParams::GetInput1(int channel) const
{
    // An unknown channel reads as 0 here and as 255 in GetInput2, the span that changes nothing;
    // the setters ignore such a channel.
    return channel >= 0 && channel < kChannels ? m_input1[channel] : 0;
}

int CLevelsParams::GetInput2(int channel) const
{
    return channel >= 0 && channel < kChannels ? m_input2[channel] : 255;
}

void CLevelsParams::SetInput1(int channel, int value)
{
    if (channel >= 0 && channel < kChannels)
        m_input1[channel] = std::clamp(value, 0, 255);
}

void CLevelsParams::SetInput2(int channel, int value)
{
    if (channel >= 0 && channel < kChannels)
        m_input2[channel] = std::clamp(value, 0, 255);
}

std::unique_ptr<CFilterParams> CLevelsParams::Clone() const
{
    return std::make_unique<CLevelsParams>(*this);
}

bool CLevelsParams::IsIdentity() const
{
    // An automatic kind depends on the picture, so it can't be ruled out as having no effect from
    // the settings alone.
    if (m_auto != None)
        return false;
    for (int c = 0; c < kChannels; ++c) {
        if (m_input1[c] != 0 || m_input2[c] != 255)
            return false;
    }
    return true;
}

bool CLevelsParams::IsEqual(const CFilterParams& other) const
{
    const auto* o = dynamic_cast<const CLevelsParams*>(&other);
    return o && o->m_auto == m_auto && o->m_input1 == m_input1 && o->m_input2 == m_input2;
}

std::unique_ptr<CEffectFilter> CLevelsParams::CreateFilter() const
{
    // The filter takes the whole settings object and not finished tables, because the automatic
    // kinds can be worked out only once the bitmap is there.
    return std::make_unique<CLevelsFilter>(*this);
}

bool CLevelsParams::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    putFilterInt(node, "Auto", m_auto, None);
    // Each span is stored as a point, x for the low end and y for the high end, in channel order.
    // Unlike the plain numbers, the list is written even when all spans are at their defaults.
    std::vector<POINT> spans;
    for (int c = 0; c < kChannels; ++c)
        spans.push_back(POINT{m_input1[c], m_input2[c]});
    node->PutValue("Inputs", CVariant(spans));
    return true;
}

bool CLevelsParams::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // Starts from the present kind, so that an absent value leaves it unchanged. The clamp only
    // bounds the number, hence the check against the known kinds on the next line but one.
    int autoKind = m_auto;
    readFilterInt(node, "Auto", autoKind, 0, AutoContrast, None);
    m_auto = autoKind == AutoLevels || autoKind == AutoContrast ? autoKind : None;
    CVariant value;
    std::vector<POINT> spans;
    if (node->GetValue("Inputs", value) && value.ToPointArray(spans)) {
        // Channels missing from a short list keep their values.
        for (int c = 0; c < kChannels && c < static_cast<int>(spans.size()); ++c) {
            m_input1[c] = std::clamp<int>(spans[c].x, 0, 255);
            m_input2[c] = std::clamp<int>(spans[c].y, 0, 255);
        }
    } else if (node->ResetsMissing()) {
        m_input1.fill(0);
        m_input2.fill(255);
    }
    return true;
}

// ---- Hue, saturation and lightness ----

CHSLParams::CHSLParams(int hue, int saturation, int lightness)
    : m_hue(std::clamp(hue, -180, 180)), m_saturation(std::clamp(saturation, -100, 100)),
      m_lightness(std::clamp(lightness, -100, 100))
{
}

std::unique_ptr<CFilterParams> CHSLParams::Clone() const
{
    return std::make_unique<CHSLParams>(*this);
}

bool CHSLParams::IsEqual(const CFilterParams& other) const
{
    const auto* o = dynamic_cast<const CHSLParams*>(&other);
    return o && o->m_hue == m_hue && o->m_saturation == m_saturation && o->m_lightness == m_lightness;
}

std::unique_ptr<CEffectFilter> CHSLParams::CreateFilter() const
{
    return std::make_unique<CHSLFilter>(m_hue, m_saturation, m_lightness);
}

bool CHSLParams::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    putFilterInt(node, "Hue", m_hue, 0);
    putFilterInt(node, "Saturation", m_saturation, 0);
    putFilterInt(node, "Lightness", m_lightness, 0);
    return true;
}

bool CHSLParams::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    readFilterInt(node, "Hue", m_hue, -180, 180, 0);
    readFilterInt(node, "Saturation", m_saturation, -100, 100, 0);
    readFilterInt(node, "Lightness", m_lightness, -100, 100, 0);
    return true;
}

// ---- Red eye ----

void CRedEyeParams::AddPoint(const CPoint& centre, int radius)
{
    // Once kMaxAreas is reached, further areas are ignored without notice, here and in AddRect.
    if (radius <= 0 || static_cast<int>(m_areas.size()) >= kMaxAreas)
        return;
    // The circle is kept as its bounding square: centre (10,10) with radius 3 gives (7,7,13,13).
    m_areas.emplace_back(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
    // Each area added gets its flag at the same time; the filter and GetProperties index both
    // lists with one number.
    m_round.push_back(true);
}

void CRedEyeParams::AddRect(const CRect& rect)
{
    CRect r = rect;
    // Puts the corners in order first, so that a rectangle drawn from bottom right to top left
    // isn't taken for an empty one.
    r.NormalizeRect();
    if (r.IsRectEmpty() || static_cast<int>(m_areas.size()) >= kMaxAreas)
        return;
    m_areas.push_back(r);
    m_round.push_back(false);
}

std::unique_ptr<CFilterParams> CRedEyeParams::Clone() const
{
    return std::make_unique<CRedEyeParams>(*this);
}

bool CRedEyeParams::IsEqual(const CFilterParams& other) const
{
    const auto* o = dynamic_cast<const CRedEyeParams*>(&other);
    return o && o->m_areas == m_areas && o->m_round == m_round;
}

std::unique_ptr<CEffectFilter> CRedEyeParams::CreateFilter() const
{
    return std::make_unique<CRedEyeFilter>(m_areas, m_round);
}

bool CRedEyeParams::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    IClassProperty* list = node->PutChild("Areas");
    for (size_t i = 0; i < m_areas.size(); ++i) {
        IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
        item->PutValue("Rect", CVariant(static_cast<const RECT&>(m_areas[i])));
        item->PutValue("Round", CVariant(static_cast<bool>(m_round[i])));
    }
    return true;
}

bool CRedEyeParams::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    IClassProperty* list = node->GetChild("Areas");
    if (!list) {
        if (node->ResetsMissing())
            m_areas.clear(), m_round.clear();
        return true;
    }
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    // The present areas go before the items are read, so the stored list replaces them and isn't
    // appended. Both lists have to be cleared together.
    m_areas.clear();
    m_round.clear();
    for (IClassProperty* item : items) {
        CVariant value;
        RECT r{};
        // An item without a readable rectangle is skipped and the others still count.
        if (!item || !item->GetValue("Rect", value) || !value.ToRect(r))
            continue;
        CVariant roundValue;
        // An item with no flag is taken as a rectangle.
        bool round = false;
        if (item->GetValue("Round", roundValue))
            roundValue.ToBool(round);
        // Areas are added through AddPoint and AddRect, so the limit and the checks for empty
        // shapes hold for stored data too. A stored circle (7,7,13,13) has its centre at (10,10)
        // and radius 6 / 2 = 3, and comes back the same. A round area with unequal sides becomes a
        // circle over the longer one.
        const CRect area(r);
        if (round)
            AddPoint(area.CenterPoint(), std::max(area.Width(), area.Height()) / 2);
        else
            AddRect(area);
    }
    return true;
}

// ---- Trees ----

const CFilterParams* FindFilterParams(const CFilterParams* params, int type)
{
    if (!params)
        return nullptr;
    // The node itself is tested before its children, and these in order, so the first match in
    // depth-first order is returned. The pointer belongs to the tree and is valid only as long as
    // the tree keeps that object.
    if (params->GetType() == type)
        return params;
    const auto* composite = dynamic_cast<const CCompositeFilterParams*>(params);
    if (!composite)
        return nullptr;
    for (int i = 0; i < composite->GetCount(); ++i) {
        if (const CFilterParams* found = FindFilterParams(composite->GetAt(i), type))
            return found;
    }
    return nullptr;
}

CFilterParams* FindFilterParams(CFilterParams* params, int type)
{
    // Casting const away is allowed because the tree came in as non-const; the search itself is
    // shared with the const form.
    return const_cast<CFilterParams*>(FindFilterParams(static_cast<const CFilterParams*>(params), type));
}

// Returns a new tree and leaves both arguments unchanged. Every node of the replacement's type is
// exchanged at any depth; without a match the result is simply a copy. In a composite of levels
// and an inner composite of hue and levels, both levels are exchanged and the nesting stays.
std::unique_ptr<CFilterParams> ReplaceFilterParams(const CFilterParams& replacement, const CFilterParams& tree)
{
    // Each match gets its own copy, so that a tree never holds one object twice.
    if (tree.GetType() == replacement.GetType())
        return replacement.Clone();
    const auto* composite = dynamic_cast<const CCompositeFilterParams*>(&tree);
    if (!composite)
        return tree.Clone();
    auto rebuilt = std::make_unique<CCompositeFilterParams>();
    // The rebuilt composite starts from scratch, so the mask has to be carried over by hand. A
    // further setting of its own in the composite would need the same here.
    rebuilt->SetSupportMask(tree.GetSupportMask());
    for (int i = 0; i < composite->GetCount(); ++i)
        rebuilt->AddParams(ReplaceFilterParams(replacement, *composite->GetAt(i)));
    return rebuilt;
}

} // namespace OrvexGDI
