list(APPEND MAIHQ7_CORE_SOURCES
  engine/panose_utils.cpp
  engine/penalty_db.cpp
  engine/scoring_plan.cpp
  engine/match_engine.cpp
)
