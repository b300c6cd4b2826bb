#pragma once

#include <optional>

#include <glpk.h>

namespace forms {

// GLPK's calls that the cover's integer programs use, found in the library when first asked
// for: a process that never needs an integer program (every verdict, table and proof) never
// loads it and the libraries it brings.
struct Glpk {
    decltype(&glp_term_out) term_out;
    decltype(&glp_create_prob) create_prob;
    decltype(&glp_delete_prob) delete_prob;
    decltype(&glp_set_obj_dir) set_obj_dir;
    decltype(&glp_add_cols) add_cols;
    decltype(&glp_set_col_kind) set_col_kind;
    decltype(&glp_add_rows) add_rows;
    decltype(&glp_set_row_bnds) set_row_bnds;
    decltype(&glp_load_matrix) load_matrix;
    decltype(&glp_init_iocp) init_iocp;
    decltype(&glp_intopt) intopt;
    decltype(&glp_mip_status) mip_status;
    decltype(&glp_mip_col_val) mip_col_val;
    decltype(&glp_set_obj_coef) set_obj_coef;
    decltype(&glp_set_mat_row) set_mat_row;
    decltype(&glp_free_env) free_env;
};

// The calls, or nothing when the library cannot be loaded (the reason is then on standard
// error, once).
const Glpk* LoadGlpk();

}  // namespace forms
