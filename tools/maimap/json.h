/*
 * Writing JSON text: strings escaped byte by byte (bytes above 127 are
 * taken as Latin-1, the font names' code page, and written as \u escapes
 * so the output is always valid UTF-8).
 */
#ifndef MAIMAP_JSON_H
#define MAIMAP_JSON_H

#include <string>

#include "maihq7.h"

std::string JsonString(const std::string &text);
/* [d0, d1, ..., d9] */
std::string JsonPanose(const BYTE *panose);

#endif
