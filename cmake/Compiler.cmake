set(CMAKE_C_STANDARD 11)
set(CMAKE_C_EXTENSIONS OFF)
set(CMAKE_CXX_STANDARD 23)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Other people's headers arrive as system includes, so this is strict about our code only.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                    -Wno-missing-field-initializers -Wformat-security -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 imagines overlapping copies in `"x" + std::string` (its bug 105329).
  add_compile_options(-Wno-restrict)
endif()

set(KORVANE_SANITIZERS "" CACHE STRING "Comma-separated sanitizers to build with")
if(KORVANE_SANITIZERS)
  add_compile_options(-fsanitize=${KORVANE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer -g1)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${KORVANE_SANITIZERS})
endif()
# The hardening of Debian's own packages (what dpkg-buildflags gives with hardening=+all) in the optimised builds,
# which are the ones that ship and the ones that CI tests: checked buffer functions, stack canaries, and a table
# of the libraries' addresses that is bound at start and read-only from then on. The sanitizers check more.
set(KORVANE_HARDENED OFF)
if(NOT KORVANE_SANITIZERS AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(KORVANE_HARDENED ON)
  add_compile_definitions(_FORTIFY_SOURCE=2)
  add_compile_options(-fstack-protector-strong)
  add_link_options(LINKER:-z,relro,-z,now)
endif()
if(KORVANE_SANITIZERS STREQUAL thread AND CMAKE_CXX_COMPILER_ID STREQUAL GNU)
  # Qt's own headers use fences, which this sanitizer cannot follow.
  add_compile_options(-Wno-tsan)
endif()
