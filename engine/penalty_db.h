/*
 * The penalty database: one constant block of 2374 bytes holding, for each
 * pair of PANOSE family kinds the engine compares, the weights, the digit
 * descriptors and the penalty tables, all addressed by offsets from the
 * start of the block.  Only the match engine reads it.
 */
#ifndef MAIHQ7_ENGINE_PENALTY_DB_H
#define MAIHQ7_ENGINE_PENALTY_DB_H

#include "platform/winapi.h"

constexpr WORD PENALTY_DB_VERSION = 0x0111;
constexpr WORD PENALTY_DB_SIGNATURE = 0x1234;
constexpr int PENALTY_DB_SIZE = 2374;

/* The block itself. */
const BYTE *pPenaltyDatabase(void);

#endif
