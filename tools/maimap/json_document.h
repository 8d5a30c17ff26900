/*
 * The JSON documents maimap prints with --json.  One schema describes them
 * all (docs/maimap-json.schema.json, installed as
 * share/maimap/maimap-json.schema.json): each document names the schema's
 * version and the command that printed it, so a reader tells them apart.
 */
#ifndef MAIMAP_JSON_DOCUMENT_H
#define MAIMAP_JSON_DOCUMENT_H

#include <nlohmann/json.hpp>
#include <string>

/* Raised when any command's JSON output changes in a way a reader must
 * know of. */
constexpr int JSON_SCHEMA_VERSION = 4;

/* Prints body (an object) with "schemaVersion" and "command" added, as
 * TerminalSafeJson gives it; a name that is not UTF-8 shows U+FFFD where
 * it breaks. */
void PrintJsonDocument(const std::string &command, nlohmann::json body);

/* null for an empty text, else the text. */
nlohmann::json JsonText(const std::string &text);

#endif
