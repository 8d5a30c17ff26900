list(APPEND MAIHQ7_CORE_SOURCES
  frame/entry.cpp
  frame/names.cpp
  frame/registry.cpp
)
