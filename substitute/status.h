/*
 * The result codes of the substitution library and the message of the last
 * failure, kept per thread so that threads with sessions of their own never
 * see each other's messages.
 */
#ifndef SUBSTITUTE_STATUS_H
#define SUBSTITUTE_STATUS_H

#include <string>

#include "maihq7_substitute.h"

/* Keeps message as the thread's last and returns code. */
int Refuse(int code, const std::string &message);
/* MAI_SUB_OK, with the thread's message cleared. */
int Succeed();

#endif
