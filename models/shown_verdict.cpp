/*
 * Turns the result of a first-order search into text for display. ShowModels pairs each
 * interpretation in the verdict with its description and, for each root sentence, an explanation
 * of its value there. InWords retells one interpretation as phrases joined by "; ", and SignedLine
 * puts a sign before the verdict's line.
 */
#include "models/shown_verdict.h"

#include <cctype>

namespace models {

std::vector<ShownModel> ShowModels(const Question& q, const FirstOrderVerdict& verdict) {
    const std::vector<int> roots = q.Roots();
    std::vector<ShownModel> shown;
    for (std::size_t m = 0; m < verdict.models.size(); ++m) {
        // The list of what the models show may be shorter than the list of models; a model past
        // its end gets an empty string.
        ShownModel one{m < verdict.shows.size() ? verdict.shows[m] : std::string(), Describe(q, verdict.models[m]), verdict.models[m], {}};
        for (int root : roots) one.sentences.push_back({Print(q, root), Explain(q, verdict.models[m], root)});
        shown.push_back(std::move(one));
    }
    return shown;
}

std::string InWords(const Question& q, const Interpretation& m) {
    std::vector<std::string> parts;
    for (int t = 0; t < m.size; ++t) {
        std::string part = m.Label(t), names, ones;
        for (std::size_t n = 0; n < q.names.size() && n < m.names.size(); ++n)
            if (m.names[n] == t) names += (names.empty() ? "" : ", ") + q.names[n];
        for (std::size_t p = 0; p < q.predicates.size(); ++p)
            if (q.places[p] == 1 && m.Holds(int(p), {t})) ones += (ones.empty() ? "" : ", ") + q.predicates[p];
        if (!names.empty()) part += " (" + names + ")";
        if (!ones.empty()) part += " is " + ones;
        parts.push_back(part);
    }
    for (std::size_t p = 0; p < q.predicates.size(); ++p) {
        // One-place predicates were already told beside their things in the loop above.
        if (q.places[p] < 2) continue;
        const std::size_t count = TuplesOf(m.size, q.places[p]);
        for (std::size_t i = 0; i < count; ++i) {
            if (!m.extensions[p][i]) continue;
            std::vector<std::string> things;
            std::size_t rest = i;
            // The index i is a number in base m.size whose last digit is the last place, so digits
            // come off backwards and each goes in front. With size 3 and two places, i = 5 gives 5
            // % 3 = 2, then 1, hence the pair (1, 2), counted from 0.
            for (int k = 0; k < q.places[p]; ++k, rest /= std::size_t(m.size)) things.insert(things.begin(), m.Label(int(rest % std::size_t(m.size))));
            std::string part = q.predicates[p] + (q.places[p] == 2 ? " from " + things[0] + " to " + things[1] : " of ");
            if (q.places[p] > 2)
                for (std::size_t k = 0; k < things.size(); ++k) part += (k ? ", " : "") + things[k];
            parts.push_back(part);
        }
    }
    for (std::size_t l = 0; l < q.letters.size() && l < m.letters.size(); ++l) parts.push_back(q.letters[l] + (m.letters[l] ? " is true" : " is false"));
    std::string words;
    for (const std::string& part : parts) words += (words.empty() ? "" : "; ") + part;
    return words;
}

std::string SignedLine(const FirstOrderVerdict& verdict) {
    std::string line = verdict.line;
    // The check keeps line[0] from being written on an empty line.
    if (!line.empty()) line[0] = char(std::toupper(static_cast<unsigned char>(line[0])));
    return (verdict.status == 0 ? "✔ " : verdict.status == 1 ? "✘ " : "? ") + line;
}

}  // namespace models
