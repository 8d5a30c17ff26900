list(APPEND MAIHQ7_CORE_SOURCES
  engine/panose_utils.cpp
)
