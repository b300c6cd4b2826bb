#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "logic/formula_printer.h"
#include "trees/tree_writer.h"

namespace cli {

// --tree QUESTION: the complete tree of a question, with its verdict. Returns 0 when grown,
// 2 when the question cannot be read or its tree is past the limit.
int GrowTree(const std::string& question, trees::TreeFormat format, logic::Symbols symbols, std::ostream& out, std::ostream& err);

// --check-tree FILE... [--rules FILE] [--hint]: every tree checked node by node. Returns 0
// when every tree is complete and right, 1 when one is not, 2 when a file cannot be read.
int CheckTrees(const std::vector<std::string>& files, const std::optional<std::string>& rules_file, bool hint,
               trees::TreeFormat format, std::ostream& out, std::ostream& err);

}  // namespace cli
