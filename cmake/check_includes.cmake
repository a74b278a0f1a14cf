# Fails when a file of a module includes a header of another module that it does not link.
# Run by CTest (test "build.includes") with -DMANIFEST=<module_links.txt> -DROOT=<source dir>.
# The manifest, written at configure time by passline_module(), holds one line per module:
#   <target>|<folder>|<declared links, ;-separated>|<the CMake file that declares it>
# A module may include its own headers and those of every module it reaches through its
# declared links (links are public, so they pass on).
# One more line, "order|<folder>,<folder>,…", lists the game's folders from the bottom up: a
# file of one of them may include only its own folder's headers and those of folders below
# it (docs/architecture.md). -DDEBTS=<file> names the includes against that order that are
# still accepted (see cmake/include_order_debts.txt); an entry whose include has gone fails
# the check too, so that the list only shrinks.
cmake_minimum_required(VERSION 3.25)

file(STRINGS "${MANIFEST}" _lines)
set(_targets)
set(_order)
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^order\\|(.*)$")
    string(REPLACE "," ";" _order "${CMAKE_MATCH_1}")
    continue()
  endif()
  string(REPLACE "|" ";" _parts "${_line}")
  list(GET _parts 0 _t)
  list(GET _parts 1 _dir)
  list(GET _parts 2 _links)
  list(GET _parts 3 _where)
  string(REPLACE "," ";" _links "${_links}")
  list(APPEND _targets ${_t})
  set(_dir_${_t} "${_dir}")
  set(_links_${_t} "${_links}")
  set(_where_${_t} "${_where}")
  if(NOT _dir STREQUAL "-")  # "-": a group of modules, with no folder of its own
    set(_owner_${_dir} ${_t})
  endif()
endforeach()

# Every module a target reaches through its links, itself included.
function(_reach target out)
  set(_seen ${target})
  set(_todo ${target})
  while(_todo)
    list(POP_FRONT _todo _t)
    foreach(_l IN LISTS _links_${_t})
      if(DEFINED _dir_${_l} AND NOT _l IN_LIST _seen)
        list(APPEND _seen ${_l})
        list(APPEND _todo ${_l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${_seen} PARENT_SCOPE)
endfunction()

# The rank of each ordered folder, from 0 at the bottom.
set(_rank 0)
foreach(_dir IN LISTS _order)
  set(_rank_${_dir} ${_rank})
  math(EXPR _rank "${_rank} + 1")
endforeach()
string(REPLACE ";" " < " _order_text "${_order}")

# The accepted includes against the order: "<file> <header>" per line, # for comments.
set(_debts)
if(DEFINED DEBTS)
  file(STRINGS "${DEBTS}" _debt_lines REGEX "^[^#]")
  foreach(_d IN LISTS _debt_lines)
    string(STRIP "${_d}" _d)
    if(_d)
      list(APPEND _debts "${_d}")
    endif()
  endforeach()
endif()
set(_debts_met)

set(_problems 0)
foreach(_t IN LISTS _targets)
  if(_dir_${_t} STREQUAL "-")
    continue()
  endif()
  _reach(${_t} _reached)
  file(GLOB _files "${ROOT}/${_dir_${_t}}/*.h" "${ROOT}/${_dir_${_t}}/*.cpp")
  foreach(_f IN LISTS _files)
    file(STRINGS "${_f}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(_inc IN LISTS _includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" _path "${_inc}")
      get_filename_component(_incdir "${_path}" DIRECTORY)
      set(_from ${_dir_${_t}})
      if(DEFINED _rank_${_from} AND DEFINED _rank_${_incdir} AND _rank_${_incdir} GREATER _rank_${_from})
        file(RELATIVE_PATH _rel "${ROOT}" "${_f}")
        if("${_rel} ${_path}" IN_LIST _debts)
          list(APPEND _debts_met "${_rel} ${_path}")
        else()
          # On one line, unwrapped, so that it can be searched for.
          message("error: ${_rel} includes \"${_path}\", but ${_incdir}/ is above ${_from}/ in the game's folder "
                             "order (${_order_text}; docs/architecture.md): a folder includes only the folders "
                             "below it. Raise a game event or call an interface that ${_from}/ declares.")
          math(EXPR _problems "${_problems} + 1")
        endif()
      endif()
      if(NOT DEFINED _owner_${_incdir})
        continue()  # not a module's header (the tests', the apps', a system header)
      endif()
      set(_owner ${_owner_${_incdir}})
      if(NOT _owner IN_LIST _reached)
        file(RELATIVE_PATH _rel "${ROOT}" "${_f}")
        message(SEND_ERROR "${_rel} includes \"${_path}\" of ${_owner}, which ${_t} does not link: "
                           "add ${_owner} to the links of ${_t} in ${_where_${_t}}")
        math(EXPR _problems "${_problems} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
foreach(_d IN LISTS _debts)
  if(NOT _d IN_LIST _debts_met)
    message(SEND_ERROR "${DEBTS} lists \"${_d}\", an include against the folder order that is no longer "
                       "there: remove the line")
    math(EXPR _problems "${_problems} + 1")
  endif()
endforeach()
if(_problems GREATER 0)
  message(FATAL_ERROR "${_problems} include(s) against the module links or the folder order")
endif()
list(LENGTH _targets _n)
list(LENGTH _debts_met _nd)
message(STATUS "includes checked: ${_n} modules, every include of a module's header is linked and follows the "
               "folder order (${_nd} listed include(s) against it still to remove)")
