/*
 * Grades a symbolize answer all or nothing: a blank one is marked unanswered without being judged,
 * and of the others only a Right finding gets the full points.
 */
#include "practice/symbolize_grading.h"

namespace practice {

ExerciseGrade GradeSymbolize(const Exercise& exercise, const std::string* formula) {
    ExerciseGrade grade;
    grade.id = exercise.id;
    grade.max = kSymbolizePoints;
    grade.symbolize = true;
    grade.verdict = VerdictFinding::Right;  // nothing to choose
    if (!formula || formula->find_first_not_of(" \t\r\n") == std::string::npos) {
        grade.answered = false;
        return grade;
    }
    grade.symbolized = JudgeSymbolization(*exercise.symbolize, *formula);
    if (grade.symbolized->finding == SymbolFinding::Right) grade.score = grade.max;
    return grade;
}

}  // namespace practice
