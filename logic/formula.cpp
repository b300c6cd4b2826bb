#include "logic/formula.h"

namespace logic {

std::vector<NodeId> Formula::Results() const {
    std::vector<NodeId> results = premises;
    results.push_back(conclusion);
    return results;
}

}  // namespace logic
