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
