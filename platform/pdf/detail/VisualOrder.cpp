/*
 * Turns a line whose characters stand in drawing order into reading order, working on clusters so
 * that a letter and its marks move together. The text is cut into clusters with one direction
 * each, the whole line is reversed if it holds a right-to-left cluster, and the left-to-right
 * stretches are then reversed back. With capitals for right-to-left letters, "12 BA" becomes "AB
 * 21" and then "AB 12".
 */
#include "platform/pdf/detail/VisualOrder.h"

#include <QChar>

#include <algorithm>
#include <vector>

namespace OrvexPdfImport::detail {

namespace {

enum class Flow { RightToLeft, LeftToRight, Neutral };

bool isMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

Flow flowOf(char32_t c)
{
    // Digits count as left-to-right, since a number inside right-to-left text still reads
    // forwards; spaces and punctuation are neutral.
    switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
        return Flow::RightToLeft;
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirAN:
        return Flow::LeftToRight;
    default:
        return Flow::Neutral;
    }
}

// A letter and the marks drawn after it.
struct Cluster {
    std::u32string characters;
    Flow flow = Flow::Neutral;
};

std::vector<Cluster> clustersOf(const QString& text)
{
    std::vector<Cluster> clusters;
    for (const char32_t c : text.toUcs4()) {
        // A mark with no letter before it opens a cluster of its own.
        if (isMark(c) && !clusters.empty()) {
            clusters.back().characters.push_back(c);
            continue;
        }
        clusters.push_back({std::u32string(1, c), flowOf(c)});
    }
    return clusters;
}

} // namespace

QString LogicalFromVisual(const QString& visual)
{
    std::vector<Cluster> clusters = clustersOf(visual);
    if (std::none_of(clusters.begin(), clusters.end(), [](const Cluster& c) { return c.flow == Flow::RightToLeft; }))
        return visual;
    std::reverse(clusters.begin(), clusters.end());
    // Each stretch from a left-to-right cluster to the last one before the next right-to-left cluster reads
    // forwards again, with the neutrals between its ends.
    for (std::size_t i = 0; i < clusters.size();) {
        if (clusters[i].flow != Flow::LeftToRight) {
            ++i;
            continue;
        }
        std::size_t last = i;
        std::size_t j = i + 1;
        for (; j < clusters.size() && clusters[j].flow != Flow::RightToLeft; ++j)
            if (clusters[j].flow == Flow::LeftToRight)
                last = j;
        // Neutrals after last stay where the full reversal put them: in "21 A" only "21" is
        // turned.
        std::reverse(clusters.begin() + std::ptrdiff_t(i), clusters.begin() + std::ptrdiff_t(last) + 1);
        i = last + 1;
    }
    std::u32string logical;
    for (const Cluster& c : clusters)
        logical += c.characters;
    return QString::fromStdU32String(logical);
}

} // namespace OrvexPdfImport::detail
