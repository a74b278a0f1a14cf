# Precompiled headers: the standard and third-party headers that most files include, parsed
# once for all the libraries and once for all the test programs instead of once per file
# (about a third of a clean build's CPU time). Sources still include what they use: the web
# build, which goes without, and -DPASSLINE_PCH=OFF check that they do.
if(EMSCRIPTEN)
  set(_pch_default OFF)
else()
  set(_pch_default ON)
endif()
option(PASSLINE_PCH "Precompile the common standard and third-party headers" ${_pch_default})
set(PASSLINE_PCH_HEADERS
    <algorithm> <array> <chrono> <cmath> <coroutine> <cstdint> <cstring> <functional> <memory>
    <optional> <sstream> <string> <string_view> <unordered_map> <utility> <variant> <vector>
    <fmt/core.h>
    # glm as the engine configures it
    "${PROJECT_SOURCE_DIR}/platform/core/math.h")

# Gives `target` the precompiled headers of its kind (lib or test), built once per kind by a
# target of their own with only the flags every user of the kind has (GCC refuses a header
# built with a macro that the file using it does not define).
function(passline_pch target kind)
  if(NOT PASSLINE_PCH)
    return()
  endif()
  set(_donor passline_pch_${kind})
  if(NOT TARGET ${_donor})
    set(_empty ${PROJECT_BINARY_DIR}/${_donor}.cpp)
    if(NOT EXISTS ${_empty})
      file(WRITE ${_empty} "// the precompiled headers' own unit\n")
    endif()
    add_library(${_donor} OBJECT ${_empty})
    target_include_directories(${_donor} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${_donor} PRIVATE glm::glm fmt::fmt ${ARGN})
    set(_headers ${PASSLINE_PCH_HEADERS})
    if(kind STREQUAL "test")
      list(APPEND _headers <gtest/gtest.h> <filesystem> <map> <set>)
      passline_test_options(${_donor})
    endif()
    target_precompile_headers(${_donor} PRIVATE ${_headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${_donor})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 forgets that a precompiled header's code is a system header's when it warns after
    # inlining, and reports its known false positives in libstdc++'s std::string code. A build
    # with -DPASSLINE_PCH=OFF still has these warnings.
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()

# One static library per folder: every .cpp of the folder is part of it, so adding a file
# needs no edit here. Headers are included from the project root ("platform/core/engine.h");
# the links declared here are the modules a folder may include (checked by build.includes).
function(passline_module target dir)
  file(GLOB _sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(_sources)
    add_library(${target} STATIC ${_sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    passline_pch(${target} lib)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
  if(ARGN)
    if(_sources)
      target_link_libraries(${target} PUBLIC ${ARGN})
    else()
      target_link_libraries(${target} INTERFACE ${ARGN})
    endif()
  endif()
  passline_note_module(${target} ${dir} ${ARGN})
endfunction()

# The tests' own code is built with -O1 and line tables only (the libraries they test keep
# -O2 and full debug information): a failure, a crash or a sanitizer report still names the
# test's file and line, and the test programs build in half the time.
function(passline_test_options target)
  if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    target_compile_options(${target} PRIVATE -O1 -g1)
  endif()
endfunction()

# A GoogleTest executable from every .cpp of a test folder, registered with CTest.
function(passline_test target dir)
  file(GLOB _sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${target} ${_sources})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE PASSLINE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  passline_test_options(${target})
  passline_pch(${target} test GTest::gtest)
  gtest_discover_tests(${target} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# Every module and its declared links, for the include check (see passline_include_check).
function(passline_note_module target dir)
  string(REPLACE ";" "," _links "${ARGN}")
  file(RELATIVE_PATH _where ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_FILE})
  set_property(GLOBAL APPEND PROPERTY PASSLINE_MODULE_LINES "${target}|${dir}|${_links}|${_where}")
endfunction()

# A library that stands for several modules, with no sources of its own.
function(passline_group target)
  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE ${ARGN})
  passline_note_module(${target} - ${ARGN})
endfunction()

# The game's folders from the bottom up: a file includes only its own folder and those below
# it (docs/architecture.md; checked by build.includes). `debts` names the file of includes
# against the order still accepted while they are removed.
function(passline_folder_order debts)
  set_property(GLOBAL PROPERTY PASSLINE_FOLDER_ORDER ${ARGN})
  set_property(GLOBAL PROPERTY PASSLINE_ORDER_DEBTS ${PROJECT_SOURCE_DIR}/${debts})
endfunction()

# Writes the modules and their links, and registers the test that fails when a file includes
# a header of a module its own module does not link, or of a folder above its own in the
# folder order (cmake/check_includes.cmake); and the test that shows the order check failing
# on a planted include of a higher folder. Call it last, once every module is declared.
function(passline_include_check)
  get_property(_lines GLOBAL PROPERTY PASSLINE_MODULE_LINES)
  get_property(_order GLOBAL PROPERTY PASSLINE_FOLDER_ORDER)
  get_property(_debts GLOBAL PROPERTY PASSLINE_ORDER_DEBTS)
  string(REPLACE ";" "\n" _text "${_lines}")
  string(REPLACE ";" "," _order "${_order}")
  file(WRITE ${PROJECT_BINARY_DIR}/module_links.txt "${_text}\norder|${_order}\n")
  if(PASSLINE_TESTS)
    set(_debt_arg)
    if(_debts)
      set(_debt_arg -DDEBTS=${_debts})
    endif()
    add_test(NAME build.includes
             COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/module_links.txt -DROOT=${PROJECT_SOURCE_DIR}
                     ${_debt_arg} -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake)
    # A tree of two ordered folders whose lower one includes the higher one's header.
    set(_fixture ${PROJECT_SOURCE_DIR}/tests/fixtures/include_order)
    add_test(NAME build.includes_refuses_back_include
             COMMAND ${CMAKE_COMMAND} -DMANIFEST=${_fixture}/module_links.txt -DROOT=${_fixture}
                     -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake)
    set_tests_properties(build.includes_refuses_back_include PROPERTIES
      PASS_REGULAR_EXPRESSION "model/wallet.cpp includes \"match/referee.h\", but match/ is above model/ in the game's folder order \\(model < match")
  endif()
endfunction()
