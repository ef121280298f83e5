# Shared build helpers.
#
# Every layer folder (Engine, Quillon, Tamber, Vibe, _Game) is split into modules, one per sub-folder that holds a
# CMakeLists.txt calling lexaline_module(). The layer's own target (engine, quillon, tamber, vibe, game) links all of
# its modules, so code outside a layer links the layer and never a module.

set(LEXALINE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

function(lexaline_warnings target)
  # -Woverloaded-virtual: a function that hides a base's virtual of the same name (clang has it in -Wall, GCC 12 not).
  target_compile_options(${target} PRIVATE -Wall -Wextra -Woverloaded-virtual)
  if(LEXALINE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # ThreadSanitizer's instrumentation at -O2 makes GCC see a moved variant's shared_ptr as possibly unset
  # (maybe-uninitialized) where the same code in the plain optimised build is clean; that build keeps the check.
  if(LEXALINE_TSAN AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

function(lexaline_sanitize target)
  if(LEXALINE_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(LEXALINE_TSAN)
    target_compile_options(${target} PUBLIC -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=thread)
  endif()
endfunction()

# Our own modules are linked as whole archives everywhere (see lexaline_layer); a target naming a module directly
# must name it the same way.
function(lexaline_wrap_deps out)
  set(deps "")
  foreach(dep ${ARGN})
    if(dep MATCHES "^(engine|quillon|tamber|vibe|game)_")
      list(APPEND deps "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      list(APPEND deps ${dep})
    endif()
  endforeach()
  set(${out} ${deps} PARENT_SCOPE)
endfunction()

# lexaline_layer(<target>): the layer target, an interface linking every module added below it.
function(lexaline_layer target)
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE ${LEXALINE_ROOT})
  set_property(GLOBAL PROPERTY LEXALINE_LAYER_${target} "")
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
  get_property(mods GLOBAL PROPERTY LEXALINE_LAYER_${target})
  if(mods)
    # Whole archives: registrations made by static objects beside their classes must be linked even when nothing
    # names them.
    target_link_libraries(${target} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${mods}>")
  endif()
endfunction()

# lexaline_module(<layer> <name> [DEPENDS targets...]): a static library of every .cpp in the calling folder
# (recursively), named <layer>_<name>.
function(lexaline_module layer name)
  cmake_parse_arguments(M "" "" "DEPENDS" ${ARGN})
  set(target ${layer}_${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    # A header-only module still gets an archive, so that it links like every other module.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_module.cpp)
    file(WRITE ${stub} "// no sources of its own\n")
    set(sources ${stub})
  endif()
  add_library(${target} STATIC ${sources} ${headers})
  target_include_directories(${target} PUBLIC ${LEXALINE_ROOT})
  lexaline_wrap_deps(deps ${M_DEPENDS})
  target_link_libraries(${target} PUBLIC ${deps} Threads::Threads)
  lexaline_warnings(${target})
  lexaline_sanitize(${target})
  set_property(GLOBAL APPEND PROPERTY LEXALINE_LAYER_${layer} ${target})
endfunction()

# lexaline_test(<name> LIBS targets... [SOURCES files...] [LABELS labels...] [TIMEOUT seconds]): one GoogleTest
# program, every .cpp of the calling folder unless SOURCES is given, registered with CTest; TIMEOUT replaces the test
# presets' limit for each of its tests.
function(lexaline_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "LIBS;SOURCES;LABELS" ${ARGN})
  if(NOT T_SOURCES)
    file(GLOB_RECURSE T_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${T_SOURCES})
  lexaline_wrap_deps(libs ${T_LIBS})
  target_link_libraries(${name} PRIVATE ${libs} lexaline_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  lexaline_warnings(${name})
  lexaline_sanitize(${name})
  set(props "")
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  if(T_TIMEOUT)
    list(APPEND props TIMEOUT ${T_TIMEOUT})
  endif()
  if(props)
    set(props PROPERTIES ${props})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} ${props})
endfunction()
