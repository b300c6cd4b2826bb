#pragma once

#include "models/model_finder.h"
#include "practice/answers_file.h"
#include "practice/grading.h"
#include "practice/sheet.h"

namespace practice {

// What each first-order exercise is worth: a model exercise 2 (all or nothing); a truth
// exercise 1 a sentence; a first-order argument, pair or set 2: 1 for the verdict and 1 for a
// countermodel (or a model of the set) where the verdict has one, both for the verdict alone
// where it has none.
inline constexpr int kModelPoints = 2;
inline constexpr int kFirstOrderVerdictPoints = 2;

// The verdict of a first-order argument, pair or set exercise, found once for each question.
const models::FirstOrderVerdict& TrueVerdict(const Exercise& exercise);

// Whether a verdict needs an interpretation with it: invalid, not equivalent, consistent.
bool NeedsModel(Choice verdict);

// The true answer to a first-order exercise, as an answers file holds it: a smallest model of a
// model exercise's sentences, a truth exercise's values, an argument's, pair's or set's verdict
// with the interpretation it needs. Nothing where the program finds none.
std::optional<Answer> TrueFirstOrderAnswer(const Exercise& exercise);

// An interpretation as the lines of a .model file.
std::string ModelFileText(const models::Question& question, const models::Interpretation& model);

// Grades a first-order exercise's answer (none: not answered): a model exercise's
// interpretation by evaluating each sentence there; a truth exercise's values; an argument's,
// pair's or set's verdict and interpretation. Each fault is said with its reason.
ExerciseGrade GradeFirstOrder(const Exercise& exercise, const Answer* answer);

}  // namespace practice
