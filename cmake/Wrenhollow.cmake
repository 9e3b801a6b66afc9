include(${CMAKE_CURRENT_LIST_DIR}/PrecompiledQt.cmake)

# wh_library(NAME DIRS dir... DEPS dep... [HEADERS lib...]): a static library from the sources
# directly in each DIR (not their subfolders, which are libraries or source groups of their own).
# HEADERS names libraries whose headers alone it uses (an interface it implements) without
# linking them.
function(wh_library name)
  cmake_parse_arguments(PARSE_ARGV 1 _lib "" "" "DIRS;DEPS;HEADERS")
  set(_src)
  foreach(_dir ${_lib_DIRS})
    file(GLOB _here CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${_dir}/*.cpp ${CMAKE_SOURCE_DIR}/${_dir}/*.h
                                      ${CMAKE_SOURCE_DIR}/${_dir}/*.qrc)
    list(APPEND _src ${_here})
  endforeach()
  list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${_src} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${_lib_DEPS})
  set(_cpp ${_src})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  list(LENGTH _cpp _files)
  wh_precompile(${name} ${_files})
  string(REPLACE ";" " " _dirs "${_lib_DIRS}")
  string(REPLACE ";" " " _deps "${_lib_DEPS};${_lib_HEADERS}")
  set_property(GLOBAL APPEND PROPERTY WH_LIBRARY_DECLARATIONS "${name}|${_dirs}|${_deps}")
endfunction()

# Once every library is declared: their folders and dependencies go to a file, and a test
# checks that each library includes headers only from the folders of libraries below it.
function(_wh_check_library_includes)
  get_property(_declarations GLOBAL PROPERTY WH_LIBRARY_DECLARATIONS)
  list(JOIN _declarations "\n" _text)
  file(WRITE ${CMAKE_BINARY_DIR}/wh_libraries.txt "${_text}\n")
  if(BUILD_TESTING)
    add_test(NAME library_includes
             COMMAND ${CMAKE_COMMAND} -DLIBRARIES=${CMAKE_BINARY_DIR}/wh_libraries.txt -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                     -P ${CMAKE_SOURCE_DIR}/cmake/CheckLibraryIncludes.cmake)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _wh_check_library_includes)

# wh_tests(DIR LIBS...): every tst_*.cpp in DIR and its subfolders becomes one Qt Test program
# under CTest. DIR/support is compiled once, and all of it is linked into every program (a file
# there may only set things up at start, which nothing calls); its headers are included as
# "support/...". Fixtures are DIR/fixtures. Widget tests run on the offscreen
# platform; tests named tst_e2e_* run on an X display of their own (tests/on-private-display.sh),
# side by side.
function(wh_tests dir)
  set(_root ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${_root}/tst_*.cpp)
  file(GLOB _support CONFIGURE_DEPENDS ${_root}/support/*.cpp ${_root}/support/*.h)
  set(_libs ${ARGN} Qt6::Test)
  if(_support)
    string(REPLACE "/" "_" _support_name "wh_test_support_${dir}")
    # empty.cpp: support of headers alone still compiles as C++.
    add_library(${_support_name} OBJECT ${_support} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    target_link_libraries(${_support_name} PUBLIC ${_libs})
    target_include_directories(${_support_name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${_root})
    target_compile_definitions(${_support_name} PUBLIC
      WH_FIXTURES="${_root}/fixtures"
      WH_BINARY="$<TARGET_FILE:wrenhollow>")
    set(_libs ${_support_name})
  endif()
  # No precompiled headers for tests: a test file's time goes to its own templates and tables,
  # not to Qt's headers, and a folder's tests would all wait for the header to be built.
  foreach(_t ${_tests})
    get_filename_component(_name ${_t} NAME_WE)
    add_executable(${_name} ${_t})
    target_link_libraries(${_name} PRIVATE ${_libs})
    target_include_directories(${_name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${_root})
    target_compile_definitions(${_name} PRIVATE
      WH_FIXTURES="${_root}/fixtures"
      WH_BINARY="$<TARGET_FILE:wrenhollow>")
    if(_name MATCHES "^tst_e2e_")
      add_test(NAME ${_name} COMMAND ${CMAKE_SOURCE_DIR}/tests/on-private-display.sh $<TARGET_FILE:${_name}>)
      set_tests_properties(${_name} PROPERTIES LABELS e2e TIMEOUT 300)
    else()
      add_test(NAME ${_name} COMMAND ${_name})
      set_tests_properties(${_name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
    endif()
  endforeach()
endfunction()
