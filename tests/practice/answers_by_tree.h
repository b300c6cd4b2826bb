#pragma once

#include <string>
#include <string_view>

#include "practice/answers_file.h"

namespace practice_test {

// Reads an answers file as ReadAnswers does, by way of the whole tree of JSON values.
practice::AnswersFile ReadAnswersByTree(std::string_view text);

// What a reader made of a text: every field of the answers it read, or its refusal with the place.
std::string Outcome(practice::AnswersFile (*read)(std::string_view), const std::string& text);

}  // namespace practice_test
