# The UI's font atlas, baked once when the program is built (frontend/bake/font_atlas_bake.cpp)
# and compiled into `library`, so that a start need not bake it. `runtime` is the library the
# baking tool's logging comes from. After them, the regular and bold font files to bake, when
# they are not the installed ones. A program that finds those very files uses the atlas; one
# that finds no font file at all (the web page ships none) uses it as it is; other fonts are
# baked at start-up. On the web the tool runs under node, as emscripten's cross-compiling
# emulator.
function(passline_font_atlas library runtime)
  set(_src ${PROJECT_SOURCE_DIR}/frontend)
  add_executable(font_atlas_bake ${_src}/bake/font_atlas_bake.cpp ${_src}/bake/no_built_in_atlas.cpp
                                 ${_src}/font_atlas.cpp ${_src}/font_atlas_file.cpp ${_src}/stb_impl.cpp)
  target_include_directories(font_atlas_bake PRIVATE ${PROJECT_SOURCE_DIR})
  target_include_directories(font_atlas_bake SYSTEM PRIVATE /usr/include/stb)
  target_link_libraries(font_atlas_bake PRIVATE ${runtime})
  if(EMSCRIPTEN)
    target_link_options(font_atlas_bake PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
                                        -sWASM_ASYNC_COMPILATION=0)
  endif()
  set(_fonts ${ARGN})
  if(NOT _fonts)
    foreach(face DejaVuSans DejaVuSans-Bold)
      if(EXISTS /usr/share/fonts/truetype/dejavu/${face}.ttf)
        list(APPEND _fonts /usr/share/fonts/truetype/dejavu/${face}.ttf)
      endif()
    endforeach()
  endif()
  set(_args)
  if(ARGN)
    set(_args ${ARGN})
  endif()
  set(_out ${CMAKE_BINARY_DIR}/generated/font_atlas_built_in.cpp)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
  add_custom_command(OUTPUT ${_out}
    COMMAND font_atlas_bake ${_out} ${_args}
    DEPENDS font_atlas_bake ${_fonts}
    COMMENT "Baking the font atlas"
    VERBATIM)
  target_sources(${library} PRIVATE ${_out})
endfunction()
