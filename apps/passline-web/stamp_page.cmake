# Writes the two files of the page that name the others: index.html, with the size of each
# file its loading bar counts, and sw.js, with the list of the files it caches (FILES) and,
# as its version, the hash of those, of the files shipped beside them (EXTRA) and of its own
# text, so that a new build of any of them replaces the cached page and an unchanged build
# keeps it.
#   cmake -DPAGE=dir -DSOURCE=apps/passline-web -DFILES="index.html;..." -DEXTRA="..." -P stamp_page.cmake
set(_sizes "")
foreach(f passline.js passline.wasm passline.data)
  file(SIZE ${PAGE}/${f} _size)
  string(APPEND _sizes "${_sep}'${f}': ${_size}")
  set(_sep ", ")
endforeach()
file(READ ${SOURCE}/index.html _index)
string(REPLACE "@PAGE_SIZES@" "{ ${_sizes} }" _index "${_index}")
file(WRITE ${PAGE}/index.html.new "${_index}")
# Rewritten only when it changed, so that an unchanged build keeps its file dates.
file(COPY_FILE ${PAGE}/index.html.new ${PAGE}/index.html ONLY_IF_DIFFERENT)
file(REMOVE ${PAGE}/index.html.new)

file(READ ${SOURCE}/sw.js _sw)
string(SHA256 _hash "${_sw}")
set(_list "'./'")
foreach(f ${FILES})
  if(NOT EXISTS ${PAGE}/${f})
    message(FATAL_ERROR "stamp_page: ${PAGE}/${f} is missing; the page would not start offline")
  endif()
  file(SHA256 ${PAGE}/${f} _h)
  string(APPEND _hash ${_h})
  string(APPEND _list ", '${f}'")
endforeach()
foreach(f ${EXTRA})
  file(SHA256 ${PAGE}/${f} _h)
  string(APPEND _hash ${_h})
endforeach()
string(SHA256 _version "${_hash}")
string(SUBSTRING ${_version} 0 16 _version)
string(REPLACE "@PAGE_VERSION@" ${_version} _sw "${_sw}")
string(REPLACE "@PAGE_FILES@" "${_list}" _sw "${_sw}")
file(WRITE ${PAGE}/sw.js.new "${_sw}")
file(COPY_FILE ${PAGE}/sw.js.new ${PAGE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${PAGE}/sw.js.new)
