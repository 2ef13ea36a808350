# The shell as whole processes: `vorn --demo` against a minimal full-screen Qt Quick window,
# run by shell_bench.py under xvfb-run and dbus-run-session (not by the tests).
if(VORN_BUILD_UI)
  qt_add_executable(vorn_minimal_window minimal_window.cpp)
  target_link_libraries(vorn_minimal_window PRIVATE vorn_platform Qt6::Gui Qt6::Qml Qt6::Quick)
  vorn_warnings(vorn_minimal_window)
endif()
