# Compiler flags shared by every target of the project.
add_library(qv_options INTERFACE)
target_compile_options(qv_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
if(QV_WERROR)
  target_compile_options(qv_options INTERFACE -Werror)
endif()
if(QV_SANITIZE)
  target_compile_options(qv_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(qv_options INTERFACE -fsanitize=address,undefined)
endif()

# Adds every source below the given folders to a target; new files join at the next configure.
function(qv_glob_sources target)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
    target_sources(${target} PRIVATE ${_srcs})
  endforeach()
endfunction()
