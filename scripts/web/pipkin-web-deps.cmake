# The game's libraries built for WebAssembly by scripts/build-web-deps.sh, for a project
# configured with `emcmake cmake -DPIPKIN_WEB_DEPS_PREFIX=<prefix>` that include()s this file.
# The build script copies this file into the prefix; every path here is relative to it.
#
# Gives:
#   pk_web::SDL2 pk_web::SDL2_image pk_web::SDL2_mixer pk_web::SDL2_ttf pk_web::freetype
#   pk_web::harfbuzz pk_web::png pk_web::z pk_web::box2d pk_web::sqlite3
#                              imported static libraries, each knowing what it needs
#   pk_web::deps               all of them plus the link options below (link just this)
#   PK_WEB_INCLUDE_DIRS        <prefix>/include (include SDL as <SDL2/SDL.h>)
#   PK_WEB_<NAME>_LIBRARY      full path of each static library
#   PK_WEB_SDL2_LIBS           the SDL2 stack as full paths, in link order
#   PK_WEB_LIBS                everything as full paths, in link order
#   PK_WEB_COMPILE_OPTIONS     options every translation unit needs (-fexceptions)
#   PK_WEB_LINK_OPTIONS        options the final link needs (emcc reads part of them from
#                              <prefix>/pipkin-web-link.rsp)

if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "pipkin-web-deps.cmake: configure with emcmake cmake")
endif()

get_filename_component(_pk_web_prefix "${CMAKE_CURRENT_LIST_DIR}" ABSOLUTE)
if(NOT DEFINED PIPKIN_WEB_DEPS_PREFIX)
    set(PIPKIN_WEB_DEPS_PREFIX "${_pk_web_prefix}")
endif()

set(PK_WEB_INCLUDE_DIRS "${_pk_web_prefix}/include")

# Name used in targets and variables → file name under lib/, dependents before their
# dependencies (the order a static link wants).
set(_pk_web_libs
    SDL2_ttf:SDL2_ttf SDL2_image:SDL2_image SDL2_mixer:SDL2_mixer
    harfbuzz:harfbuzz freetype:freetype png:png16 z:z SDL2:SDL2
    box2d:box2d sqlite3:sqlite3)

set(PK_WEB_LIBS "")
foreach(_pk_entry IN LISTS _pk_web_libs)
    string(REPLACE ":" ";" _pk_pair "${_pk_entry}")
    list(GET _pk_pair 0 _pk_name)
    list(GET _pk_pair 1 _pk_file)
    set(_pk_path "${_pk_web_prefix}/lib/lib${_pk_file}.a")
    if(NOT EXISTS "${_pk_path}")
        message(FATAL_ERROR "pipkin-web-deps.cmake: missing ${_pk_path}")
    endif()
    string(TOUPPER "${_pk_name}" _pk_upper)
    set(PK_WEB_${_pk_upper}_LIBRARY "${_pk_path}")
    list(APPEND PK_WEB_LIBS "${_pk_path}")
    if(NOT TARGET pk_web::${_pk_name})
        add_library(pk_web::${_pk_name} STATIC IMPORTED)
        set_target_properties(pk_web::${_pk_name} PROPERTIES
            IMPORTED_LOCATION "${_pk_path}"
            INTERFACE_INCLUDE_DIRECTORIES "${PK_WEB_INCLUDE_DIRS}")
    endif()
endforeach()

set(PK_WEB_SDL2_LIBS
    "${PK_WEB_SDL2_TTF_LIBRARY}" "${PK_WEB_SDL2_IMAGE_LIBRARY}" "${PK_WEB_SDL2_MIXER_LIBRARY}"
    "${PK_WEB_HARFBUZZ_LIBRARY}" "${PK_WEB_FREETYPE_LIBRARY}" "${PK_WEB_PNG_LIBRARY}"
    "${PK_WEB_Z_LIBRARY}" "${PK_WEB_SDL2_LIBRARY}")

set_target_properties(pk_web::SDL2_ttf PROPERTIES
    INTERFACE_LINK_LIBRARIES "pk_web::harfbuzz;pk_web::freetype;pk_web::SDL2")
set_target_properties(pk_web::SDL2_image PROPERTIES
    INTERFACE_LINK_LIBRARIES "pk_web::png;pk_web::SDL2")
set_target_properties(pk_web::SDL2_mixer PROPERTIES
    INTERFACE_LINK_LIBRARIES "pk_web::SDL2")
set_target_properties(pk_web::harfbuzz PROPERTIES
    INTERFACE_LINK_LIBRARIES "pk_web::freetype")
set_target_properties(pk_web::freetype PROPERTIES
    INTERFACE_LINK_LIBRARIES "pk_web::png;pk_web::z")
set_target_properties(pk_web::png PROPERTIES
    INTERFACE_LINK_LIBRARIES "pk_web::z")

# -fexceptions on both sides: the engine reports layout faults as exceptions, and emscripten
# drops exception support from any object or link that lacks it.
set(PK_WEB_COMPILE_OPTIONS -fexceptions)
# pipkin-web-link.rsp asks emcc for the JS helpers SDL's audio driver calls at run time
# ($autoResumeAudioContext, $dynCall); without them opening audio fails in the page. They sit
# in a response file because CMake's Makefile link scripts mangle a "$" in a link option.
set(PK_WEB_LINK_OPTIONS
    -fexceptions
    "@${_pk_web_prefix}/pipkin-web-link.rsp"
    -sALLOW_MEMORY_GROWTH=1)

if(NOT TARGET pk_web::deps)
    add_library(pk_web::deps INTERFACE IMPORTED)
    set_target_properties(pk_web::deps PROPERTIES
        INTERFACE_LINK_LIBRARIES
            "pk_web::SDL2_ttf;pk_web::SDL2_image;pk_web::SDL2_mixer;pk_web::box2d;pk_web::sqlite3"
        INTERFACE_COMPILE_OPTIONS "${PK_WEB_COMPILE_OPTIONS}"
        INTERFACE_LINK_OPTIONS "${PK_WEB_LINK_OPTIONS}")
endif()

unset(_pk_web_libs)
unset(_pk_entry)
unset(_pk_pair)
unset(_pk_name)
unset(_pk_file)
unset(_pk_path)
unset(_pk_upper)
