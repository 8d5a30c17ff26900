# Sessions, their locks and registry, the data files and the library entry;
# this room sits above settings and engine.
list(APPEND MAIHQ7_CORE_SOURCES
  session/entry_point.cpp
  session/registry.cpp
  session/datafiles.cpp
  session/help_file.cpp
  session/session.cpp
  session/session_lock.cpp
)
