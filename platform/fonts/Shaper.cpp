#include "platform/fonts/Shaper.h"

#include <hb.h>

#include <algorithm>

std::optional<OCFontFeature> OCFontFeature::FromString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    hb_feature_t feature;
    if (utf8.isEmpty() || !hb_feature_from_string(utf8.constData(), int(utf8.size()), &feature))
        return std::nullopt;
    return OCFontFeature {feature.tag, feature.value, feature.start, feature.end};
}

std::vector<OCShapedGlyph> OCShape(const OCShapeRun& run)
{
    std::vector<OCShapedGlyph> glyphs;
    const int textSize = int(run.text.size());
    const int start = std::clamp(run.start, 0, textSize);
    const int length = run.length < 0 ? textSize - start : std::min(run.length, textSize - start);
    if (!run.face || !run.face->GetShapingFont() || length <= 0 || !(run.size > 0.0))
        return glyphs;

    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(run.text.utf16()), textSize, unsigned(start),
                        length);
    if (!run.script.isEmpty()) {
        const QByteArray script = run.script.toLatin1();
        hb_buffer_set_script(buffer, hb_script_from_string(script.constData(), int(script.size())));
    }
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

    std::vector<hb_feature_t> features;
    features.reserve(run.features.size());
    for (const OCFontFeature& f : run.features)
        features.push_back({f.tag, f.value, f.start, f.end});
    hb_shape(run.face->GetShapingFont(), buffer, features.data(), unsigned(features.size()));

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const double scale = run.size / run.face->GetMetrics().unitsPerEm;
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        const hb_glyph_position_t& p = positions[i];
        glyphs.push_back({infos[i].codepoint, int(infos[i].cluster), p.x_advance * scale, -p.y_advance * scale,
                          p.x_offset * scale, -p.y_offset * scale});
    }
    hb_buffer_destroy(buffer);
    return glyphs;
}
