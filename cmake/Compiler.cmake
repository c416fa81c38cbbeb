set(CMAKE_C_STANDARD 11)
set(CMAKE_C_EXTENSIONS OFF)
set(CMAKE_CXX_STANDARD 23)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Other people's headers arrive as system includes, so this is strict about our code only.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                    -Wno-missing-field-initializers -Werror)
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
if(KORVANE_SANITIZERS STREQUAL thread AND CMAKE_CXX_COMPILER_ID STREQUAL GNU)
  # Qt's own headers use fences, which this sanitizer cannot follow.
  add_compile_options(-Wno-tsan)
endif()
