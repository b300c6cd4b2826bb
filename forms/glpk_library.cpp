/*
 * Loads GLPK at run time and hands out a table of its functions, or null when the library or one
 * of the functions is not there, so callers must test the pointer.
 */
#include "forms/glpk_library.h"

#ifndef LOGIC_TESTER_WITHOUT_GLPK
#include <dlfcn.h>
#endif

#include <cstdio>

namespace forms {

#ifndef LOGIC_TESTER_WITHOUT_GLPK
namespace {

// F is deduced from the field being filled, so the symbol is cast to the type glpk.h declares for
// it.
template <class F>
bool Find(void* library, const char* name, F& call) {
    call = reinterpret_cast<F>(dlsym(library, name));
    return call != nullptr;
}

std::optional<Glpk> Load() {
    // The library the program was built against, by its versioned name.
    void* library = dlopen(LOGIC_TESTER_GLPK_SONAME, RTLD_LAZY | RTLD_LOCAL);
    Glpk g{};
    // The chain stops at the first failure, a null library included, so dlerror below reports that
    // one.
    bool found = library && Find(library, "glp_term_out", g.term_out) && Find(library, "glp_create_prob", g.create_prob) &&
                 Find(library, "glp_delete_prob", g.delete_prob) && Find(library, "glp_set_obj_dir", g.set_obj_dir) &&
                 Find(library, "glp_add_cols", g.add_cols) && Find(library, "glp_set_col_kind", g.set_col_kind) &&
                 Find(library, "glp_add_rows", g.add_rows) && Find(library, "glp_set_row_bnds", g.set_row_bnds) &&
                 Find(library, "glp_load_matrix", g.load_matrix) && Find(library, "glp_init_iocp", g.init_iocp) &&
                 Find(library, "glp_intopt", g.intopt) && Find(library, "glp_mip_status", g.mip_status) &&
                 Find(library, "glp_mip_col_val", g.mip_col_val) && Find(library, "glp_set_obj_coef", g.set_obj_coef) &&
                 Find(library, "glp_set_mat_row", g.set_mat_row) && Find(library, "glp_free_env", g.free_env);
    if (found) return g;
    std::fprintf(stderr, "logic-tester: GLPK (%s) cannot be loaded, so minimal forms are not proven past a quick search: %s\n",
                 LOGIC_TESTER_GLPK_SONAME, dlerror());
    return std::nullopt;
}

}  // namespace
#endif

const Glpk* LoadGlpk() {
#ifdef LOGIC_TESTER_WITHOUT_GLPK
    return nullptr;
#else
    // Initialised on the first call only, and a failure is kept as well: later calls neither retry
    // nor print the message again.
    static const std::optional<Glpk> glpk = Load();
    return glpk ? &*glpk : nullptr;
#endif
}

}  // namespace forms
