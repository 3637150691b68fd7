# Layers, lowest first. A library sees only its own folder and the folders below it: its
# include path is a folder of links made here (build/layers/NAME) instead of the source root,
# so an #include that runs up the order is "No such file" at compile time.
set(STREAMER_LAYERS platform core services shell progression broadcast audience game)

# The folders a layer may include from: itself and every layer below it.
function(streamer_layers_upto layer out)
  set(result "")
  foreach(l IN LISTS STREAMER_LAYERS)
    list(APPEND result ${l})
    if(l STREQUAL layer)
      set(${out} ${result} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "unknown layer ${layer}")
endfunction()

# streamer_include_farm(DIR "folders"): DIR gets one link per folder. platform/ is linked file
# by file so its back-end sub-folders (platform/sdl, platform/sqlite) stay out unless named.
function(streamer_include_farm dir folders)
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}/platform")
  foreach(f IN LISTS folders)
    if(f STREQUAL "platform")
      file(GLOB entries LIST_DIRECTORIES false CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/platform/*")
      foreach(e IN LISTS entries)
        get_filename_component(n "${e}" NAME)
        file(CREATE_LINK "${e}" "${dir}/platform/${n}" SYMBOLIC)
      endforeach()
    else()
      # A layer folder that does not exist yet is linked all the same, so it works once it appears.
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${f}" "${dir}/${f}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

# streamer_library(NAME "dirs" "deps" "visible folders"): the .cpp files directly inside each
# of dirs (sub-folders are separate libraries) as one static library. A folder that has no
# sources yet yields an interface library, so the layering can be declared before every
# layer exists.
function(streamer_library name dirs deps visible)
  set(srcs "")
  foreach(d IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${d}/*.cpp")
    list(APPEND srcs ${found})
  endforeach()
  set(farm "${CMAKE_BINARY_DIR}/layers/${name}")
  streamer_include_farm("${farm}" "${visible}")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${farm}")
    target_link_libraries(${name} PUBLIC ${deps})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${farm}")
    target_link_libraries(${name} INTERFACE ${deps})
  endif()
endfunction()

# streamer_layer(LAYER below): the library streamer_LAYER over the folder LAYER, linked to the
# library of the layer below it.
function(streamer_layer layer below)
  streamer_layers_upto(${layer} visible)
  streamer_library(streamer_${layer} ${layer} "${below}" "${visible}")
endfunction()

# streamer_test(NAME folder deps "visible folders"): one GoogleTest executable per test
# folder; it sees the tests/ tree and the named folders only.
function(streamer_test name dir deps visible)
  file(GLOB srcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  set(farm "${CMAKE_BINARY_DIR}/layers/${name}")
  streamer_include_farm("${farm}" "${visible};tests")
  add_executable(${name} ${srcs})
  target_include_directories(${name} BEFORE PRIVATE "${farm}")
  target_link_libraries(${name} PRIVATE ${deps} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE STREAMER_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# One CTest per pair of layers: a source of the lower layer that includes a header of a higher
# one must not compile. The compiler is run directly on a one-line file with the lower
# library's include path; the test passes only on the missing-file error (GCC's or clang's words).
function(streamer_layer_probes)
  set(probes "${CMAKE_BINARY_DIR}/layers/probes")
  file(REMOVE_RECURSE "${probes}")
  file(MAKE_DIRECTORY "${probes}")
  set(lower "")
  foreach(high IN LISTS STREAMER_LAYERS)
    file(GLOB headers "${PROJECT_SOURCE_DIR}/${high}/*.h")
    if(headers AND lower)
      list(GET headers 0 h)
      get_filename_component(hn "${h}" NAME)
      foreach(low IN LISTS lower)
        set(src "${probes}/${low}_includes_${high}.cpp")
        file(WRITE "${src}" "#include \"${high}/${hn}\"\n")
        add_test(NAME layering.${low}_cannot_include_${high}
                 COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
                         -I "${CMAKE_BINARY_DIR}/layers/streamer_${low}" "${src}")
        set_tests_properties(layering.${low}_cannot_include_${high} PROPERTIES
                             PASS_REGULAR_EXPRESSION "${high}/${hn}: No such file;'${high}/${hn}' file not found")
      endforeach()
    endif()
    list(APPEND lower ${high})
  endforeach()
endfunction()
