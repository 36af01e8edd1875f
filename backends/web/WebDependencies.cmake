# The libraries of the browser build. glm, nlohmann-json, fmt (header-only here) and stb are headers
# of the build machine's Debian packages; their folders are linked into one include folder of the
# build, so that no other system header reaches the WebAssembly compiler.
set(HOUSE_SYSTEM_INCLUDE /usr/include CACHE PATH "Where the Debian header packages are installed")
set(web_headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(folder glm nlohmann fmt)
  if(NOT EXISTS ${HOUSE_SYSTEM_INCLUDE}/${folder})
    message(FATAL_ERROR "${HOUSE_SYSTEM_INCLUDE}/${folder} is missing: run scripts/deps")
  endif()
  file(CREATE_LINK ${HOUSE_SYSTEM_INCLUDE}/${folder} ${web_headers}/${folder} SYMBOLIC)
endforeach()

add_library(web_system_headers INTERFACE)
target_include_directories(web_system_headers SYSTEM INTERFACE ${web_headers} ${HOUSE_SYSTEM_INCLUDE}/stb)
add_library(glm::glm ALIAS web_system_headers)
add_library(nlohmann_json::nlohmann_json ALIAS web_system_headers)
add_library(web_fmt INTERFACE)
target_compile_definitions(web_fmt INTERFACE FMT_HEADER_ONLY)
target_link_libraries(web_fmt INTERFACE web_system_headers)
add_library(fmt::fmt ALIAS web_fmt)
add_library(PkgConfig::STB ALIAS web_system_headers)
# The browser build runs on one thread: nothing to link for threads.
add_library(web_threads INTERFACE)
add_library(Threads::Threads ALIAS web_threads)

# The game relies on exceptions being caught (bad content, a save of the wrong kind). Routines
# hand over to each other by a tail call (symmetric transfer), which WebAssembly allows only with
# its tail-call feature (Chrome 112, Firefox 121, Safari 18.2 and later).
# Only those guaranteed tail calls: this compiler turns an ordinary call in tail position that
# passes a struct by value (a glm vector) into a tail call after freeing the frame that holds the
# struct's copy, so the callee reads freed stack. No sibling-call optimisation keeps every other
# call a plain one; tests/web/TailCallCheck.cpp holds the build to that.
add_compile_options(-fexceptions -mtail-call -fno-optimize-sibling-calls)
add_link_options(-fexceptions -mtail-call)

# C++20 coroutines on a libc++ that keeps them in std::experimental.
include(CheckIncludeFileCXX)
check_include_file_cxx(coroutine HOUSE_HAS_COROUTINE_HEADER)
if(NOT HOUSE_HAS_COROUTINE_HEADER)
  target_include_directories(web_system_headers SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/backends/web/compat)
  add_compile_options(-Wno-deprecated-experimental-coroutine)
endif()
