# Window tests of the desktop backend: real windows on the display the tests run with (scripts/test
# runs them under scripts/with-xvfb: Xvfb with Mesa's software GL, llvmpipe); without one they skip.
# The screenshots land in build/<preset>/artifacts/ for a person to open (demo.png: all filters on).
set(SNAIL_ARTIFACTS ${CMAKE_BINARY_DIR}/artifacts)
# The sanitizer build checks windowed runs for leaks too; only the system libraries' own are
# suppressed (see the file). The software renderer is asked for explicitly.
set(SNAIL_WINDOW_ENV
    "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0"
    "LIBGL_ALWAYS_SOFTWARE=1" "SDL_VIDEODRIVER=x11" "SDL_AUDIODRIVER=dummy")

add_test(NAME desktop_demo_screenshots
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/DemoScreenshots.sh $<TARGET_FILE:snailrace> ${SNAIL_ARTIFACTS}
                 ${CMAKE_CURRENT_BINARY_DIR}/demo-data)
set_tests_properties(desktop_demo_screenshots PROPERTIES FIXTURES_SETUP demo_screenshots
                     ENVIRONMENT "${SNAIL_WINDOW_ENV}" SKIP_RETURN_CODE 77 RESOURCE_LOCK display LABELS platform
                     TIMEOUT 300)

add_executable(demo_screenshot_check ${CMAKE_CURRENT_LIST_DIR}/DemoScreenshotCheck.cpp)
target_link_libraries(demo_screenshot_check PRIVATE stb)
add_test(NAME desktop_demo_screenshots_show_shapes_text_and_filters
         COMMAND demo_screenshot_check ${SNAIL_ARTIFACTS})
set_tests_properties(desktop_demo_screenshots_show_shapes_text_and_filters PROPERTIES
                     FIXTURES_REQUIRED demo_screenshots SKIP_RETURN_CODE 77 LABELS platform)

# The in-process window tests (DesktopWindow.*) are cases of platform_tests: they run on the display
# of the test run, with the sanitizer suppressions of the test presets, and skip without one.

# The backend's unit tests include SDL's event types.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SNAIL_TEST_SDL2 REQUIRED IMPORTED_TARGET sdl2)
target_link_libraries(platform_tests PRIVATE PkgConfig::SNAIL_TEST_SDL2)
target_link_libraries(platform_tests PRIVATE stb)  # the window tests read their screenshots back

# The race screen at a fixed seed and frame count, for the thumbnail comparison below.
add_test(NAME desktop_race_screenshots
         COMMAND ${SNAIL_XVFB} sh ${CMAKE_CURRENT_LIST_DIR}/RaceScreenshots.sh $<TARGET_FILE:snailrace>
                 ${SNAIL_ARTIFACTS} ${CMAKE_CURRENT_BINARY_DIR}/race-data)
set_tests_properties(desktop_race_screenshots PROPERTIES FIXTURES_SETUP race_screenshots
                     ENVIRONMENT "${SNAIL_WINDOW_ENV}" SKIP_RETURN_CODE 77 RESOURCE_LOCK xvfb LABELS platform
                     TIMEOUT 300)

# The race and the demo's filters look as they did when ScreenshotThumbnails.txt was written.
# After a change that is meant to alter the pictures, write the table anew with the same command
# and "write" in place of "check", and look at the shots before committing it.
add_executable(screenshot_thumbnails ${CMAKE_CURRENT_LIST_DIR}/ScreenshotThumbnails.cpp)
target_link_libraries(screenshot_thumbnails PRIVATE stb)
set(SNAIL_THUMBNAIL_SHOTS race-opening race-running race-running-4x3 race-running-wide demo-none
    demo-greyscale demo-vignette demo-bloom demo-lensflares demo-all)
add_test(NAME screenshots_match_their_thumbnails
         COMMAND screenshot_thumbnails check ${CMAKE_CURRENT_LIST_DIR}/ScreenshotThumbnails.txt ${SNAIL_ARTIFACTS}
                 ${SNAIL_THUMBNAIL_SHOTS})
set_tests_properties(screenshots_match_their_thumbnails PROPERTIES
                     FIXTURES_REQUIRED "demo_screenshots;race_screenshots" SKIP_RETURN_CODE 77 LABELS platform)

# Drawing allocates nothing after warm-up: a program of its own, as it replaces operator new.
add_executable(draw_allocations_test ${CMAKE_CURRENT_LIST_DIR}/DrawAllocations.cpp)
target_link_libraries(draw_allocations_test PRIVATE snail_bench_race snail_backend_sdl GTest::gtest_main)
add_test(NAME draw_path_allocates_nothing_after_warm_up COMMAND ${SNAIL_XVFB} $<TARGET_FILE:draw_allocations_test>)
set_tests_properties(draw_path_allocates_nothing_after_warm_up PROPERTIES ENVIRONMENT "${SNAIL_WINDOW_ENV}"
                     RESOURCE_LOCK xvfb LABELS platform TIMEOUT 300)
