/*
 * Grades first-order exercises and produces their true answers. Both jobs split by kind: a model
 * exercise is checked by evaluating its sentences in the student's interpretation, a truth
 * exercise by evaluating them in the exercise's own, and the rest by a verdict from TrueVerdict
 * plus an interpretation where the verdict needs one. Verdicts are kept in a shared cache under a
 * mutex, since deciding a question can be slow. Student text is read through Bound, which turns a
 * reading failure into a finding instead of an exception.
 */
#include "practice/first_order_grading.h"

#include <chrono>
#include <map>
#include <mutex>

#include "models/explanation.h"
#include "models/interpretation_text.h"

namespace practice {

namespace {

// The student's interpretation bound to the question's symbols; nothing, with the fault said.
std::optional<models::Interpretation> Bound(const models::Question& q, const std::string& text, std::vector<std::string>& findings) {
    try {
        std::vector<std::string> notes;
        return models::Bind(q, models::ReadInterpretation(text), notes);
    } catch (const models::InterpretationError& e) {
        findings.push_back(std::string("the interpretation cannot be read: ") + e.what());
    } catch (const std::exception& e) {
        findings.push_back(std::string("the interpretation cannot be read: ") + e.what());
    }
    return std::nullopt;
}

// "∀x F(x) is false there: for x = 2: F(2) is false".
std::string Told(const models::Question& q, const models::Interpretation& m, int sentence) {
    // Gives at most three reasons. A first reason that only repeats the value is dropped and does
    // not count towards the three.
    models::Explained explained = models::Explain(q, m, sentence);
    const std::string printed = models::Print(q, sentence);
    std::vector<std::string> reasons;
    for (std::size_t k = 0; k < explained.why.size() && reasons.size() < 3; ++k) {
        std::string why = explained.why[k];
        // The first reason often starts by saying the sentence's value again.
        if (k == 0 && why.rfind(printed + " is ", 0) == 0) {
            // The search starts after the printed sentence, so a colon inside the sentence itself
            // is not taken for the one that follows its value.
            std::size_t colon = why.find(": ", printed.size());
            if (colon == std::string::npos) continue;
            why = why.substr(colon + 2);
        }
        reasons.push_back(why);
    }
    std::string text = printed + " is " + (explained.value ? "true" : "false") + " there";
    for (std::size_t k = 0; k < reasons.size(); ++k) text += (k ? "; " : ": ") + reasons[k];
    return text;
}

Choice VerdictChoice(const Exercise& e, bool yes) {
    switch (e.first_order->question) {
        case logic::Question::Argument: return yes ? Choice::Valid : Choice::Invalid;
        case logic::Question::Equivalence: return yes ? Choice::Equivalent : Choice::NotEquivalent;
        default: return yes ? Choice::Consistent : Choice::Inconsistent;
    }
}

// Whether the interpretation shows what the verdict says: the premises true and the conclusion
// false; the two of different values; every sentence true.
bool Shows(const models::Question& q, const models::Interpretation& m) {
    switch (q.question) {
        case logic::Question::Argument: {
            for (int p : q.premises)
                if (!models::Evaluate(q, m, p)) return false;
            return !models::Evaluate(q, m, q.conclusion);
        }
        // A pair is held as its first premise and its conclusion. One of them true and the other
        // false, either way round, is enough.
        case logic::Question::Equivalence: return models::Evaluate(q, m, q.premises.front()) != models::Evaluate(q, m, q.conclusion);
        default:
            for (int s : q.Roots())
                if (!models::Evaluate(q, m, s)) return false;
            return true;
    }
}

}  // namespace

const models::FirstOrderVerdict& TrueVerdict(const Exercise& exercise) {
    static std::mutex guard;
    static std::map<std::string, models::FirstOrderVerdict> found;
    // The question's kind goes in front of its text, so questions of different kinds stay apart
    // even if they print alike.
    const std::string key = std::to_string(int(exercise.first_order->question)) + "\n" + models::PrintQuestion(*exercise.first_order);
    // The lock is held while the question is decided, so two threads never decide the same one
    // twice, though a thread asking about another question waits as well.
    std::lock_guard<std::mutex> lock(guard);
    auto it = found.find(key);
    if (it == found.end()) it = found.emplace(key, models::DecideFirstOrder(*exercise.first_order)).first;
    // The reference stays good after the lock is released: a std::map does not move its elements
    // when others are added, and nothing here erases or changes one.
    return it->second;
}

std::string ModelFileText(const models::Question& q, const models::Interpretation& m) {
    const std::string line = models::Describe(q, m);
    std::string text;
    // Cuts the description at each "; " and ends every piece with a newline: "a; b" becomes "a",
    // newline, "b", newline. The last piece sets at to two past the end, which stops the loop. An
    // empty description still gives one newline.
    for (std::size_t at = 0; at <= line.size();) {
        std::size_t next = line.find("; ", at);
        if (next == std::string::npos) next = line.size();
        text.append(line, at, next - at).append("\n");
        at = next + 2;
    }
    return text;
}

std::optional<Answer> TrueFirstOrderAnswer(const Exercise& exercise) {
    const models::Question& q = *exercise.first_order;
    Answer answer;
    answer.id = exercise.id;
    if (exercise.kind == ExerciseKind::Model) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // The -1 means that no sentence has to be false. An empty result says that no model turned
        // up within these limits of size and time, not that there is none.
        models::Search s = models::FindModel(q, {q.Roots(), -1}, 8, deadline);
        if (!s.model) return std::nullopt;
        answer.model = ModelFileText(q, *s.model);
        return answer;
    }
    if (exercise.kind == ExerciseKind::Truth) {
        std::vector<std::string> notes;
        // Binds directly, not through Bound, so an exception from the exercise's own
        // interpretation goes to the caller. A truth exercise must have its model set.
        const models::Interpretation m = models::Bind(q, *exercise.model, notes);
        answer.values.emplace();
        for (int s : q.Roots()) answer.values->push_back(models::Evaluate(q, m, s) ? "T" : "F");
        return answer;
    }
    const models::FirstOrderVerdict& truth = TrueVerdict(exercise);
    // Status 3 is an unsettled question, for which there is no true answer to give.
    if (truth.status == 3) return std::nullopt;
    answer.verdict = VerdictChoice(exercise, truth.status == 0);
    if (NeedsModel(*answer.verdict) && !truth.models.empty()) answer.model = ModelFileText(q, truth.models.front());
    return answer;
}

bool NeedsModel(Choice verdict) { return verdict == Choice::Invalid || verdict == Choice::NotEquivalent || verdict == Choice::Consistent; }

ExerciseGrade GradeFirstOrder(const Exercise& exercise, const Answer* answer) {
    ExerciseGrade grade;
    grade.id = exercise.id;
    grade.first_order = true;
    // Model and truth exercises have no verdict and leave this as it is. The verdict part below
    // changes it only when the verdict is missing or wrong.
    grade.verdict = VerdictFinding::Right;
    const models::Question& q = *exercise.first_order;
    const std::vector<int> sentences = q.Roots();
    switch (exercise.kind) {
        case ExerciseKind::Model: {
            grade.max = kModelPoints;
            // No answer, no model and a model of blanks alone are all unanswered. Text that is
            // there but cannot be read counts as answered, with no points and the reason among the
            // findings.
            if (!answer || !answer->model || answer->model->find_first_not_of(" \t\r\n") == std::string::npos) {
                grade.answered = false;
                return grade;
            }
            std::optional<models::Interpretation> m = Bound(q, *answer->model, grade.model_findings);
            if (!m) return grade;
            bool all = true;
            // The loop does not stop at the first false sentence, so the student is told about
            // each one, though one is enough to lose both points.
            for (int s : sentences)
                if (!models::Evaluate(q, *m, s)) {
                    all = false;
                    grade.model_findings.push_back(Told(q, *m, s));
                }
            if (all) {
                grade.score = grade.max;
                grade.complete = true;
                grade.model_findings.push_back("every sentence is true there");
            }
            return grade;
        }
        case ExerciseKind::Truth: {
            grade.max = static_cast<int>(sentences.size());
            // all_of is true of an empty list, so an answer with no values at all is unanswered
            // too.
            if (!answer || !answer->values || std::all_of(answer->values->begin(), answer->values->end(), [](const std::string& v) { return v.empty(); })) {
                grade.answered = false;
                return grade;
            }
            std::vector<std::string> notes;
            const models::Interpretation m = models::Bind(q, *exercise.model, notes);
            for (std::size_t k = 0; k < sentences.size(); ++k) {
                // A list shorter than the sentences is filled out with empty values, which earn
                // nothing; values beyond the last sentence are ignored.
                const std::string given = k < answer->values->size() ? (*answer->values)[k] : std::string();
                const bool value = models::Evaluate(q, m, sentences[k]);
                // The match is exact: a true sentence takes "T" or "1" and a false one "F" or "0",
                // so a small "t" is marked wrong.
                const bool right = value ? (given == "T" || given == "1") : (given == "F" || given == "0");
                if (right) {
                    ++grade.score;
                    continue;
                }
                grade.model_findings.push_back("sentence " + std::to_string(k + 1) + (given.empty() ? ": no value given; " : ": wrong; ") + Told(q, m, sentences[k]));
            }
            grade.complete = grade.score == grade.max;
            return grade;
        }
        default: break;
    }
    // An argument, pair or set: the verdict, then the interpretation it needs.
    grade.max = kFirstOrderVerdictPoints;
    // An interpretation without a verdict still counts as an answer. It then gets the finding that
    // no verdict was chosen, and the interpretation is not read.
    if (!answer || (!answer->verdict && !answer->model)) {
        grade.answered = false;
        return grade;
    }
    const models::FirstOrderVerdict& truth = TrueVerdict(exercise);
    // Status 0 is yes (valid, equivalent, consistent), 1 no, 3 not settled.
    const std::optional<Choice> settled = truth.status == 3 ? std::nullopt : std::optional(VerdictChoice(exercise, truth.status == 0));
    if (!answer->verdict) {
        grade.verdict = VerdictFinding::Missing;
        grade.model_findings.push_back("no verdict chosen");
    } else if (settled && *answer->verdict != *settled) {
        grade.verdict = VerdictFinding::Wrong;
        grade.model_findings.push_back("verdict: wrong: " + truth.line);
    } else {
        // An unsettled question leaves settled empty, so whatever verdict the student chose gets
        // this point, with a note saying why.
        grade.score += 1;
        if (!settled) grade.model_findings.push_back("verdict: the program could not settle it (" + truth.line + "); yours is taken");
    }
    const bool needs = answer->verdict ? NeedsModel(*answer->verdict) : false;
    // A verdict such as valid has no interpretation to show, so it earns the full two points by
    // itself. A wrong or missing verdict enters neither branch and stays at 0.
    if (grade.verdict == VerdictFinding::Right && !needs) {
        grade.score = grade.max;
    } else if (needs && grade.verdict == VerdictFinding::Right) {
        if (!answer->model) {
            grade.model_findings.push_back("no interpretation given to show it");
        } else if (std::optional<models::Interpretation> m = Bound(q, *answer->model, grade.model_findings)) {
            // The interpretation is tested on the question and not compared with the program's own
            // model, so any that does the job earns the second point. The score is then 1 + 1 = 2.
            if (Shows(q, *m)) {
                grade.score += 1;
            } else {
                std::string what = q.question == logic::Question::Argument ? "the premises true and the conclusion false"
                                   : q.question == logic::Question::Equivalence ? "the two of different values"
                                                                                 : "every sentence true";
                grade.model_findings.push_back("the interpretation does not have " + what);
                // Every sentence is reported with its value, so the student can see which one
                // keeps the interpretation from doing its job.
                for (int s : sentences) grade.model_findings.push_back(Told(q, *m, s));
            }
        }
    }
    grade.complete = grade.score == grade.max;
    return grade;
}

}  // namespace practice
