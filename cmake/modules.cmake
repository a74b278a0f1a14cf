# One static library per folder: every .cpp of the folder is part of it, so adding a file
# needs no edit here. Headers are included from the project root ("platform/core/engine.h");
# the links declared here are the modules a folder may include (checked by build.includes).
function(passline_module target dir)
  file(GLOB _sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(_sources)
    add_library(${target} STATIC ${_sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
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

# A GoogleTest executable from every .cpp of a test folder, registered with CTest.
function(passline_test target dir)
  file(GLOB _sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${target} ${_sources})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE PASSLINE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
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

# Writes the modules and their links, and registers the test that fails when a file includes
# a header of a module its own module does not link (cmake/check_includes.cmake). Call it
# last, once every module is declared.
function(passline_include_check)
  get_property(_lines GLOBAL PROPERTY PASSLINE_MODULE_LINES)
  string(REPLACE ";" "\n" _text "${_lines}")
  file(WRITE ${PROJECT_BINARY_DIR}/module_links.txt "${_text}\n")
  if(PASSLINE_TESTS)
    add_test(NAME build.includes
             COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/module_links.txt -DROOT=${PROJECT_SOURCE_DIR}
                     -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake)
  endif()
endfunction()
