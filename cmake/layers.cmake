# Include folders per layer: a layer's target sees the source folders of its own layer (as
# links in build/layers/<layer>/) and, through the targets it links, those of the layers below;
# never one above. An upward include does not compile, and tests/architecture/LayeringTest.cpp
# checks the same table in the sources (docs/architecture.md).
function(snoozle_layer_folders target layer)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    # A folder still to come gets its link at the configure run that finds its first source.
    if(EXISTS ${CMAKE_SOURCE_DIR}/src/${folder} AND NOT IS_SYMLINK ${root}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
