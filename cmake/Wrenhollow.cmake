# wh_library(NAME DIR DEPS...): a static library from the sources directly in DIR.
# An empty folder still gives a (header-only) target so dependants can link it.
function(wh_library name dir)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h
                                   ${CMAKE_SOURCE_DIR}/${dir}/*.qrc)
  list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${_src} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# wh_tests(DIR LIBS...): every tst_*.cpp in DIR becomes one Qt Test program under CTest.
# Widget tests run on the offscreen platform; tests named tst_e2e_* need a real X display
# (scripts/test provides Xvfb) and run one at a time.
function(wh_tests dir)
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/tst_*.cpp)
  file(GLOB _support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/support/*.cpp
                                       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/support/*.h)
  foreach(_t ${_tests})
    get_filename_component(_name ${_t} NAME_WE)
    add_executable(${_name} ${_t} ${_support})
    target_link_libraries(${_name} PRIVATE ${ARGN} Qt6::Test)
    target_include_directories(${_name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    target_compile_definitions(${_name} PRIVATE
      WH_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/${dir}/fixtures"
      WH_BINARY="$<TARGET_FILE:wrenhollow>")
    add_test(NAME ${_name} COMMAND ${_name})
    if(_name MATCHES "^tst_e2e_")
      set_tests_properties(${_name} PROPERTIES RUN_SERIAL TRUE LABELS e2e TIMEOUT 300)
    else()
      set_tests_properties(${_name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
    endif()
  endforeach()
endfunction()
