# The desktop backend: SDL2 window and input, OpenGL ES 2.0 drawing, OpenAL sound, stb for fonts
# and PNG files. The only code that includes those libraries; the game reaches it through app/.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SNAIL_SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SNAIL_GLES2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(SNAIL_OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SNAIL_STB REQUIRED IMPORTED_TARGET stb)

file(GLOB_RECURSE SNAIL_SDL_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(snail_sdl STATIC ${SNAIL_SDL_SOURCES})
target_link_libraries(snail_sdl PUBLIC snail_game
                      PRIVATE PkgConfig::SNAIL_SDL2 PkgConfig::SNAIL_GLES2 PkgConfig::SNAIL_OPENAL PkgConfig::SNAIL_STB)
# The game program opens its window through the app library; tests and benchmarks that link the app
# get the backend too (the window tests run under Xvfb).
target_link_libraries(snail_app PUBLIC snail_sdl)
