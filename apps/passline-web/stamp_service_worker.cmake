# Writes sw.js into the page folder with the hash of the files it caches as its version, so a
# new build replaces the cached page on the next visit and an unchanged one keeps it.
set(_hash "")
foreach(f index.html passline.js passline.wasm passline.data manifest.webmanifest)
  if(EXISTS ${PAGE}/${f})
    file(SHA256 ${PAGE}/${f} _h)
    string(APPEND _hash ${_h})
  endif()
endforeach()
string(SHA256 _version "${_hash}")
string(SUBSTRING ${_version} 0 16 _version)
file(READ ${TEMPLATE} _sw)
string(REPLACE "@PAGE_VERSION@" ${_version} _sw "${_sw}")
file(WRITE ${PAGE}/sw.js "${_sw}")
