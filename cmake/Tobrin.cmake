# Helpers shared by every folder.

# tobrin_add_gtest(NAME SOURCES... LIBS ... [ALONE TEST...]): a GoogleTest binary registered with
# CTest. Tests run on Qt's offscreen platform unless they ask for X11 (tobrin_add_x11_test). Each
# test named in ALONE (Suite.Name) runs in a process of its own, as the CTest test NAME.Suite.Name,
# for what a library does once per process; the others run together as NAME.
set(TOBRIN_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=0"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "QT_ASSUME_STDERR_HAS_CONSOLE=1"
  "TOBRIN_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "TOBRIN_BINARY_DIR=${CMAKE_BINARY_DIR}")

# The same settings as shell exports, for what runs the test build's programs outside CTest (the
# fuzz runs of tobrin.sh source it).
set(exports "")
foreach(setting ${TOBRIN_TEST_ENV})
  string(REGEX MATCH "^[^=]+" key "${setting}")
  string(LENGTH "${key}=" skip)
  string(SUBSTRING "${setting}" ${skip} -1 value)
  string(REPLACE "'" "'\\''" value "${value}")
  string(APPEND exports "export ${key}='${value}'\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/test-env.sh CONTENT "${exports}" @ONLY)

function(tobrin_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ALONE" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock tobrin_test_main)
  set(others "")
  if(T_ALONE)
    list(JOIN T_ALONE ":" alone)
    set(others "--gtest_filter=-${alone}")
  endif()
  add_test(NAME ${name} COMMAND ${name} ${others})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${TOBRIN_TEST_ENV}" TIMEOUT 300)
  foreach(t ${T_ALONE})
    add_test(NAME ${name}.${t} COMMAND ${name} --gtest_filter=${t})
    set_tests_properties(${name}.${t} PROPERTIES ENVIRONMENT "${TOBRIN_TEST_ENV}" TIMEOUT 300)
  endforeach()
endfunction()

# A test that needs a real X server: each run gets its own Xvfb display, 1280 x 1024 unless
# SCREEN (WxH) says otherwise.
function(tobrin_add_x11_test name)
  cmake_parse_arguments(T "" "SCREEN" "COMMAND" ${ARGN})
  if(NOT T_SCREEN)
    set(T_SCREEN 1280x1024)
  endif()
  add_test(NAME ${name}
    COMMAND xvfb-run -a -s "-screen 0 ${T_SCREEN}x24 -nolisten tcp" ${T_COMMAND})
  set(env ${TOBRIN_TEST_ENV})
  list(FILTER env EXCLUDE REGEX "^(QT_QPA_PLATFORM|ASAN_OPTIONS)=")
  # libxkbcommon-x11, which every xcb client loads, trips strict_string_checks.
  list(APPEND env "QT_QPA_PLATFORM=xcb" "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=0")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300 LABELS x11)
endfunction()

# A test on a real X server that a window manager (Openbox) manages, as on a player's desktop.
function(tobrin_add_wm_test name)
  cmake_parse_arguments(T "" "SCREEN" "COMMAND" ${ARGN})
  tobrin_add_x11_test(${name} SCREEN "${T_SCREEN}"
    COMMAND ${PROJECT_SOURCE_DIR}/tests/process/with_openbox.sh ${T_COMMAND})
  set_property(TEST ${name} APPEND PROPERTY LABELS wm)
endfunction()

# Every *Test.cpp of the calling folder becomes one test binary named <prefix>_<file>, linked with
# the given libraries. New test files need no change to the build.
function(tobrin_add_test_folder prefix)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  foreach(t ${tests})
    get_filename_component(stem ${t} NAME_WE)
    tobrin_add_gtest(${prefix}_${stem} SOURCES ${t} LIBS ${T_LIBS})
  endforeach()
endfunction()

# What every subsystem folder of the client builds against.
set(TOBRIN_CLIENT_DEPS
  tobrin_platform_app tobrin_platform_text tobrin_platform_net tobrin_platform_forms
  tobrin_platform_desktop tobrin_platform_sound tobrin_platform_web tobrin_platform_plugin
  tobrin_resources tobrin_anigif)

# tobrin_add_client_folder(): the calling subsystem folder's sources (every *.cpp but a main.cpp)
# as the object library tobrin_<folder>, part of the client library tobrin_client. New files need
# no change to the build.
function(tobrin_add_client_folder)
  get_filename_component(sub ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  add_library(tobrin_${sub} OBJECT ${srcs})
  target_include_directories(tobrin_${sub} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(tobrin_${sub} PUBLIC ${TOBRIN_CLIENT_DEPS})
  target_sources(tobrin_client PRIVATE $<TARGET_OBJECTS:tobrin_${sub}>)
endfunction()
