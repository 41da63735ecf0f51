# Screenshots of the race in a real window under Xvfb (Mesa's software GL): its start, a lane on the
# colour wheel and the finish, written to build/<preset>/artifacts/race-*.png for a person to open.
# The program checks a few pixels of each; without a display (scripts/test gives it one through
# scripts/with-xvfb) or GL it skips.
add_executable(race_screenshots ${CMAKE_CURRENT_LIST_DIR}/RaceScreenshots.cpp)
target_link_libraries(race_screenshots PRIVATE snail_screens snail_backend_sdl)

add_test(NAME race_screenshots_show_sky_lanes_wheel_and_finish
         COMMAND race_screenshots ${CMAKE_BINARY_DIR}/artifacts ${CMAKE_CURRENT_BINARY_DIR}/race-screenshots-data)
set_tests_properties(race_screenshots_show_sky_lanes_wheel_and_finish PROPERTIES
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/platform/backend/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0;LIBGL_ALWAYS_SOFTWARE=1;SDL_VIDEODRIVER=x11;SDL_AUDIODRIVER=dummy"
    SKIP_RETURN_CODE 77 RESOURCE_LOCK display LABELS race TIMEOUT 300)
