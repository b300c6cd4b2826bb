# The WebAssembly build's set-up (emcmake cmake -S . -B build-web), before the pure rooms. No
# Qt and no GLPK: the page's minimal forms are the program's own search. CaDiCaL is built from the source of the version the
# desktop links (scripts/cadical-source.sh), and the header-only libraries are taken from
# the system by themselves, not its whole include folder.
# The engine reports bad input by exceptions: they are caught, not ignored as emscripten's
# default has it.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The page fetches the engine: our own code is built for size (a quarter less to load), the
# solver below for speed, and the whole linked as one (what no call reaches goes: 13 % less).
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-Oz")
add_compile_options(-flto)
add_link_options(-flto)

set(CADICAL_SOURCE_DIR "" CACHE PATH "CaDiCaL's unpacked source")
if(NOT EXISTS "${CADICAL_SOURCE_DIR}/src/cadical.hpp")
  message(FATAL_ERROR "CADICAL_SOURCE_DIR must name CaDiCaL's source (scripts/cadical-source.sh unpacks it)")
endif()
file(READ ${CADICAL_SOURCE_DIR}/VERSION CADICAL_VERSION)
string(STRIP "${CADICAL_VERSION}" CADICAL_VERSION)
file(GLOB CADICAL_SOURCES ${CADICAL_SOURCE_DIR}/src/*.cpp)
list(FILTER CADICAL_SOURCES EXCLUDE REGEX "/(cadical|mobical)\\.cpp$")
add_library(cadical STATIC ${CADICAL_SOURCES})
target_compile_definitions(cadical PRIVATE NBUILD NDEBUG VERSION="${CADICAL_VERSION}")
target_compile_options(cadical PRIVATE -O3 -w)
set(CADICAL_LIBRARY cadical)
set(CADICAL_INCLUDE_DIR ${CADICAL_SOURCE_DIR}/src)

set(SYSTEM_HEADERS ${PROJECT_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${SYSTEM_HEADERS})
file(COPY /usr/include/nlohmann DESTINATION ${SYSTEM_HEADERS})
file(COPY /usr/include/glpk.h DESTINATION ${SYSTEM_HEADERS})
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${SYSTEM_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
set(GLPK_INCLUDE_DIR ${SYSTEM_HEADERS})
