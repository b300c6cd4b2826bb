#include "practice/variant.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "logic/formula_lexer.h"
#include "logic/formula_parser.h"
#include "logic/formula_printer.h"
#include "logic/verdict.h"

namespace practice {

namespace {

// A shuffle of our own: std::shuffle may differ between libraries, and a variant must not.
template <typename T>
void Shuffle(std::vector<T>& items, std::mt19937_64& random) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[random() % i]);
}

std::vector<std::string> Pool(std::string_view letters, std::size_t needed) {
    std::vector<std::string> pool;
    for (int round = 0; pool.size() < needed || round == 0; ++round)
        for (char c : letters) pool.push_back(std::string(1, c).append(round == 0 ? "" : std::to_string(round)));
    return pool;
}

// The new name of every letter of the sheet.
std::map<std::string, std::string> Renaming(const Sheet& sheet, std::mt19937_64& random) {
    std::set<std::string> capital_set, lower_set;
    for (const Exercise& e : sheet.exercises) {
        for (const std::string& name : e.formula.variables) (name[0] >= 'A' && name[0] <= 'Z' ? capital_set : lower_set).insert(name);
        if (e.symbolize && !e.symbolize->key->first_order())
            for (const auto& [name, meaning] : *e.symbolize->key) (name[0] >= 'A' && name[0] <= 'Z' ? capital_set : lower_set).insert(name);
    }
    std::vector<std::string> capitals(capital_set.begin(), capital_set.end()), lower(lower_set.begin(), lower_set.end());
    std::map<std::string, std::string> renaming;
    // "V" alone is "or", and T and F read as values on a sheet: none of them is a new letter.
    std::vector<std::string> capital_pool = Pool("ABCDEGHIJKLMNOPQRSUWXYZ", capitals.size());
    std::vector<std::string> lower_pool = Pool("abcdefghijklmnopqrstuvwxyz", lower.size());
    Shuffle(capital_pool, random);
    Shuffle(lower_pool, random);
    for (std::size_t k = 0; k < capitals.size(); ++k) renaming[capitals[k]] = capital_pool[k];
    for (std::size_t k = 0; k < lower.size(); ++k) renaming[lower[k]] = lower_pool[k];
    return renaming;
}

// The text with every sentence letter renamed; everything else is kept as written.
std::string Renamed(const std::string& text, const std::map<std::string, std::string>& renaming) {
    std::string out;
    std::size_t copied = 0;
    logic::Lexer lexer(text);
    for (logic::Token token = lexer.Next(); token.kind != logic::TokenKind::End; token = lexer.Next()) {
        if (token.kind != logic::TokenKind::Variable) continue;
        auto at = static_cast<std::size_t>(token.text.data() - text.data());
        out.append(text, copied, at - copied);
        out += renaming.at(std::string(token.text));
        copied = at + token.text.size();
    }
    out.append(text, copied);
    return out;
}

// A proof exercise's text: each side of its turnstile renamed, the turnstile kept.
std::string RenamedExercise(const Exercise& exercise, const std::map<std::string, std::string>& renaming) {
    if (exercise.kind != ExerciseKind::Proof) return Renamed(exercise.text, renaming);
    std::size_t turnstile = exercise.text.find("|-"), length = 2;
    if (turnstile == std::string::npos) turnstile = exercise.text.find("\u22A2"), length = 3;
    return Renamed(exercise.text.substr(0, turnstile), renaming) + exercise.text.substr(turnstile, length) +
           Renamed(exercise.text.substr(turnstile + length), renaming);
}

std::string RandomFormula(std::mt19937_64& random, int letters, const std::vector<logic::Op>& connectives) {
    // Built bottom up from the letters, so that every one appears: negate a part now and then,
    // join two parts by a binary connective until one is left.
    std::vector<logic::Op> binary;
    for (logic::Op op : connectives)
        if (op != logic::Op::Not) binary.push_back(op);
    if (binary.empty()) binary.push_back(logic::Op::And);
    bool negations = std::find(connectives.begin(), connectives.end(), logic::Op::Not) != connectives.end();
    // Each part with whether it binds tighter than any binary connective (a letter, a negation).
    std::vector<std::pair<std::string, bool>> parts;
    for (int v = 0; v < letters; ++v) parts.push_back({std::string(1, static_cast<char>('A' + v)), true});
    Shuffle(parts, random);
    auto operand = [](const std::pair<std::string, bool>& part) { return part.second ? part.first : "(" + part.first + ")"; };
    while (parts.size() > 1) {
        std::size_t i = random() % parts.size();
        if (negations && random() % 3 == 0 && parts[i].first[0] != '~') {
            parts[i] = {std::string("~").append(operand(parts[i])), true};
            continue;
        }
        std::size_t j = random() % (parts.size() - 1);
        if (j >= i) ++j;
        logic::Op op = binary[random() % binary.size()];
        std::string joined = operand(parts[i]);
        joined.append(" ").append(SheetSpelling(op)).append(" ").append(operand(parts[j]));
        parts[std::min(i, j)] = {std::move(joined), false};
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(std::max(i, j)));
    }
    return parts.front().first;
}

}  // namespace

std::string MakeVariant(std::string_view text, const Sheet& sheet, std::uint64_t number) {
    std::mt19937_64 random(number);
    std::map<std::string, std::string> renaming = Renaming(sheet, random);
    std::string out;
    std::size_t first_line = sheet.exercises.empty() ? 0 : sheet.exercises.front().line;
    for (const Exercise& e : sheet.exercises) first_line = std::min(first_line, e.line);
    std::size_t line = 1, at = 0;
    while (line < first_line && at < text.size()) {
        std::size_t end = text.find('\n', at);
        end = end == std::string_view::npos ? text.size() : end + 1;
        // Key lines go with each symbolize exercise below, their letters renamed.
        if (text.substr(at, 4) != "key:" && text.substr(at, 6) != "intro:" && text.substr(at, 7) != "domain:" && text.substr(at, 6) != "model:")
            out.append(text.substr(at, end - at));
        at = end;
        ++line;
    }
    if (!out.empty() && out.back() != '\n') out += '\n';
    std::vector<const Exercise*> order;
    for (const Exercise& e : sheet.exercises) order.push_back(&e);
    Shuffle(order, random);
    for (const Exercise* e : order) {
        Exercise renamed = *e;
        if (!e->intro.empty()) out += "intro: " + e->intro + "\n";  // each introduction stays with its exercise
        if (e->symbolize && e->symbolize->key->first_order()) {
            // A first-order key's symbols are not sentence letters: kept, with the domain.
            const SymbolKey& key = *e->symbolize->key;
            if (!key.domain.empty()) out += "domain: " + key.domain + "\n";
            for (const std::string& symbol : key.order) {
                std::string head = symbol;
                if (auto v = key.variables.find(symbol); v != key.variables.end()) {
                    head += "(";
                    for (std::size_t k = 0; k < v->second.size(); ++k) head += (k ? "," : "") + v->second[k];
                    head += ")";
                }
                out += "key: " + head + ": " + key.at(symbol) + "\n";
            }
        } else if (e->first_order) {
            // First-order sentences have no sentence letters to rename; a truth exercise takes
            // its model along.
            if (e->model) out += "model: " + e->model_line + "\n";
        } else if (e->symbolize) {
            // Each symbolize exercise with its key before it: a key line after an exercise
            // starts a new key, so the shuffled order keeps every sentence with its own.
            auto task = std::make_shared<SymbolizeTask>(*e->symbolize);
            for (const std::string& letter : task->key->order) out += "key: " + renaming.at(letter) + ": " + task->key->at(letter) + "\n";
            for (std::string& accepted : task->accepted) accepted = Renamed(accepted, renaming);
            renamed.symbolize = std::move(task);
        } else {
            renamed.text = RenamedExercise(*e, renaming);
        }
        out += LineOf(renamed, sheet.values) + "\n";
    }
    return out;
}

std::string RandomSheet(ExerciseKind kind, int letters, const std::vector<logic::Op>& connectives, std::uint64_t number) {
    std::mt19937_64 random(number);
    letters = std::clamp(letters, 2, 5);
    std::vector<logic::Op> ops = connectives.empty() ? std::vector<logic::Op>{logic::Op::Not, logic::Op::And, logic::Op::Or, logic::Op::Imp}
                                                     : connectives;
    auto formula = [&](int n) { return RandomFormula(random, n, ops); };
    std::string text;
    switch (kind) {
        case ExerciseKind::Table: text = formula(letters); break;
        case ExerciseKind::Argument: text = formula(letters - 1) + ", " + formula(letters) + " |= " + formula(2); break;
        case ExerciseKind::Equivalent: text = formula(letters) + " ; " + formula(letters); break;
        case ExerciseKind::Consistent: text = formula(letters) + " ; " + formula(letters - 1) + " ; " + formula(2); break;
        case ExerciseKind::Partial: text = formula(letters) + (random() % 2 ? " = T" : " = F"); break;
        case ExerciseKind::Symbolize:  // no English to draw at random: a table instead
        case ExerciseKind::Model:      // nor first-order sentences
        case ExerciseKind::Truth:
            kind = ExerciseKind::Table;
            text = formula(letters);
            break;
        case ExerciseKind::Tree: text = formula(letters - 1) + ", " + formula(letters) + " |= " + formula(2); break;
        case ExerciseKind::Proof: {
            // An argument worth proving: drawn until one is valid, modus tollens if none comes.
            text = "A -> B, ~B |- ~A";
            for (int tries = 0; tries < 500; ++tries) {
                std::string premises = formula(letters - 1) + ", " + formula(letters), conclusion = formula(2);
                logic::Formula argument = logic::Parse(premises + " |= " + conclusion);
                if (logic::DecideByTable(argument).kind == logic::VerdictKind::Valid &&
                    logic::DecideByTable(logic::Parse(premises + " |= A & ~A")).kind == logic::VerdictKind::Invalid) {
                    text = premises + " |- " + conclusion;
                    break;
                }
            }
            break;
        }
    }
    return "title: Random exercise " + std::to_string(number) + "\n1 " + std::string(NameOf(kind)) + ": " + text + "\n";
}

}  // namespace practice

namespace practice {

namespace {
constexpr std::pair<logic::Op, std::string_view> kRecipeNames[] = {
    {logic::Op::Not, "not"}, {logic::Op::And, "and"}, {logic::Op::Or, "or"},     {logic::Op::Imp, "imp"},
    {logic::Op::Eqv, "eqv"}, {logic::Op::Xor, "xor"}, {logic::Op::Nand, "nand"}, {logic::Op::Nor, "nor"}};
}  // namespace

std::string_view RecipeName(logic::Op op) {
    for (auto [known, name] : kRecipeNames)
        if (known == op) return name;
    return {};
}

std::optional<logic::Op> RecipeOp(std::string_view name) {
    for (auto [op, known] : kRecipeNames)
        if (known == name) return op;
    return std::nullopt;
}

std::optional<std::string> RandomSheet(const RandomRecipe& recipe) {
    std::optional<ExerciseKind> kind = ExerciseKindNamed(recipe.kind);
    if (!kind || recipe.letters < 2 || recipe.letters > 5) return std::nullopt;
    std::vector<logic::Op> ops;
    for (const std::string& name : recipe.connectives) {
        std::optional<logic::Op> op = RecipeOp(name);
        if (!op) return std::nullopt;
        ops.push_back(*op);
    }
    return RandomSheet(*kind, recipe.letters, ops, recipe.number);
}

}  // namespace practice
