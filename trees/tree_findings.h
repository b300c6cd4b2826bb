#pragma once

#include <string>
#include <string_view>

#include "logic/work_findings.h"
#include "trees/tree_writer.h"

namespace trees {

// A tree's check as its margin, findings and summary show it; a place named by row and branch
// ("Row 4 on branch L").
logic::WorkFindings TreeFindings(const TreeFileReport& report);

// What to say of one line (from 0) whose text is `text`.
std::string TreeLineFinding(const TreeText& tree, const logic::WorkFindings& findings, int line, std::string_view text);

// The place of a line (from 0) as the findings name it, capitalized.
std::string TreePlace(const TreeText& tree, int line);

}  // namespace trees
