# The data layer's folders are layers: a file includes headers of its own folder and of the folders
# listed before it, never of one listed after. Run as
#   cmake -DAPPDATA_DIR=<src/appdata> -P AppDataLayers.cmake
# and fails naming every include that points upwards, and every source outside the layers.

set(layers support bean cache cache/db net rules)

get_filename_component(APPDATA_DIR "${APPDATA_DIR}" ABSOLUTE)
if(NOT IS_DIRECTORY "${APPDATA_DIR}")
  message(FATAL_ERROR "no data layer folder at '${APPDATA_DIR}'")
endif()

# Each header's layer, by its bare name (the includes name headers without their folder).
set(index 0)
foreach(layer IN LISTS layers)
  file(GLOB headers RELATIVE "${APPDATA_DIR}/${layer}" "${APPDATA_DIR}/${layer}/*.h")
  foreach(header IN LISTS headers)
    if(DEFINED layer_of_${header})
      message(FATAL_ERROR "${header} is in two layers: ${layer_of_${header}} and ${layer}")
    endif()
    set(layer_of_${header} ${layer})
    set(rank_of_${header} ${index})
  endforeach()
  math(EXPR index "${index} + 1")
endforeach()

set(faults "")
file(GLOB_RECURSE sources RELATIVE "${APPDATA_DIR}" "${APPDATA_DIR}/*.h" "${APPDATA_DIR}/*.cpp")
if(NOT sources)
  message(FATAL_ERROR "no sources found under '${APPDATA_DIR}'")
endif()
foreach(source IN LISTS sources)
  get_filename_component(folder "${source}" DIRECTORY)
  list(FIND layers "${folder}" rank)
  if(rank LESS 0)
    list(APPEND faults "${source}: not in a layer folder (${layers})")
    continue()
  endif()
  file(STRINGS "${APPDATA_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    if(DEFINED rank_of_${header} AND rank_of_${header} GREATER rank)
      list(APPEND faults "${source} includes ${header} of ${layer_of_${header}}/, a layer above ${folder}/")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "The data layer's includes point upwards:\n  ${listed}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files of the data layer include only their own layer and those below")
