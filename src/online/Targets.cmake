# The score server the game talks to, as settings of the build (see online/ScoreServerSettings.h).
# Empty address: a "score_server.json" in the data directory, else a local server the game starts.
set(SNAIL_SCORE_SERVER_ADDRESS "" CACHE STRING
    "Base address of the score server: an absolute URL of the directory holding its scripts, ending in /")
set(SNAIL_SCORE_SERVER_SECRET_FILE "" CACHE FILEPATH
    "File holding the score server's 22-character upload secret, read when the game starts")
configure_file(${CMAKE_CURRENT_LIST_DIR}/ScoreServerBuildSettings.h.in
               ${CMAKE_CURRENT_BINARY_DIR}/generated/online/ScoreServerBuildSettings.h @ONLY)
target_include_directories(snail_game PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
