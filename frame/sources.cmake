list(APPEND MAIHQ7_CORE_SOURCES
  frame/entry.cpp
  frame/names.cpp
  frame/registry.cpp
  frame/issued_handles.cpp
  frame/datafiles.cpp
  frame/resource_data.cpp
  frame/version.cpp
  frame/window_task.cpp
  frame/session.cpp
  frame/session_lock.cpp
)
