# Writes the site's service worker (cmake -P): the cache is named by the project's version and
# a digest of the site's files, so that any change to the game makes a new cache, and the
# page itself is written into it.
#   -DTEMPLATE=sw.js.in -DOUTPUT=site/sw.js -DSITE=site -DVERSION=0.1 -DFILES=a,b,c
cmake_minimum_required(VERSION 3.20)
string(REPLACE "," ";" FILES "${FILES}")
set(_digests "")
set(_names "")
foreach(_name IN LISTS FILES)
  if(NOT EXISTS "${SITE}/${_name}")
    message(FATAL_ERROR "the site has no ${_name}")
  endif()
  file(SHA256 "${SITE}/${_name}" _digest)
  string(APPEND _digests "${_name} ${_digest}\n")
  if(_names)
    string(APPEND _names ", ")
  endif()
  string(APPEND _names "'${_name}'")
endforeach()
string(SHA256 _all "${_digests}")
string(SUBSTRING "${_all}" 0 12 _all)
set(PK_WEB_CACHE "pipkin-play-${VERSION}-${_all}")
set(PK_WEB_FILES "${_names}")
# The page goes into the worker as a JavaScript template literal.
file(READ "${SITE}/index.html" PK_WEB_PAGE)
string(REPLACE "\\" "\\\\" PK_WEB_PAGE "${PK_WEB_PAGE}")
string(REPLACE "`" "\\`" PK_WEB_PAGE "${PK_WEB_PAGE}")
string(REPLACE "\${" "\\\${" PK_WEB_PAGE "${PK_WEB_PAGE}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
