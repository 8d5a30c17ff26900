/*
 * maimap map --review: maimap's answers shown in the library's results
 * dialog, on the desktop that is installed, for the user to look over and
 * change.  The dialog works on a result list that holds maimap's answers,
 * beside the requested names and the installed families, as a map request
 * would give it; what the user changes there comes back into the run, and
 * exceptions kept there go into the session's table as the dialog stores
 * them.
 */
#ifndef MAIMAP_REVIEW_H
#define MAIMAP_REVIEW_H

#include "substitutes.h"

/* 0, or the exit code of the error reported. */
int ReviewSubstitutions(HGLOBAL session, MapRun *run);

#endif
