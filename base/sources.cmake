# The base every room may use: it includes nothing above platform/ and
# resources/ (tests/check_base_includes.sh keeps it so).
list(APPEND MAIHQ7_CORE_SOURCES
  base/entry.cpp
  base/names.cpp
  base/issued_handles.cpp
  base/resource_data.cpp
  base/version.cpp
  base/window_task.cpp
)
