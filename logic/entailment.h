#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "logic/formula.h"
#include "logic/verdict.h"

namespace CaDiCaL {
class Solver;
}

namespace logic {

// Many questions "do these nodes entail that one?" about one formula's nodes, answered by one
// solver: each node is encoded the first time a question names it, and each question's premises
// and denied conclusion are only assumed, so a large premise asked about again and again is
// encoded once. The formula may gain nodes between questions (a proof's pool grows).
class Entailment {
public:
    explicit Entailment(const Formula& formula);
    ~Entailment();
    Entailment(const Entailment&) = delete;
    Entailment& operator=(const Entailment&) = delete;

    // A value for each of the formula's letters under which every premise is true and the
    // conclusion false; nothing when the premises entail the conclusion.
    std::optional<Assignment> Countermodel(const std::vector<NodeId>& premises, NodeId conclusion);

private:
    int Literal(NodeId node);
    void Encode(NodeId node);
    // A node's value where the letters have these values.
    bool ValueOf(NodeId root, const Assignment& letters) const;

    const Formula& formula_;
    std::unique_ptr<CaDiCaL::Solver> solver_;
    std::vector<int> literal_;           // by node; 0 while not encoded
    std::vector<int> variable_literal_;  // by letter; 0 while not encoded
    int next_ = 0;
    std::vector<NodeId> last_premises_;  // sorted: the premises of the last question answered with a model
    Assignment last_model_;
};

}  // namespace logic
