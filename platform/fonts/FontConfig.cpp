/*
 * Answers font look-ups by building fontconfig patterns, running them against one process-wide
 * configuration and copying the results into plain OCFaceMatch values, so that no fontconfig
 * pointer leaves. The configuration is read on first use, and rules and private fonts are recorded
 * beside it so that they can be applied again whenever another one takes its place. One mutex
 * guards the configuration, the match cache and the generation counter; a second guards only the
 * missing-family handler. The helpers that take a FontConfigState expect its lock to be held, and
 * the mutex is not recursive, so the handler must run with neither lock held.
 */
#include "platform/fonts/FontConfig.h"

#include <fontconfig/fontconfig.h>

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <memory>
#include <mutex>
#include <tuple>

namespace {

// How many candidates a match keeps: enough to step past faces FreeType refuses, few enough to stay cheap on
// a machine with thousands of fonts.
constexpr int kFontConfigCandidates = 16;

// The configuration is passed to fontconfig explicitly and is not made its current one, so other
// users of fontconfig in the process keep their own.
struct FontConfigState {
    std::mutex lock;
    FcConfig* config = nullptr;   // guarded by lock; our own reference
    unsigned generation = 1;
    // Keyed by lower-case family, weight and slant; whatever changes the configuration, its rules
    // or its fonts must clear it, or old answers would go on being given.
    QHash<QString, std::vector<OCFaceMatch>> matches;   // guarded by lock
    std::vector<QByteArray> rules;                       // guarded by lock; added to every configuration
    QString configFile;                                  // guarded by lock; empty: the system's configuration
    // Kept as paths because a font added to one FcConfig is lost when that FcConfig is destroyed.
    QStringList appFonts;                                // guarded by lock; added to every configuration
    // The configuration's font folders and their change times when it was read; guarded by lock.
    std::vector<std::pair<QString, qint64>> folderTimes;

    ~FontConfigState()
    {
        if (config)
            FcConfigDestroy(config);
    }
};

FontConfigState& FontConfigGlobal()
{
    static FontConfigState state;
    return state;
}

// The document is read as a zero-terminated string, which QByteArray's constData() provides. False
// for a null configuration as well as for a document that does not parse.
bool FontConfigAddRules(FcConfig* config, const QByteArray& document)
{
    return config && FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(document.constData()),
                                                    FcTrue);
}

bool FontConfigAddFont(FcConfig* config, const QString& file)
{
    const QByteArray path = file.toUtf8();
    return config && FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.constData()));
}

// A configuration read afresh from file (empty: the system's); null when it cannot be read.
FcConfig* FontConfigLoad(const QString& file)
{
    // Only the system call builds its font set by itself; the branch for a named file has to call
    // FcConfigBuildFonts.
    if (file.isEmpty())
        return FcInitLoadConfigAndFonts();
    FcConfig* config = FcConfigCreate();
    const QByteArray path = file.toUtf8();
    if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(path.constData()), FcTrue)
        || !FcConfigBuildFonts(config)) {
        // A half-read configuration is still ours to release on failure.
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

// The font folders of config (subfolders included) with their change times, in milliseconds.
std::vector<std::pair<QString, qint64>> FontConfigFolderTimes(FcConfig* config)
{
    std::vector<std::pair<QString, qint64>> times;
    FcStrList* list = config ? FcConfigGetFontDirs(config) : nullptr;
    if (!list)
        return times;
    // The strings belong to the list, so each is copied before FcStrListDone.
    while (FcChar8* dir = FcStrListNext(list)) {
        const QString folder = QString::fromUtf8(reinterpret_cast<const char*>(dir));
        const QFileInfo info(folder);
        // A folder that does not exist gets -1, so that its later appearance, or the removal of
        // one that was there, makes the list compare unequal.
        times.emplace_back(folder, info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1);
    }
    FcStrListDone(list);
    return times;
}

// Takes ownership of config, which must not be null; the caller holds the state's lock. The order
// matters: rules and private fonts go in before the folder times are taken, and the cached
// matches, which describe the former font set, are dropped with it.
void FontConfigReplace(FontConfigState& state, FcConfig* config)
{
    if (state.config)
        FcConfigDestroy(state.config);
    for (const QByteArray& rules : state.rules)
        FontConfigAddRules(config, rules);
    // The program's own fonts stay with the process whatever configuration it uses.
    for (const QString& file : state.appFonts)
        FontConfigAddFont(config, file);
    state.config = config;
    state.folderTimes = FontConfigFolderTimes(config);
    state.matches.clear();
    // Callers that compare generations learn from this that faces they resolved earlier may be out
    // of date.
    ++state.generation;
}

// The configuration in use; the caller holds the state's lock.
FcConfig* FontConfigCurrent(FontConfigState& state)
{
    if (!state.config) {
        if (FcConfig* config = FcInitLoadConfigAndFonts()) {
            FontConfigReplace(state, config);
            // FontConfigReplace has just raised the count from, say, 1 to 2; taking it back to 1
            // spares callers a needless refresh after the first look-up.
            --state.generation;   // the first configuration is no change
        }
    }
    return state.config;
}

// The n-th string value of a property, or an empty one when there is none. The pointer fontconfig
// hands out belongs to the pattern, so the text is copied.
QString FontConfigString(FcPattern* pattern, const char* object, int n = 0)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || !value)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

int FontConfigInt(FcPattern* pattern, const char* object, int fallback)
{
    int value = 0;
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

// The caller owns the pattern and must destroy it. An empty family is left out altogether, so that
// fontconfig's defaults choose one.
FcPattern* FontConfigRequest(const QString& family, int weight, bool italic)
{
    FcPattern* pattern = FcPatternCreate();
    if (!family.isEmpty()) {
        const QByteArray name = family.toUtf8();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    }
    // Fontconfig has a weight scale of its own, where regular is 80 and bold 200, so OpenType's
    // 400 and 700 must be converted. The clamp keeps the input within OpenType's range: 1200 is
    // asked for as 1000.
    FcPatternAddDouble(pattern, FC_WEIGHT, FcWeightFromOpenTypeDouble(std::clamp(weight, 1, 1000)));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    return pattern;
}

// The families the request holds strongly after substitution: the asked-for one and its "same" aliases
// (metric-compatible stand-ins). Weakly bound families are fontconfig's generic fallbacks.
QStringList FontConfigStrongFamilies(FcPattern* pattern)
{
    QStringList families;
    FcValue value;
    FcValueBinding binding;
    // The value is borrowed from the pattern and must not be freed. This tells aliases from
    // fallbacks only after FcConfigSubstitute has run, since that is the step that adds both.
    for (int i = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
        if (value.type == FcTypeString && binding != FcValueBindingWeak)
            families << QString::fromUtf8(reinterpret_cast<const char*>(value.u.s));
    }
    return families;
}

// A face may carry several family names, for instance one per language, so each is tried until
// FontConfigString runs out and answers with an empty one.
bool FontConfigFamilyIn(FcPattern* font, const QStringList& families)
{
    for (int i = 0;; ++i) {
        const QString name = FontConfigString(font, FC_FAMILY, i);
        if (name.isEmpty())
            return false;
        if (families.contains(name, Qt::CaseInsensitive))
            return true;
    }
}

// Turns a font pattern into a match, judged against the weight and slant asked for; strong holds
// the families that count as found.
OCFaceMatch FontConfigDescribe(FcPattern* font, int weight, bool italic, const QStringList& strong)
{
    OCFaceMatch match;
    match.file = FontConfigString(font, FC_FILE);
    match.index = FontConfigInt(font, FC_INDEX, 0);
    match.family = FontConfigString(font, FC_FAMILY);
    match.style = FontConfigString(font, FC_STYLE);
    // Stays at regular, and so becomes 400, when the pattern gives no single number for the
    // weight.
    double fcWeight = FC_WEIGHT_REGULAR;
    FcPatternGetDouble(font, FC_WEIGHT, 0, &fcWeight);
    // The added half rounds to the nearest whole weight, where a plain cast would cut 699.9 to
    // 699.
    match.weight = int(FcWeightToOpenTypeDouble(fcWeight) + 0.5);
    // Oblique faces count as italic too, since whatever is not roman does.
    match.italic = FontConfigInt(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    match.familyFound = FontConfigFamilyIn(font, strong);
    // Decided here rather than by the configuration's synthetic rules, so that a face looks the same under any
    // configuration.
    match.syntheticBold = weight >= 600 && match.weight < 600;
    // Asking for 700 italic and getting a 400 upright face sets both flags; with a 600 italic face
    // neither is set, and a request for 500 met by 400 is not emboldened.
    match.syntheticItalic = italic && !match.italic;
    return match;
}

// Changes pattern by substitution but leaves it to the caller to destroy. Given needs, faces
// without that character are passed over before they count towards the limit, so the candidates
// kept can all draw it.
std::vector<OCFaceMatch> FontConfigSort(FcConfig* config, FcPattern* pattern, int weight, bool italic,
                                        std::optional<char32_t> needs)
{
    // Both substitutions must come before FcFontSort: the first applies the configuration's
    // aliases and rules, the second fills in the properties still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    const QStringList strong = FontConfigStrongFamilies(pattern);
    std::vector<OCFaceMatch> matches;
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off; with it, faces that add no new characters to those before them
    // would be dropped, though they may be wanted when an earlier one cannot be opened. The sorted
    // patterns are the fonts' own, not merged with the request, so weight and slant read from them
    // are the face's real ones.
    FcFontSet* set = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    if (!set)
        return matches;
    for (int i = 0; i < set->nfont && int(matches.size()) < kFontConfigCandidates; ++i) {
        FcPattern* font = set->fonts[i];
        if (needs) {
            // Borrowed from the font pattern, so it is not destroyed here.
            FcCharSet* coverage = nullptr;
            if (FcPatternGetCharSet(font, FC_CHARSET, 0, &coverage) != FcResultMatch
                || !FcCharSetHasChar(coverage, *needs))
                continue;
        }
        OCFaceMatch match = FontConfigDescribe(font, weight, italic, strong);
        if (!match.file.isEmpty())
            matches.push_back(std::move(match));
    }
    FcFontSetDestroy(set);
    return matches;
}

} // namespace

// The file is read before the lock is taken and before any state changes, so a failure leaves
// everything as it was and other threads can go on matching during the read.
bool OCFontConfig::UseConfigFile(const QString& file)
{
    FcConfig* config = FontConfigLoad(file);
    if (!config)
        return false;
    FontConfigState& state = FontConfigGlobal();
    std::lock_guard guard(state.lock);
    state.configFile = file;
    FontConfigReplace(state, config);
    return true;
}

bool OCFontConfig::BringUpToDate()
{
    FontConfigState& state = FontConfigGlobal();
    QString file;
    {
        // Without a configuration nothing has been read that could be out of date; the first
        // look-up will read it.
        std::lock_guard guard(state.lock);
        // Any change of a folder's time counts (fontconfig's own check trusts only times after the last read,
        // to the second).
        if (!state.config || FontConfigFolderTimes(state.config) == state.folderTimes)
            return false;
        file = state.configFile;
    }
    // Read outside the lock: scanning font folders takes a while and others may match meanwhile.
    FcConfig* config = FontConfigLoad(file);
    if (!config)
        return false;
    std::lock_guard guard(state.lock);
    // UseConfigFile may have switched files during the read. What was read then belongs to the old
    // file and is dropped, so that it does not undo the switch.
    if (state.configFile != file) {
        FcConfigDestroy(config);
        return false;
    }
    FontConfigReplace(state, config);
    return true;
}

QStringList OCFontConfig::GetFontFolders()
{
    FontConfigState& state = FontConfigGlobal();
    std::lock_guard guard(state.lock);
    QStringList folders;
    FcStrList* list = FcConfigGetFontDirs(FontConfigCurrent(state));
    if (!list)
        return folders;
    while (FcChar8* dir = FcStrListNext(list))
        folders << QString::fromUtf8(reinterpret_cast<const char*>(dir));
    FcStrListDone(list);
    return folders;
}

bool OCFontConfig::AddRules(const QByteArray& document)
{
    FontConfigState& state = FontConfigGlobal();
    std::lock_guard guard(state.lock);
    // Parsed on a scratch configuration first, so that a bad document changes nothing.
    FcConfig* scratch = FcConfigCreate();
    const bool valid = FontConfigAddRules(scratch, document);
    FcConfigDestroy(scratch);
    if (!valid)
        return false;
    // Recorded even when no configuration is loaded yet; FontConfigReplace applies the rules when
    // the first one arrives.
    state.rules.push_back(document);
    if (state.config)
        FontConfigAddRules(state.config, document);
    // A new alias can change which face answers a family, so earlier matches no longer hold.
    state.matches.clear();
    ++state.generation;
    return true;
}

unsigned OCFontConfig::Generation()
{
    FontConfigState& state = FontConfigGlobal();
    std::lock_guard guard(state.lock);
    return state.generation;
}

namespace {

// Guarded by its own lock, so that the handler is called outside the configuration's.
struct FontConfigMissingHandler {
    std::mutex lock;
    std::shared_ptr<const std::function<bool(const QString&)>> handler;
};

// A function-local static, so it is built on first use and exactly once even when threads race for
// it.
FontConfigMissingHandler& FontConfigMissingHandlerGlobal()
{
    static FontConfigMissingHandler global;
    return global;
}

// Whether the handler added a face for the family.
bool FontConfigAddMissingFamily(const QString& family)
{
    FontConfigMissingHandler& global = FontConfigMissingHandlerGlobal();
    std::shared_ptr<const std::function<bool(const QString&)>> handler;
    {
        // Copying the shared pointer keeps the handler alive during the call even if another
        // thread replaces it, and lets the lock go first, so the handler may itself call back into
        // OCFontConfig.
        std::lock_guard guard(global.lock);
        handler = global.handler;
    }
    return handler && !family.isEmpty() && (*handler)(family);
}

// The cached look-up behind Match. Empty results are cached as well, until the cache is next
// cleared.
std::vector<OCFaceMatch> FontConfigMatchFamily(const QString& family, int weight, bool italic)
{
    FontConfigState& state = FontConfigGlobal();
    // The newline parts the family from the weight, so a name ending in digits stays distinct:
    // "Demo 2" at 700 italic gives "demo 2", newline, "700i".
    const QString key = family.toLower() + QLatin1Char('\n') + QString::number(weight) + (italic ? u'i' : u'r');
    std::lock_guard guard(state.lock);
    if (auto found = state.matches.constFind(key); found != state.matches.cend())
        return found.value();
    FcPattern* pattern = FontConfigRequest(family, weight, italic);
    std::vector<OCFaceMatch> matches = FontConfigSort(FontConfigCurrent(state), pattern, weight, italic, {});
    FcPatternDestroy(pattern);
    state.matches.insert(key, matches);
    return matches;
}

// Lists by name without substitution, so aliases and fallbacks do not appear; an empty family
// lists all faces.
std::vector<OCFaceMatch> FontConfigListFamily(const QString& family)
{
    FontConfigState& state = FontConfigGlobal();
    std::lock_guard guard(state.lock);
    FcPattern* pattern = FcPatternCreate();
    if (!family.isEmpty()) {
        const QByteArray name = family.toUtf8();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    }
    // The listed patterns hold only the properties named here, so whatever FontConfigDescribe
    // reads has to be among them.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* set = FcFontList(FontConfigCurrent(state), pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::vector<OCFaceMatch> faces;
    if (!set)
        return faces;
    const QStringList all;
    for (int i = 0; i < set->nfont; ++i) {
        // Asking for 400 upright keeps both synthetic flags off. The empty family list would leave
        // familyFound false, so it is set by hand.
        OCFaceMatch face = FontConfigDescribe(set->fonts[i], 400, false, all);
        face.familyFound = true;
        faces.push_back(std::move(face));
    }
    FcFontSetDestroy(set);
    std::sort(faces.begin(), faces.end(), [](const OCFaceMatch& a, const OCFaceMatch& b) {
        const int byFamily = a.family.compare(b.family, Qt::CaseInsensitive);
        if (byFamily != 0)
            return byFamily < 0;
        // False sorts before true, so a family comes out as 400 upright, 400 italic, 700 upright.
        // File and index settle the remaining ties and keep the order steady between calls.
        return std::tie(a.weight, a.italic, a.style, a.file, a.index) < std::tie(b.weight, b.italic, b.style, b.file, b.index);
    });
    return faces;
}

} // namespace

void OCFontConfig::SetMissingFamilyHandler(std::function<bool(const QString& family)> handler)
{
    FontConfigMissingHandler& global = FontConfigMissingHandlerGlobal();
    std::lock_guard guard(global.lock);
    // An empty function is stored as a null pointer, which FontConfigAddMissingFamily takes as no
    // handler.
    global.handler = handler ? std::make_shared<const std::function<bool(const QString&)>>(std::move(handler)) : nullptr;
}

std::vector<OCFaceMatch> OCFontConfig::Match(const QString& family, int weight, bool italic)
{
    std::vector<OCFaceMatch> matches = FontConfigMatchFamily(family, weight, italic);
    const bool found = std::any_of(matches.begin(), matches.end(), [](const OCFaceMatch& m) { return m.familyFound; });
    // The second look-up sees the new font because AddApplicationFont clears the match cache;
    // otherwise the cached fallback would be returned again.
    if (!found && FontConfigAddMissingFamily(family))
        matches = FontConfigMatchFamily(family, weight, italic);
    return matches;
}

// Neither cached nor offered to the missing-family handler: each call sorts the fonts anew.
std::vector<OCFaceMatch> OCFontConfig::MatchCharacter(char32_t ch, const QString& family, int weight, bool italic)
{
    FontConfigState& state = FontConfigGlobal();
    std::lock_guard guard(state.lock);
    FcPattern* pattern = FontConfigRequest(family, weight, italic);
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, ch);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    // The pattern holds its own reference to the set, so ours can be dropped at once.
    FcCharSetDestroy(wanted);
    // The character set in the pattern only influences the order; passing ch as well is what
    // leaves out faces lacking the character.
    std::vector<OCFaceMatch> matches = FontConfigSort(FontConfigCurrent(state), pattern, weight, italic, ch);
    FcPatternDestroy(pattern);
    return matches;
}

bool OCFontConfig::IsInstalled(const QString& family)
{
    if (family.isEmpty())
        return false;
    return !ListFaces(family).empty();
}

std::vector<OCFaceMatch> OCFontConfig::ListFaces(const QString& family)
{
    std::vector<OCFaceMatch> faces = FontConfigListFamily(family);
    if (faces.empty() && FontConfigAddMissingFamily(family))
        faces = FontConfigListFamily(family);
    return faces;
}

// Reads the coverage fontconfig has recorded, without opening the font file.
std::vector<std::pair<char32_t, char32_t>> OCFontConfig::GetCoverage(const QString& file, int index)
{
    FontConfigState& state = FontConfigGlobal();
    std::lock_guard guard(state.lock);
    const QByteArray path = file.toUtf8();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(path.constData()));
    FcPatternAddInteger(pattern, FC_INDEX, index);
    FcObjectSet* objects = FcObjectSetBuild(FC_CHARSET, nullptr);
    FcFontSet* set = FcFontList(FontConfigCurrent(state), pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::vector<std::pair<char32_t, char32_t>> ranges;
    FcCharSet* coverage = nullptr;
    if (set && set->nfont > 0 && FcPatternGetCharSet(set->fonts[0], FC_CHARSET, 0, &coverage) == FcResultMatch) {
        FcChar32 map[FC_CHARSET_MAP_SIZE];
        FcChar32 next = 0;
        // Each page stands for 256 code points from base on, as eight words of 32 bits.
        for (FcChar32 base = FcCharSetFirstPage(coverage, map, &next); base != FC_CHARSET_DONE;
             base = FcCharSetNextPage(coverage, map, &next)) {
            for (int word = 0; word < FC_CHARSET_MAP_SIZE; ++word) {
                for (int bit = 0; bit < 32; ++bit) {
                    if (!(map[word] & (1u << bit)))
                        continue;
                    // With base 0, word 2 and bit 1 this gives 65, the letter A. Code points
                    // arrive in rising order, so 65, 66 and 67 grow one range {65, 67}, and a run
                    // may carry on across a page border.
                    const char32_t ch = base + char32_t(word * 32 + bit);
                    if (!ranges.empty() && ranges.back().second + 1 == ch)
                        ranges.back().second = ch;
                    else
                        ranges.emplace_back(ch, ch);
                }
            }
        }
    }
    // Only now, since coverage belongs to a pattern in this set.
    if (set)
        FcFontSetDestroy(set);
    return ranges;
}

bool OCFontConfig::AddApplicationFont(const QString& file)
{
    FontConfigState& state = FontConfigGlobal();
    std::lock_guard guard(state.lock);
    if (!FontConfigAddFont(FontConfigCurrent(state), file))
        return false;
    // Recorded after the font was added: if FontConfigCurrent has just loaded the first
    // configuration, its replay of appFonts does not yet include this file, so it is not added
    // twice.
    if (!state.appFonts.contains(file))
        state.appFonts << file;
    state.matches.clear();
    ++state.generation;
    return true;
}
