// The first-order readers: any bytes as a question and as an interpretation. A fault names a
// column or line within the text; a question that reads prints as text that reads back the
// same; an interpretation that binds to it gives each sentence a value with its reason; the
// model search, kept small, shows only models it checked.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "models/explanation.h"
#include "models/interpretation_text.h"
#include "models/model_finder.h"

namespace {

void Question(std::string_view text, models::Question& q, bool& read) {
    read = false;
    try {
        read = models::ReadFirstOrder(text, q);
    } catch (const models::FirstOrderError& e) {
        FUZZ_CHECK(e.column() >= 1 && e.column() <= text.size() + 1, "a fault names no column of the text");
        return;
    }
    if (!read) return;
    std::string printed = models::PrintQuestion(q);
    models::Question again;
    FUZZ_CHECK(models::ReadFirstOrder(printed, again), "a printed question does not read back");
    FUZZ_CHECK(models::PrintQuestion(again) == printed, "a printed question reads back as another");
    if (q.nodes.size() <= 64 && q.variables.size() <= 3) {
        models::FirstOrderVerdict v = models::DecideFirstOrder(q, 2, std::chrono::milliseconds(50));
        FUZZ_CHECK(!v.line.empty() && (v.status == 0 || v.status == 1 || v.status == 3), "a verdict with no words or a wrong status");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    models::Question q;
    bool read = false;
    Question(text, q, read);
    // The same bytes as an interpretation, bound to the question they split from.
    std::size_t split = text.find('\n');
    if (split == std::string_view::npos) return 0;
    models::Question sentence;
    bool sentence_read = false;
    Question(text.substr(0, split), sentence, sentence_read);
    try {
        models::InterpretationText model = models::ReadInterpretation(text.substr(split + 1));
        FUZZ_CHECK(!model.things.empty(), "an interpretation with no thing");
        if (!sentence_read || sentence.question != logic::Question::Formula || model.things.size() > 6) return 0;
        std::vector<std::string> notes;
        models::Interpretation bound = models::Bind(sentence, model, notes);
        models::Explained e = models::Explain(sentence, bound, sentence.conclusion);
        FUZZ_CHECK(e.value == models::Evaluate(sentence, bound, sentence.conclusion), "a reason gives another value");
        FUZZ_CHECK(!e.why.empty(), "a value with no reason");
    } catch (const models::InterpretationError& e) {
        FUZZ_CHECK(*e.what() != '\0', "a fault with no words");
    }
    return 0;
}
