# Build-time generators of our own content (pictures, atlases, sounds): small programs of their own, never linked
# into the game, that write into QV_GENERATED_DIR, the resource root searched after resources/.
set(QV_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
file(MAKE_DIRECTORY ${QV_GENERATED_DIR})

# Everything the game reads from the generated root; the host and the test kit depend on it.
add_custom_target(generated_resources ALL)

# qv_generated_content(<name> <generator target> [DEPENDS <files>...])
# Runs the generator as `<generator> <QV_GENERATED_DIR>` whenever it or the files it reads change.
function(qv_generated_content name generator)
  cmake_parse_arguments(G "" "" "DEPENDS" ${ARGN})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp)
  add_custom_command(OUTPUT ${stamp}
                     COMMAND $<TARGET_FILE:${generator}> ${QV_GENERATED_DIR}
                     COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
                     DEPENDS ${generator} ${G_DEPENDS}
                     COMMENT "Generating ${name} into ${QV_GENERATED_DIR}"
                     VERBATIM)
  add_custom_target(${name} DEPENDS ${stamp})
  add_dependencies(generated_resources ${name})
endfunction()
