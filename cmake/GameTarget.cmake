# The game library: the native start entry (jni/) and everything under Classes/.
add_library(game STATIC)
qv_glob_sources(game ${PROJECT_SOURCE_DIR}/jni ${PROJECT_SOURCE_DIR}/Classes)
file(GLOB_RECURSE _game_srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/jni/*.cpp ${PROJECT_SOURCE_DIR}/Classes/*.cpp)
if(NOT _game_srcs)
  target_sources(game PRIVATE ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
endif()
target_include_directories(game PUBLIC ${PROJECT_SOURCE_DIR}/Classes ${PROJECT_SOURCE_DIR}/jni)
target_link_libraries(game PUBLIC engine platform PRIVATE qv_options)
