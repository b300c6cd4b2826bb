#include "forms/cover_ilp.h"

#include <glpk.h>

#include <memory>

namespace forms {

namespace {

std::optional<IlpCover> Solve(const std::vector<std::uint32_t>& rows, const std::vector<Cube>& cubes,
                              std::chrono::milliseconds limit) {
    glp_term_out(GLP_OFF);
    std::unique_ptr<glp_prob, decltype(&glp_delete_prob)> problem(glp_create_prob(), glp_delete_prob);
    glp_prob* p = problem.get();
    glp_set_obj_dir(p, GLP_MIN);
    // One more cube must cost more than any number of literals a cover can have.
    double literals_bound = 1;
    for (const Cube& c : cubes) literals_bound += c.Literals();
    glp_add_cols(p, static_cast<int>(cubes.size()));
    for (std::size_t c = 0; c < cubes.size(); ++c) {
        int j = static_cast<int>(c) + 1;
        glp_set_col_kind(p, j, GLP_BV);
        glp_set_obj_coef(p, j, literals_bound + cubes[c].Literals());
    }
    glp_add_rows(p, static_cast<int>(rows.size()));
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int i = static_cast<int>(r) + 1;
        glp_set_row_bnds(p, i, GLP_LO, 1.0, 0.0);
        for (std::size_t c = 0; c < cubes.size(); ++c)
            if (cubes[c].Covers(rows[r])) ia.push_back(i), ja.push_back(static_cast<int>(c) + 1), ar.push_back(1.0);
    }
    glp_load_matrix(p, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());

    glp_iocp parameters;
    glp_init_iocp(&parameters);
    parameters.msg_lev = GLP_MSG_OFF;
    parameters.presolve = GLP_ON;
    if (limit.count() > 0) parameters.tm_lim = static_cast<int>(std::min<long long>(limit.count(), 1 << 30));
    int result = glp_intopt(p, &parameters);
    int status = glp_mip_status(p);
    if ((result != 0 && result != GLP_ETMLIM) || (status != GLP_OPT && status != GLP_FEAS)) return std::nullopt;
    IlpCover cover{{}, result == 0 && status == GLP_OPT};
    for (std::size_t c = 0; c < cubes.size(); ++c)
        if (glp_mip_col_val(p, static_cast<int>(c) + 1) > 0.5) cover.columns.push_back(c);
    return cover;
}

}  // namespace

std::optional<IlpCover> SolveCoverIlp(const std::vector<std::uint32_t>& rows, const std::vector<Cube>& cubes,
                                      std::chrono::milliseconds limit) {
    auto cover = Solve(rows, cubes, limit);
    // GLPK keeps an environment for each thread until asked to free it: a thread that ends
    // would otherwise leave it behind.
    glp_free_env();
    return cover;
}

}  // namespace forms
