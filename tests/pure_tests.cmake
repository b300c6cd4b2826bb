# The pure rooms' tests: built for the desktop and, as WebAssembly, for the page's engine.
# The pure core: no Qt at all.
add_executable(logic_tests logic/truth_functions_test.cpp logic/formulas_test.cpp logic/formula_parser_test.cpp
  logic/truth_table_test.cpp logic/verdict_test.cpp logic/clause_shape_test.cpp logic/table_writer_test.cpp logic/safe_text_test.cpp
  logic/entailment_test.cpp logic/clause_text_test.cpp)
target_link_libraries(logic_tests PRIVATE logic GTest::gtest_main)
gtest_discover_tests(logic_tests NO_PRETTY_VALUES PROPERTIES TIMEOUT 120)

# Normal and minimal forms.
add_executable(forms_tests forms/normal_forms_test.cpp forms/heuristic_cover_test.cpp forms/karnaugh_layout_test.cpp)
target_link_libraries(forms_tests PRIVATE forms GTest::gtest_main)
gtest_discover_tests(forms_tests NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)

# Practice: sheets, answers files, grading, variants.
add_executable(practice_tests practice/sheet_test.cpp practice/symbolize_test.cpp practice/grading_test.cpp practice/answers_file_test.cpp
  practice/variant_test.cpp practice/proof_grading_test.cpp practice/tree_grading_test.cpp
  practice/answers_reader_test.cpp practice/answers_by_tree.cpp practice/first_order_sheet_test.cpp practice/first_order_symbolize_property_test.cpp)
target_link_libraries(practice_tests PRIVATE practice nlohmann_json::nlohmann_json GTest::gtest_main)
gtest_discover_tests(practice_tests NO_PRETTY_VALUES PROPERTIES TIMEOUT 120)

# Proofs: the reader, rule sets, the checker and its hints, against the solver.
add_executable(proofs_tests proofs/proof_text_test.cpp proofs/rule_set_test.cpp proofs/proof_checker_test.cpp
  proofs/proof_property_test.cpp proofs/first_order_proof_test.cpp)
target_link_libraries(proofs_tests PRIVATE proofs GTest::gtest_main)
gtest_discover_tests(proofs_tests NO_PRETTY_VALUES PROPERTIES TIMEOUT 120)

add_executable(trees_tests trees/tree_text_test.cpp trees/tree_rules_test.cpp trees/tree_checker_test.cpp trees/tree_property_test.cpp)
target_link_libraries(trees_tests PRIVATE trees GTest::gtest_main)
gtest_discover_tests(trees_tests NO_PRETTY_VALUES PROPERTIES TIMEOUT 120)


# First-order logic: the language, interpretations and the model search.
add_executable(models_tests models/first_order_test.cpp models/interpretation_test.cpp models/first_order_tree_check_test.cpp)
target_link_libraries(models_tests PRIVATE models GTest::gtest_main)
gtest_discover_tests(models_tests NO_PRETTY_VALUES PROPERTIES TIMEOUT 120)
