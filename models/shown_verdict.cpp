#include "models/shown_verdict.h"

#include <cctype>

namespace models {

std::vector<ShownModel> ShowModels(const Question& q, const FirstOrderVerdict& verdict) {
    std::vector<int> roots = q.premises;
    roots.push_back(q.conclusion);
    std::vector<ShownModel> shown;
    for (std::size_t m = 0; m < verdict.models.size(); ++m) {
        ShownModel one{m < verdict.shows.size() ? verdict.shows[m] : std::string(), Describe(q, verdict.models[m]), verdict.models[m], {}};
        for (int root : roots) one.sentences.push_back({Print(q, root), Explain(q, verdict.models[m], root)});
        shown.push_back(std::move(one));
    }
    return shown;
}

std::string SignedLine(const FirstOrderVerdict& verdict) {
    std::string line = verdict.line;
    if (!line.empty()) line[0] = char(std::toupper(static_cast<unsigned char>(line[0])));
    return (verdict.status == 0 ? "✔ " : verdict.status == 1 ? "✘ " : "? ") + line;
}

}  // namespace models
