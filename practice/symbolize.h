#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "logic/formula.h"

namespace practice {

// A symbolization key: each sentence letter and the English it stands for.
// A key's letters and their English, found by letter; `order` lists the letters as the sheet
// gives them, the order a student reads them in.
struct SymbolKey : std::map<std::string, std::string, std::less<>> {
    std::vector<std::string> order;
    // A first-order key's: what its things are ("people"), and each predicate's variables as
    // its English names them ("L(x,y): x loves y" gives L the variables x, y). A lowercase
    // symbol of such a key is a name ("a: Alice").
    std::string domain;
    std::map<std::string, std::vector<std::string>, std::less<>> variables;
    bool first_order() const { return !domain.empty() || !variables.empty(); }
};

struct SymbolizeOptions {
    bool exact = false;                 // the answer must be one of the keys' forms
    std::vector<logic::Op> connectives;  // the connectives allowed; empty: any
    int most = -1;                      // the most connectives the answer may have; -1: any
};

// A symbolize exercise: a sentence, the key it is put into logic with, and the formulas
// accepted, each as the teacher wrote it.
struct SymbolizeTask {
    std::shared_ptr<const SymbolKey> key;
    std::string sentence;
    std::vector<std::string> accepted;
    SymbolizeOptions options;
};

inline constexpr int kSymbolizePoints = 2;

// How the student's formula stands to the sentence, against the nearest accepted formula.
enum class SymbolFinding { Right, TooStrong, TooWeak, Overlapping, Contrary, Form };
// "right", "too-strong", "too-weak", "overlapping", "contrary", "form": the JSON's words.
std::string_view NameOf(SymbolFinding finding);
// The same in the words a student is told: "too strong", "neither stronger nor weaker", …
std::string_view WordsFor(SymbolFinding finding);

struct SymbolizeGrade {
    SymbolFinding finding = SymbolFinding::Form;
    std::vector<std::pair<std::string, bool>> situation;  // letters and values where the two differ
    // A first-order answer's: the situation where the two differ as an interpretation's text,
    // and, for an answer called right because no situation of up to `bound` things tells the
    // two apart (no proof was found), that bound.
    std::string interpretation;
    int bound = 0;
    std::string reading;  // the student's formula said through the key
    std::string message;  // the finding in words
};

// The exercise's own rules, to be said with its sentence before the student answers: "Use only
// ¬ and ∧.", "At most 3 connectives.", "Keep the sentence's own form." Empty when it has none.
std::string RulesOf(const SymbolizeOptions& options);

// Judges a student's formula: its form first (it reads, its letters are the key's, its
// connectives are allowed and few enough), then its meaning against each accepted formula.
SymbolizeGrade JudgeSymbolization(const SymbolizeTask& task, std::string_view answer);

// A formula said in English through the key, by plain templates: "if I get wet, then it is
// raining"; "it is not the case that both it is raining and I take my umbrella".
std::string ReadBack(const logic::Formula& formula, logic::NodeId node, const SymbolKey& key);

// A formula written with And and Or operands in one order and without the brackets their
// grouping needs: two formulas of the same form up to those are written alike.
std::string FormOf(const logic::Formula& formula, logic::NodeId node);

// The connective named in an options list: "~", "&", "V", "->", "<->", "not", "and", …
std::optional<logic::Op> ConnectiveNamed(std::string_view name);

}  // namespace practice
