/*
 * Poses the choice of cubes as a 0-1 program: a binary column for each cube, and for each row a
 * constraint that the cubes covering it sum to at least 1. Solve builds the problem once and runs
 * it up to twice, first counting cubes, then counting literals under a cap on the number of cubes.
 * SolveCoverIlp wraps it with loading the library and freeing its environment.
 */
#include "forms/cover_ilp.h"

#include "forms/glpk_library.h"

#include <algorithm>
#include <memory>

namespace forms {

namespace {

// Both lists must be non-empty, since GLPK refuses to add fewer than one row or column.
std::optional<IlpCover> Solve(const std::vector<std::uint32_t>& rows, const std::vector<Cube>& cubes,
                              std::chrono::milliseconds limit, const Glpk& glpk) {
    using Clock = std::chrono::steady_clock;
    // One deadline spans the building and both solves.
    const Clock::time_point deadline = Clock::now() + limit;
    glpk.term_out(GLP_OFF);
    std::unique_ptr<glp_prob, decltype(glpk.delete_prob)> problem(glpk.create_prob(), glpk.delete_prob);
    glp_prob* p = problem.get();
    glpk.set_obj_dir(p, GLP_MIN);
    const int n = static_cast<int>(cubes.size());
    glpk.add_cols(p, n);
    for (int j = 1; j <= n; ++j) glpk.set_col_kind(p, j, GLP_BV);
    glpk.add_rows(p, static_cast<int>(rows.size()));
    // GLPK reads these arrays from index 1, so element 0 is filler and the count passed on is the
    // size less one.
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (limit.count() > 0 && r % 64 == 0 && Clock::now() > deadline) return std::nullopt;
        int i = static_cast<int>(r) + 1;
        glpk.set_row_bnds(p, i, GLP_LO, 1.0, 0.0);
        for (std::size_t c = 0; c < cubes.size(); ++c)
            if (cubes[c].Covers(rows[r])) ia.push_back(i), ja.push_back(static_cast<int>(c) + 1), ar.push_back(1.0);
    }
    glpk.load_matrix(p, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());

    // Solves for the objective set; true when proven optimal, false when only feasible or nothing.
    auto solve = [&](bool& feasible) {
        glp_iocp parameters;
        glpk.init_iocp(&parameters);
        parameters.msg_lev = GLP_MSG_OFF;
        parameters.presolve = GLP_ON;
        if (limit.count() > 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            // At least 1 ms is passed even after the deadline, and the upper bound keeps the value
            // within an int.
            parameters.tm_lim = static_cast<int>(std::clamp<long long>(left, 1, 1 << 30));
        }
        int result = glpk.intopt(p, &parameters);
        int status = glpk.mip_status(p);
        // A result of 0 does not by itself mean a solution exists, so the status is tested too. A
        // time-out that leaves a feasible solution still counts, but not as proven.
        feasible = (result == 0 || result == GLP_ETMLIM) && (status == GLP_OPT || status == GLP_FEAS);
        return feasible && result == 0 && status == GLP_OPT;
    };
    auto chosen = [&] {
        std::vector<std::size_t> columns;
        for (int j = 1; j <= n; ++j)
            if (glpk.mip_col_val(p, j) > 0.5) columns.push_back(static_cast<std::size_t>(j - 1));
        return columns;
    };
    // The fewest cubes first; then, with no more cubes than that, the fewest literals. Two
    // programs with small whole objectives prune far better than one weighted objective.
    bool feasible = false;
    for (int j = 1; j <= n; ++j) glpk.set_obj_coef(p, j, 1.0);
    bool proven = solve(feasible);
    if (!feasible) return std::nullopt;
    if (!proven) return IlpCover{chosen(), false};
    const double terms = static_cast<double>(chosen().size());
    // If the first run needed 3 cubes, this row holds the sum to 3 or less, so the second run
    // cannot trade an extra cube for fewer literals.
    int bound = glpk.add_rows(p, 1);
    std::vector<int> all{0};
    std::vector<double> ones{0};
    for (int j = 1; j <= n; ++j) all.push_back(j), ones.push_back(1.0);
    glpk.set_mat_row(p, bound, n, all.data(), ones.data());
    glpk.set_row_bnds(p, bound, GLP_UP, 0.0, terms);
    for (int j = 1; j <= n; ++j) glpk.set_obj_coef(p, j, cubes[static_cast<std::size_t>(j - 1)].Literals());
    proven = solve(feasible);
    if (!feasible) return std::nullopt;
    return IlpCover{chosen(), proven};
}

}  // namespace

std::optional<IlpCover> SolveCoverIlp(const std::vector<std::uint32_t>& rows, const std::vector<Cube>& cubes,
                                      std::chrono::milliseconds limit) {
    const Glpk* glpk = LoadGlpk();
    if (!glpk) return std::nullopt;
    // Solve has deleted its problem by the time it returns, as it must before the environment is
    // freed.
    auto cover = Solve(rows, cubes, limit, *glpk);
    // GLPK keeps an environment for each thread until asked to free it: a thread that ends
    // would otherwise leave it behind.
    glpk->free_env();
    return cover;
}

}  // namespace forms
