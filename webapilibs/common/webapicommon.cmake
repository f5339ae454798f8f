# The machinery the three web-API libraries are built from. Included by each library folder;
# the first one defines the target. Its symbols stay hidden inside the shared libraries.
if(NOT TARGET quarn_webapi_common)
  file(GLOB webapi_common_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
  add_library(quarn_webapi_common STATIC ${webapi_common_sources})
  target_include_directories(quarn_webapi_common PUBLIC ${CMAKE_SOURCE_DIR} PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(quarn_webapi_common PUBLIC hvcurl hvencrypt quarn_programfile RapidJSON::RapidJSON)
  set_target_properties(quarn_webapi_common PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endif()

# quarn_webapi_library(<target> <core target>): the shared library of one folder. Every source
# but exports.cpp goes into <core target>, a static library the tests link directly; the
# shared library adds the exported factories and exports nothing else.
function(quarn_webapi_library target core)
  cmake_parse_arguments(W "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/exports\\.cpp$")
  add_library(${core} STATIC ${sources})
  target_include_directories(${core} PUBLIC ${CMAKE_SOURCE_DIR} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${core} PUBLIC quarn_webapi_common ${W_LIBS})
  set_target_properties(${core} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

  add_library(${target} SHARED ${CMAKE_CURRENT_SOURCE_DIR}/exports.cpp)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${core})
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()
