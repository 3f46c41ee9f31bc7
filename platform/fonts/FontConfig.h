#pragma once
// OCFontConfig: the fonts the program can find, through fontconfig. By default the system's configuration; a
// private configuration file may take its place (tests, a sandboxed start). Every call locks internally and may
// come from any thread. Weights are OpenType weights (100..900, 400 regular, 700 bold).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// One face fontconfig knows, and how it relates to the family that was asked for.
struct OCFaceMatch {
    QString file;
    int index = 0;                  // face index within a collection file
    QString family;                 // the face's own family name
    QString style;
    int weight = 400;
    bool italic = false;
    // The asked-for family itself or one fontconfig names as its metric-compatible stand-in; false when
    // fontconfig fell back to an unrelated face, so the caller may list the family as missing.
    bool familyFound = false;
    // Fontconfig asks for a bolder or slanted rendering than the face has.
    bool syntheticBold = false;
    bool syntheticItalic = false;
};

class OCFontConfig {
public:
    // Use the configuration in |file| (and only the fonts it names) from now on; an empty name returns to the
    // system's configuration. False, with the configuration unchanged, when the file cannot be read.
    static bool UseConfigFile(const QString& file);
    // Changes whenever the configuration or its font set changes, so that callers can drop resolved faces.
    static unsigned Generation();
    // Reads the configuration afresh when its files or font folders changed since it was read (fonts added or
    // removed); true when it did, and the generation then changes.
    static bool BringUpToDate();
    // The folders the configuration takes fonts from, subfolders included.
    static QStringList GetFontFolders();

    // Best faces for a family, weight and slant, best first (the asked-for family or its aliases first, then
    // fontconfig's fallbacks). Empty only when the configuration has no fonts at all.
    static std::vector<OCFaceMatch> Match(const QString& family, int weight, bool italic);
    // Best faces that have a glyph for |ch|, nearest to the family, weight and slant first.
    static std::vector<OCFaceMatch> MatchCharacter(char32_t ch, const QString& family, int weight, bool italic);
    // Whether some face of that family is installed (aliases do not count). Ignores case.
    static bool IsInstalled(const QString& family);
    // Every face, or every face of one family, sorted by family and then style.
    static std::vector<OCFaceMatch> ListFaces(const QString& family = QString());
    // The code points a face covers, as sorted inclusive ranges; empty when fontconfig does not know the face.
    static std::vector<std::pair<char32_t, char32_t>> GetCoverage(const QString& file, int index);

    // Adds rules (a whole fontconfig document, such as aliases for faces the program names) to the configuration
    // in use and to every configuration that takes its place later. False when fontconfig cannot parse them.
    static bool AddRules(const QByteArray& document);

    // Adds a font file for this process only (a private font), kept through later configurations. False when
    // fontconfig cannot read it.
    static bool AddApplicationFont(const QString& file);
    // Asked with a family that Match, IsInstalled or ListFaces looks for while no face has it: the handler may add
    // a private font of that family and say so, and the look-up is made again. It runs on the asking thread,
    // outside the configuration's lock, and must be cheap for families it cannot give. Null removes it.
    static void SetMissingFamilyHandler(std::function<bool(const QString& family)> handler);
};
