list(APPEND MAIHQ7_CORE_SOURCES
  requests/request_locks.cpp
  requests/spell_request.cpp
  requests/map_request.cpp
)
