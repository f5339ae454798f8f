# The test platform set up for the web-API libraries, shared by their test programs.
if(NOT TARGET quarn_webapilibs_testkit)
  add_library(quarn_webapilibs_testkit STATIC ${CMAKE_CURRENT_LIST_DIR}/webapitestbed.cpp
              ${CMAKE_CURRENT_LIST_DIR}/webapitestbed.h)
  target_include_directories(quarn_webapilibs_testkit PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(quarn_webapilibs_testkit PUBLIC quarn_testsupport quarn_testplatform)
  target_compile_definitions(quarn_webapilibs_testkit
                             PUBLIC QUARN_WEBAPI_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data/webapilibs")
endif()
