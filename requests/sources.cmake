list(APPEND MAIHQ7_CORE_SOURCES
  requests/spell_request.cpp
  requests/map_request.cpp
)
