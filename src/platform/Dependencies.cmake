# Libraries the engine links (the window backend has its own, in backend/sdl/Targets.cmake).
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(snail_platform PUBLIC CURL::libcurl nlohmann_json::nlohmann_json)
