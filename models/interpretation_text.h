#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "models/first_order.h"
#include "models/interpretation.h"

namespace models {

// An interpretation as a teacher or a student writes it, a part a line (or parts separated by
// ";" on one line), "#" beginning a comment:
//   domain: 1, 2, 3          (also "UD:"; things are numbers or words)
//   a = 1                    (also "referent(a) = 1")
//   F = {1, 2}               (also "extension(F) = {...}")
//   R = {<1,2>, (2,3)}
//   P = T
struct InterpretationText {
    std::vector<std::string> things;
    std::map<std::string, int> names;                                 // each name's thing
    std::map<std::string, std::vector<std::vector<int>>> predicates;  // each predicate's tuples
    std::map<std::string, bool> letters;
};

// A fault of an interpretation's text, with its line (from 1; 0 when it concerns the whole).
class InterpretationError : public std::runtime_error {
public:
    InterpretationError(std::size_t line, const std::string& what)
        : std::runtime_error(line ? "line " + std::to_string(line) + ": " + what : what), line_(line) {}
    std::size_t line() const { return line_; }

private:
    std::size_t line_;
};

InterpretationText ReadInterpretation(std::string_view text);

// The interpretation of a question's symbols the text gives. A name or letter the question
// uses and the text leaves out, or a predicate given with another number of places, is a fault;
// a predicate left out is empty, said in `notes`.
Interpretation Bind(const Question& question, const InterpretationText& text, std::vector<std::string>& notes);

}  // namespace models
