#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/formula.h"
#include "practice/answers_file.h"
#include "practice/sheet.h"

namespace practice {

// A sheet for one student of an exam: the text before the first exercise kept as it is, the
// sentence letters renamed (capitals to capitals, lower case to lower case, never two to one)
// and the exercises shuffled, the same for the same number. `sheet` is `text` read, with no
// problems.
std::string MakeVariant(std::string_view text, const Sheet& sheet, std::uint64_t number);

// A sheet of one random exercise of a kind over 2 to 5 letters, built from the connectives
// given; the same number gives the same exercise.
std::string RandomSheet(ExerciseKind kind, int letters, const std::vector<logic::Op>& connectives, std::uint64_t number);
// The same from a recipe an answers file keeps; nothing when the recipe names what is not.
std::optional<std::string> RandomSheet(const RandomRecipe& recipe);
// A connective's name in a recipe: "not", "and", …; and back.
std::string_view RecipeName(logic::Op op);
std::optional<logic::Op> RecipeOp(std::string_view name);

}  // namespace practice
