# Included by the `web` preset right after the top-level project(): points the top-level
# find_package calls at the wasm libraries of scripts/build-web-deps.sh, turns exceptions on
# for every target, and adds web/ (the page and the site folder).
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "web_project.cmake belongs to the emscripten toolchain of the web preset")
endif()
if(NOT PIPKIN_WEB_DEPS_PREFIX)
  message(FATAL_ERROR "configure with scripts/build-web.sh, which passes -DPIPKIN_WEB_DEPS_PREFIX")
endif()

include("${PIPKIN_WEB_DEPS_PREFIX}/pipkin-web-deps.cmake")

# Box2D's package file and SQLite's header and archive are found in the prefix.
list(APPEND CMAKE_FIND_ROOT_PATH "${PIPKIN_WEB_DEPS_PREFIX}")

# Layout faults are exceptions: every object file and the link need them switched on, or
# emscripten turns each throw into an abort.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13 has only <experimental/coroutine>, which engine/coro.h falls back to on purpose;
# clang 14 warns about every co_await through it.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Clang's -Wextra guesses that two adjacent literals in an array of SQL texts lack a comma;
# GCC has no such warning and the concatenation is meant. It must follow -Wextra, which
# pk_flags (defined later by the top-level file) adds, hence a deferred call.
cmake_language(DEFER CALL target_compile_options pk_flags INTERFACE -Wno-string-concatenation)

# nlohmann-json is header-only, so the host's copy serves, but its package file would put all
# of /usr/include on the wasm include path, where glibc's headers shadow emscripten's libc.
# Expose its one folder instead, through a package file of our own.
set(_pk_json_dir "${CMAKE_BINARY_DIR}/web-host-json")
file(MAKE_DIRECTORY "${_pk_json_dir}/include")
file(CREATE_LINK /usr/include/nlohmann "${_pk_json_dir}/include/nlohmann" SYMBOLIC)
configure_file(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake
  "${_pk_json_dir}/nlohmann_jsonConfigVersion.cmake" COPYONLY)
# The target is made here, global, so that web/ (added below, before the top-level
# find_package) sees it too; the package file only has to be found.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_pk_json_dir}/include")
file(WRITE "${_pk_json_dir}/nlohmann_jsonConfig.cmake"
  "# nlohmann_json::nlohmann_json is defined by web/web_project.cmake.\n")
set(nlohmann_json_DIR "${_pk_json_dir}" CACHE PATH "nlohmann-json for the wasm build" FORCE)
unset(_pk_json_dir)

# The site's targets name pk_app before the top-level file defines it; CMake resolves target
# names when it generates, so the order does not matter.
add_subdirectory("${CMAKE_CURRENT_LIST_DIR}" "${CMAKE_BINARY_DIR}/web")
