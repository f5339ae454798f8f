include(GoogleTest)

# quarn_add_test(NAME <name> LABEL <subsystem> SOURCES <files...> [LIBS <targets...>]
#                [FIXTURES <ctest fixtures...>] [RESOURCE_LOCK <locks...>] [TIMEOUT <seconds>] [CORE])
# Builds one GoogleTest program with the shared Qt-aware main and registers each of its cases.
# CORE gives the program a QCoreApplication and no widget module: the tests of a widget-free
# library link only what they test.
function(quarn_add_test)
  cmake_parse_arguments(T "CORE" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS;FIXTURES;RESOURCE_LOCK" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  # Sanitized code runs a few times slower; its limits grow with it.
  if(QUARN_SANITIZE)
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * 3")
  endif()
  # The shared main watches for a hang against the same limit ctest enforces.
  set(timeout_source ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_timeout.cpp)
  file(CONFIGURE OUTPUT ${timeout_source}
       CONTENT "int quarnTestTimeoutSeconds() { return ${T_TIMEOUT}; }\n")
  add_executable(${T_NAME} ${T_SOURCES} ${timeout_source})
  if(T_CORE)
    target_link_libraries(${T_NAME} PRIVATE quarn_testsupport_core ${T_LIBS})
  else()
    target_link_libraries(${T_NAME} PRIVATE quarn_testsupport ${T_LIBS})
  endif()
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # One variable only: a list here would be split into separate properties. The shared main
  # defaults QT_QPA_PLATFORM to offscreen itself.
  set(props LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT} ENVIRONMENT "QUARN_BUILD_DIR=${CMAKE_BINARY_DIR}")
  if(T_FIXTURES)
    list(APPEND props FIXTURES_REQUIRED "${T_FIXTURES}")
  endif()
  if(T_RESOURCE_LOCK)
    list(APPEND props RESOURCE_LOCK "${T_RESOURCE_LOCK}")
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                       PROPERTIES ${props})
endfunction()

# quarn_folder_tests(NAME <name> LABEL <subsystem> [LIBS ...] [FIXTURES ...] [RESOURCE_LOCK ...]
#                    [SHARED <helper files of a parent folder...>] [CORE])
# One test program from every *.cpp in the calling folder, so adding a test file needs no edit here.
function(quarn_folder_tests)
  cmake_parse_arguments(T "CORE" "NAME;LABEL;TIMEOUT" "LIBS;FIXTURES;RESOURCE_LOCK;SHARED" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  list(APPEND sources ${T_SHARED})
  set(extra)
  foreach(opt FIXTURES RESOURCE_LOCK TIMEOUT)
    if(T_${opt})
      list(APPEND extra ${opt} ${T_${opt}})
    endif()
  endforeach()
  if(T_CORE)
    list(APPEND extra CORE)
  endif()
  quarn_add_test(NAME ${T_NAME} LABEL ${T_LABEL} SOURCES ${sources} LIBS ${T_LIBS} ${extra})
endfunction()
