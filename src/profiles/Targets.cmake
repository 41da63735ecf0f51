# snail-save: the user file tool. Its main must not go into the game library with the rest of profiles/.
get_target_property(snail_game_sources snail_game SOURCES)
list(FILTER snail_game_sources EXCLUDE REGEX "/profiles/tools/")
set_target_properties(snail_game PROPERTIES SOURCES "${snail_game_sources}")

add_executable(snail-save ${CMAKE_CURRENT_SOURCE_DIR}/profiles/tools/SnailSaveMain.cpp)
target_link_libraries(snail-save PRIVATE snail_game)
