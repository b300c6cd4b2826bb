# After the pure rooms in the WebAssembly build: the calls the page makes, and the rooms' tests.
add_subdirectory(web)

# The pure rooms' tests, as WebAssembly under Node, with the host's files (the course, the
# test data) read through Node.
enable_testing()
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
add_library(GTest::gtest_main ALIAS gtest_main)
add_library(GTest::gtest ALIAS gtest)
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch --stack-size=8000)
add_link_options(-sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8MB -sEXIT_RUNTIME=1)
include(GoogleTest)
set(LOGIC_TESTER_PURE_TESTS_ONLY ON)
add_subdirectory(tests)
