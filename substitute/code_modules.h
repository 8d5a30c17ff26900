/*
 * The parts of the library that need large libraries of their own (the
 * document readers: poppler, libzip, libxml2; the specimen sheets: cairo)
 * are modules loaded the first time a run needs them, so that a plain map
 * run maps and relocates none of those libraries.  A module is looked for
 * beside the program or shared library this code is part of (the build
 * tree), then where the install puts it, seen from the program's folder or
 * the library's; never through a search path or the environment.
 */
#ifndef MAIHQ7_SUBSTITUTE_CODE_MODULES_H
#define MAIHQ7_SUBSTITUTE_CODE_MODULES_H

#include <string>

/* The file this code was loaded from: the shared library, or the program
 * it is linked into; empty when neither can be told. */
std::string CodeFile();

/* The symbol of the module file named (its file name, "maihq7-documents.so"),
 * the module loaded once per process; null with *error set when the module
 * is not installed or lacks the symbol. */
void *ModuleSymbol(const char *module, const char *symbol, std::string *error);

#endif
