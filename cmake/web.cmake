# The web build (emscripten): the same engine and game libraries as the native build, the web
# front end, and the page. Configured by scripts/web.sh into build-web/.
#
# Header-only libraries come from the host's Debian packages, each folder linked on its own:
# the whole of /usr/include would put glibc's headers ahead of emscripten's libc.
set(_web_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${_web_headers})
foreach(dir glm fmt spdlog nlohmann CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "web build: /usr/include/${dir} is missing; run scripts/install-deps.sh")
  endif()
  if(NOT EXISTS ${_web_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${_web_headers}/${dir} SYMBOLIC)
  endif()
endforeach()

add_library(pl_web_headers INTERFACE)
target_include_directories(pl_web_headers SYSTEM INTERFACE ${_web_headers} ${_web_headers}/stb
                           ${PROJECT_SOURCE_DIR}/frontend/web/compat)
# Debian builds fmt and spdlog as shared libraries; here both are used as headers only.
target_compile_definitions(pl_web_headers INTERFACE FMT_HEADER_ONLY=1)
foreach(name glm::glm fmt::fmt spdlog::spdlog nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${name} ALIAS pl_web_headers)
endforeach()

# SQLite from its amalgamation (npm ci brings it inside better-sqlite3's sources). Single
# threaded, as the store is used from the main thread only.
set(PASSLINE_SQLITE_DIR ${PROJECT_SOURCE_DIR}/node_modules/better-sqlite3/deps/sqlite3
    CACHE PATH "folder holding sqlite3.c and sqlite3.h")
if(NOT EXISTS ${PASSLINE_SQLITE_DIR}/sqlite3.c)
  message(FATAL_ERROR "web build: no sqlite3.c in ${PASSLINE_SQLITE_DIR}; run `npm ci` in the project folder")
endif()
add_library(pl_sqlite STATIC ${PASSLINE_SQLITE_DIR}/sqlite3.c)
target_include_directories(pl_sqlite SYSTEM PUBLIC ${PASSLINE_SQLITE_DIR})
target_compile_definitions(pl_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0
                           SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_DEPRECATED)
target_compile_options(pl_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS pl_sqlite)

# Exceptions carry bad data (a broken settings or level file) to where it is reported.
add_compile_options(-fwasm-exceptions)
# The coroutine shim (frontend/web/compat) maps std onto this compiler's experimental names.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

include(cmake/modules.cmake)
set(PASSLINE_FRONTEND OFF)
add_subdirectory(platform)
include(cmake/game.cmake)
add_subdirectory(apps)
# The simulator and the window are native programs; the page needs only their shared layers.
foreach(t passline-sim passline)
  if(TARGET ${t})
    set_target_properties(${t} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endforeach()
add_subdirectory(frontend/web)
add_subdirectory(apps/passline-web)
