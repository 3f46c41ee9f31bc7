#include "platform/fonts/Shaper.h"

#include <hb.h>

#include <algorithm>
#include <array>

std::optional<OCFontFeature> OCFontFeature::FromString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    hb_feature_t feature;
    if (utf8.isEmpty() || !hb_feature_from_string(utf8.constData(), int(utf8.size()), &feature))
        return std::nullopt;
    return OCFontFeature {feature.tag, feature.value, feature.start, feature.end};
}

namespace {

// One HarfBuzz buffer per thread, emptied between runs: creating a buffer for every run and growing its arrays
// again cost about as much as shaping a short run.
struct ShaperBufferHolder {
    hb_buffer_t* buffer = hb_buffer_create();
    ~ShaperBufferHolder() { hb_buffer_destroy(buffer); }
    // A very long run's arrays are not kept for the thread's later runs.
    void Renew()
    {
        hb_buffer_destroy(buffer);
        buffer = hb_buffer_create();
    }
};

ShaperBufferHolder& ShaperBuffer()
{
    thread_local ShaperBufferHolder holder;
    hb_buffer_clear_contents(holder.buffer);
    return holder;
}

// An ISO 15924 name ("Latn") as HarfBuzz's script, read without converting the string.
hb_script_t ShaperScriptOf(const QString& name)
{
    if (name.size() != 4) {
        const QByteArray latin = name.toLatin1();
        return hb_script_from_string(latin.constData(), int(latin.size()));
    }
    const auto at = [&name](int i) { return char(name.at(i).toLatin1()); };
    return hb_script_from_iso15924_tag(HB_TAG(at(0), at(1), at(2), at(3)));
}

} // namespace

std::vector<OCShapedGlyph> OCShape(const OCShapeRun& run)
{
    std::vector<OCShapedGlyph> glyphs;
    OCShape(run, glyphs);
    return glyphs;
}

void OCShape(const OCShapeRun& run, std::vector<OCShapedGlyph>& glyphs)
{
    glyphs.clear();
    const int textSize = int(run.text.size());
    const int start = std::clamp(run.start, 0, textSize);
    const int length = run.length < 0 ? textSize - start : std::min(run.length, textSize - start);
    if (!run.face || !run.face->GetShapingFont() || length <= 0 || !(run.size > 0.0))
        return;

    ShaperBufferHolder& holder = ShaperBuffer();
    hb_buffer_t* buffer = holder.buffer;
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(run.text.utf16()), textSize, unsigned(start),
                        length);
    if (!run.script.isEmpty())
        hb_buffer_set_script(buffer, ShaperScriptOf(run.script));
    if (run.direction == OCTextDirection::LeftToRight)
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    else if (run.direction == OCTextDirection::RightToLeft)
        hb_buffer_set_direction(buffer, HB_DIRECTION_RTL);
    if (!run.language.isEmpty()) {
        const QByteArray language = run.language.toLatin1();
        hb_buffer_set_language(buffer, hb_language_from_string(language.constData(), int(language.size())));
    }
    // Whatever was not set comes from the text: the script of its first strong character, that script's
    // direction.
    hb_buffer_guess_segment_properties(buffer);

    // A run has a handful of features: they stay on the stack unless there are many.
    constexpr std::size_t kInlineFeatures = 16;
    std::array<hb_feature_t, kInlineFeatures> inlineFeatures;
    std::vector<hb_feature_t> manyFeatures;
    hb_feature_t* features = inlineFeatures.data();
    if (run.features.size() > kInlineFeatures) {
        manyFeatures.resize(run.features.size());
        features = manyFeatures.data();
    }
    for (std::size_t i = 0; i < run.features.size(); ++i) {
        const OCFontFeature& f = run.features[i];
        features[i] = {f.tag, f.value, f.start, f.end};
    }
    hb_shape(run.face->GetShapingFont(), buffer, features, unsigned(run.features.size()));

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const double scale = run.size / run.face->GetMetrics().unitsPerEm;
    glyphs.resize(count);
    OCShapedGlyph* const out = glyphs.data();
    for (unsigned i = 0; i < count; ++i) {
        const hb_glyph_position_t& p = positions[i];
        out[i] = {infos[i].codepoint, int(infos[i].cluster), p.x_advance * scale, -p.y_advance * scale,
                  p.x_offset * scale, -p.y_offset * scale};
    }
    if (count > 65536)
        holder.Renew();
}
