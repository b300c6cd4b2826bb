#pragma once

#include <string_view>

#include "practice/answers_file.h"

namespace practice_test {

// Reads an answers file as ReadAnswers does, by way of the whole tree of JSON values.
practice::AnswersFile ReadAnswersByTree(std::string_view text);

}  // namespace practice_test
