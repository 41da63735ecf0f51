# The HTTP tests talk to a small cpp-httplib server on a loopback port.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SNAIL_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(platform_tests PRIVATE PkgConfig::SNAIL_HTTPLIB)
# The WebSocket tests run the desktop's Beast transport.
target_link_libraries(platform_tests PRIVATE snail_backend_beast)
