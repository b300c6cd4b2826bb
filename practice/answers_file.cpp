/*
 * Turns a student's answers into JSON text and back, with one table of verdict words serving both
 * directions. Reading is handed whole to AnswersReader. Writing makes each answer an ordered JSON
 * object, then builds the outer object by hand so that each answer stands on a line of its own.
 */
#include "practice/answers_file.h"

#include "practice/answers_reader.h"

#include <array>

#include <nlohmann/json.hpp>

namespace practice {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<std::pair<std::string_view, Choice>, 10> kChoices{{
    {"tautology", Choice::Tautology}, {"contradiction", Choice::Contradiction}, {"contingent", Choice::Contingent},
    {"valid", Choice::Valid}, {"invalid", Choice::Invalid}, {"equivalent", Choice::Equivalent},
    {"not-equivalent", Choice::NotEquivalent}, {"consistent", Choice::Consistent},
    {"inconsistent", Choice::Inconsistent}, {"none", Choice::None},
}};

}  // namespace

// Matches the whole word, letter case included; any other word gives nullopt, which AnswersReader
// reports as a fault.
std::optional<Choice> ChoiceNamed(std::string_view name) {
    for (const auto& [text, choice] : kChoices)
        if (text == name) return choice;
    return std::nullopt;
}

std::string_view NameOf(Choice choice) {
    for (const auto& [text, c] : kChoices)
        if (c == choice) return text;
    return {};
}

AnswersFile ReadAnswers(std::string_view text) { return AnswersReader(text).Read(); }

// An answer is written as one kind: the first present of proof, formula, tree and values decides;
// failing these it is a first-order answer, a row or a table.
std::string WriteAnswers(const AnswersFile& file) {
    Json answers = Json::array();
    for (const Answer& a : file.answers) {
        Json item = {{"id", a.id}};
        if (a.shown) item["shown"] = true;
        if (a.proof) {
            item["proof"] = *a.proof;
            answers.push_back(item);
            continue;
        }
        if (a.formula) {
            item["formula"] = *a.formula;
            answers.push_back(item);
            continue;
        }
        if (a.tree) {
            item["tree"] = *a.tree;
            answers.push_back(item);
            continue;
        }
        if (a.values) {
            item["values"] = *a.values;
            answers.push_back(item);
            continue;
        }
        // A lone verdict comes here too, and so gets no empty "columns" and "rows"; the reader
        // leaves both empty when they are absent.
        if (a.model || (a.verdict && a.columns.empty() && a.rows.empty() && !a.row)) {
            // A first-order answer: its verdict and interpretation, no table.
            if (a.verdict) item["verdict"] = std::string(NameOf(*a.verdict));
            if (a.model) item["model"] = *a.model;
            answers.push_back(item);
            continue;
        }
        if (a.row) {
            Json row = Json::object();
            for (const auto& [letter, value] : *a.row) row[letter] = value;
            item["row"] = row;
        } else {
            item["columns"] = a.columns;
            item["rows"] = a.rows;
        }
        if (a.verdict) item["verdict"] = std::string(NameOf(*a.verdict));
        if (!a.row) item["marked"] = a.marked;
        answers.push_back(item);
    }
    // With the replace handler, bytes that are not UTF-8 come out as U+FFFD; by default dump would
    // throw on them.
    std::string text = "{\"sheet\": " + Json(file.sheet).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (!file.student.empty())
        text += ", \"student\": " + Json(file.student).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (file.random) {
        Json recipe = {{"kind", file.random->kind}, {"letters", file.random->letters},
                       {"connectives", file.random->connectives}, {"number", file.random->number}};
        text += ", \"random\": " + recipe.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    text += ", \"answers\": [\n";
    // A comma follows each answer but the last, as JSON allows none before the closing bracket.
    for (std::size_t i = 0; i < answers.size(); ++i)
        text += "  " + answers[i].dump(-1, ' ', false, Json::error_handler_t::replace) + (i + 1 < answers.size() ? ",\n" : "\n");
    return text + "]}\n";
}

}  // namespace practice
