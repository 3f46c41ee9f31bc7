# Faster builds where the tools are there: ccache for compiling, mold for linking.
find_program(MIVORA_CCACHE ccache)
if(MIVORA_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${MIVORA_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${MIVORA_CCACHE})
endif()
find_program(MIVORA_MOLD mold)
if(MIVORA_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# Our shared libraries call their own functions directly rather than through the symbol table: the loader has
# about two thirds fewer relocations to resolve at start-up. Programs and tests are not shared libraries and are
# left as they are.
string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-Bsymbolic-functions")

option(MIVORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(MIVORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

option(MIVORA_TSAN "Build with ThreadSanitizer (scripts/test-tsan)" OFF)
if(MIVORA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Unity builds: the sources of a target are compiled a batch at a time, so the headers every file includes are
# parsed once per batch instead of once per file. Names in anonymous namespaces are therefore unique within a
# target.
option(MIVORA_UNITY "Compile sources in batches" ON)
set(MIVORA_UNITY_BATCH 16 CACHE STRING "Sources in one batch of a unity build")
if(MIVORA_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${MIVORA_UNITY_BATCH})
  # Inside a batch every source is an included file, so GCC would warn about each test fixture in an anonymous
  # namespace as if it were declared in a header.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
endif()
